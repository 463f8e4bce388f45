#include "load_findings.h"

#include "commands.h"
#include "config_writer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace varnix {

namespace {

// Where a line's third separator stands, if it has one.
std::optional<std::size_t> ThirdSeparator(std::string_view line) {
    int separators = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == ',' || line[i] == '\r') && ++separators == 3) {
            return i;
        }
    }
    return std::nullopt;
}

// A line's text after its third separator up to CR: what a text's writer meant as the value,
// of which the reader keeps only the part up to the next comma.
std::string_view TextAfterThirdField(std::string_view line) {
    const std::optional<std::size_t> third = ThirdSeparator(line);
    if (!third) {
        return {};
    }
    const std::string_view rest = line.substr(*third + 1);
    return rest.substr(0, rest.find('\r'));
}

// Whether the value runs to the end of the candidate, so that a cut line cut the value.
bool ValueRunsToEnd(std::string_view line) {
    const std::optional<std::size_t> third = ThirdSeparator(line);
    return third && line.find_first_of(",\r", *third + 1) == std::string_view::npos;
}

class Findings {
public:
    Findings(const Settings& shown, TextEncoding encoding) : shown_(shown), encoding_(encoding) {}

    void Add(std::size_t offset, Finding f) { placed_.push_back({offset, std::move(f)}); }

    std::string Decode(std::string_view bytes) const { return DecodeText(bytes, encoding_); }

    // The findings for the line that gave setting its value, if the window shows another
    // meaning or a save would not write it back.
    void ValueFindings(const SettingRow& setting, const Candidate& line) {
        const std::string value = ExtractValueField(line.text);
        const Finding base{
            .setting = &setting, .keyword = Decode(LineKeyword(line.text)), .value = Decode(value)};
        switch (setting.kind) {
        case SettingKind::List: {
            // A value that some row stores is shown as that row.
            const int row = shown_.*setting.row;
            if ((*setting.table)[static_cast<std::size_t>(row)].Value != value) {
                Finding f = base;
                f.kind = FindingKind::NotAnEntry;
                f.shownRow = row;
                Add(line.offset, std::move(f));
            }
            return;
        }
        case SettingKind::Flag: {
            // No value means no flag, as a save writes it.
            if (value.empty()) {
                return;
            }
            Finding f = base;
            const std::optional<std::int32_t> number = ConvertInteger(value);
            if (!number) {
                f.kind = FindingKind::NotANumber;
                Add(line.offset, std::move(f));
                return;
            }
            const std::uint32_t others = static_cast<std::uint32_t>(*number) & ~(1u << setting.bit);
            if (others != 0) {
                f.kind = FindingKind::OtherFlags;
                f.flagShown = shown_.*setting.flag;
                Add(line.offset, std::move(f));
            }
            return;
        }
        case SettingKind::DeviceId:
            if (!(shown_.*setting.flag) && UpperCaseAscii(value) != AutomaticDeviceId) {
                Finding f = base;
                f.kind = FindingKind::NotAnAddress;
                Add(line.offset, std::move(f));
            }
            return;
        case SettingKind::Text:
            TextFindings(setting, line, value, base);
            return;
        }
    }

    std::vector<Finding> Sorted(TextEncoding encoding, bool anySetting) {
        std::stable_sort(placed_.begin(), placed_.end(),
                         [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
        std::vector<Finding> findings;
        findings.reserve(placed_.size() + 2);
        if (encoding == TextEncoding::Utf8) {
            findings.push_back(Finding{.kind = FindingKind::Utf8});
        } else if (encoding == TextEncoding::Utf16) {
            findings.push_back(Finding{.kind = FindingKind::Utf16});
        }
        if (!anySetting) {
            findings.push_back(Finding{.kind = FindingKind::NoSettings});
        }
        for (Placed& p : placed_) {
            findings.push_back(std::move(p.finding));
        }
        return findings;
    }

private:
    struct Placed {
        std::size_t offset;
        Finding finding;
    };

    void TextFindings(const SettingRow& setting, const Candidate& line, const std::string& value,
                      const Finding& base) {
        const std::string_view written = TextAfterThirdField(line.text);
        if (written != value) {
            Finding f = base;
            f.kind = FindingKind::CutAtComma;
            f.value = Decode(written);
            f.shown = shown_.*setting.text;
            Add(line.offset, std::move(f));
        }
        // What a save would do with the text as the window shows it.
        const Result<std::string> encoded = EncodeCp1252(shown_.*setting.text);
        Finding f = base;
        if (!encoded) {
            f.kind = FindingKind::Unencodable;
            f.character = encoded.error().character;
            Add(line.offset, std::move(f));
            return;
        }
        f.length = encoded.value().size();
        f.limit = MaxValueLength(setting.Keyword());
        if (f.length > f.limit) {
            f.kind = line.cut && ValueRunsToEnd(line.text) ? FindingKind::CutAtLimit
                                                           : FindingKind::TooLong;
            Add(line.offset, std::move(f));
        }
    }

    const Settings& shown_;
    TextEncoding encoding_;
    std::vector<Placed> placed_;
};

} // namespace

std::vector<Finding> FindingsOf(const ConfigurationScan& scan, const Settings& shown,
                                TextEncoding encoding) {
    Findings findings(shown, encoding);

    // The keywords first, so that a longer keyword comes before the value read from its line.
    for (const KeywordLines& k : scan.longerKeywords) {
        const auto* setting =
            std::find_if(SettingTable.begin(), SettingTable.end(), [&](const SettingRow& row) {
                return k.keyword.starts_with(row.Keyword());
            });
        const std::optional<Candidate>& read =
            scan.last[static_cast<std::size_t>(setting - SettingTable.begin())];
        findings.Add(k.offset, Finding{.kind = FindingKind::LongerKey,
                                       .setting = setting,
                                       .keyword = findings.Decode(k.keyword),
                                       .lines = k.lines,
                                       .read = read && LineKeyword(read->text) == k.keyword});
    }
    if (!scan.otherKeywords.empty()) {
        Finding others{.kind = FindingKind::NotSettings, .lines = scan.furtherOtherLines};
        for (const KeywordLines& k : scan.otherKeywords) {
            others.keys.push_back({findings.Decode(k.keyword), k.lines});
        }
        findings.Add(scan.otherKeywords.front().offset, std::move(others));
    }
    // The kept lines that no key names: comments and other text, each counted in one finding
    // that stands where its first line does.
    struct Counted {
        Finding finding;
        std::size_t offset = 0;
    };
    Counted comments{.finding = {.kind = FindingKind::CommentLines}};
    Counted otherText{.finding = {.kind = FindingKind::OtherText}};
    for (const KeptLine& line : scan.kept) {
        if (line.named) {
            continue;
        }
        const std::size_t start = std::min(line.text.find_first_not_of(" \t"), line.text.size());
        Counted& counted = line.text.substr(start).starts_with("//") ? comments : otherText;
        if (counted.finding.lines++ == 0) {
            counted.offset = line.offset;
        }
    }
    for (Counted* counted : {&comments, &otherText}) {
        if (counted->finding.lines > 0) {
            findings.Add(counted->offset, std::move(counted->finding));
        }
    }
    for (const UnreadLine& line : scan.unread) {
        findings.Add(line.offset, Finding{.kind = FindingKind::NotRead,
                                          .setting = line.setting,
                                          .keyword = findings.Decode(line.keyword),
                                          .value = findings.Decode(line.value),
                                          .otherCase = line.otherCase,
                                          .lowerCase = line.lowerCase,
                                          .blanks = line.blanks,
                                          .noDollar = line.noDollar});
    }

    for (const HiddenLine& line : scan.hidden) {
        findings.Add(line.offset, Finding{.kind = FindingKind::Hidden,
                                          .setting = line.setting,
                                          .keyword = findings.Decode(line.keyword),
                                          .value = findings.Decode(line.value),
                                          .afterCr = line.afterCr});
    }

    bool anySetting = false;
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        if (const std::optional<Candidate>& line = scan.last[i]) {
            anySetting = true;
            if (scan.reads[i].valuesDiffer) {
                findings.Add(scan.reads[i].offset,
                             Finding{.kind = FindingKind::Duplicate,
                                     .setting = &SettingTable[i],
                                     .keyword = findings.Decode(LineKeyword(line->text)),
                                     .value = findings.Decode(ExtractValueField(line->text)),
                                     .lines = scan.reads[i].lines});
            }
            findings.ValueFindings(SettingTable[i], *line);
        }
    }
    return findings.Sorted(encoding, anySetting);
}

} // namespace varnix
