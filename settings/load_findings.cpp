/*
 * Turns what a scan found in a configuration file into the list of findings, in the order of the
 * file. FindingsOf walks the scan's records group by group and hands them to a Findings collector,
 * which decodes the file's bytes and keeps each finding with its line's offset. For each setting
 * that a line was read for, ValueFindings compares that line with the settings shown, by the
 * setting's kind. Sorted comes last: it orders by offset, and findings at the same offset keep the
 * order in which they were added.
 */
#include "load_findings.h"

#include "config_writer.h"
#include "integer_notation.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace varnix {

namespace {

// Gathers findings in any order of offset and gives them out sorted. It holds a reference to the
// settings shown, which must outlive it.
class Findings {
public:
    Findings(const Settings& shown, TextEncoding encoding) : shown_(shown), encoding_(encoding) {}

    void Add(std::size_t offset, Finding f) { placed_.push_back({offset, std::move(f)}); }

    std::string Decode(std::string_view bytes) const { return DecodeText(bytes, encoding_); }

    // The findings for the line that gave setting its value, if the window shows another
    // meaning or a save would not write it back.
    void ValueFindings(const SettingRow& setting, const ReadCandidate& line) {
        const std::string_view value = line.fields.value;
        // What the findings on this line share. Each case copies it and sets the kind before
        // adding the copy, so base itself is never added.
        const Finding base{
            .setting = &setting, .keyword = Decode(line.fields.keyword), .value = Decode(value)};
        switch (setting.kind) {
        case SettingKind::List: {
            // A value that some row stores is shown as that row.
            const int row = shown_.*setting.row;
            // Compared with the row that the window shows, in the file's bytes rather than
            // decoded. The row must be a valid index into the setting's table.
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
            // What is left once the setting's own bit is masked out. With bit 2, a value of 5
            // leaves 1 and is reported, while 4 and 0 leave nothing.
            const std::uint32_t others = static_cast<std::uint32_t>(*number) & ~(1u << setting.bit);
            if (others != 0) {
                f.kind = FindingKind::OtherFlags;
                f.flagShown = shown_.*setting.flag;
                Add(line.offset, std::move(f));
            }
            return;
        }
        case SettingKind::DeviceId:
            // The value matters only while the shown flag is false; the automatic id then passes
            // whatever the case of its letters in the file.
            if (!(shown_.*setting.flag) &&
                UpperCaseAscii(std::string(value)) != AutomaticDeviceId) {
                Finding f = base;
                f.kind = FindingKind::NotAnAddress;
                Add(line.offset, std::move(f));
            }
            return;
        case SettingKind::Text:
            TextFindings(setting, line, base);
            return;
        }
    }

    // Moves the findings out of placed_, so it is to be called once, after the last Add.
    std::vector<Finding> Sorted(TextEncoding encoding, bool anySetting) {
        // Stable, because one line can have several findings: a longer keyword and the value read
        // from its line share an offset, and the keyword, added first, must stay first.
        std::stable_sort(placed_.begin(), placed_.end(),
                         [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
        std::vector<Finding> findings;
        findings.reserve(placed_.size() + 2);
        // This finding and the next concern the whole file and have no offset, so they go ahead of
        // the sorted ones; the 2 in the reserve is for them.
        if (encoding != TextEncoding::Windows1252) {
            findings.push_back(Finding{.kind = FindingKind::Encoding, .encoding = encoding});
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
    // The offset serves the sorting alone and is dropped when Sorted hands out the finding.
    struct Placed {
        std::size_t offset;
        Finding finding;
    };

    // Adds up to two findings for a line: one when the value stops short of the written text, then
    // at most one on whether a save could write the shown text.
    void TextFindings(const SettingRow& setting, const ReadCandidate& line, const Finding& base) {
        const std::string_view written = line.fields.text;
        if (written != line.fields.value) {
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
            // Without an encoded text there is no length to hold against the limit.
            return;
        }
        // The length is that of the encoded text, the bytes a save would write, and not of the
        // string shown. A text exactly at the limit gives no finding.
        f.length = encoded.value().size();
        f.limit = MaxValueLength(setting.Keyword());
        if (f.length > f.limit) {
            // The cut is to blame only when the line was cut and the value ran up to its end; a
            // cut further on leaves the value whole, and it is simply too long.
            f.kind = line.cut && line.fields.valueRunsToEnd ? FindingKind::CutAtLimit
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
        // The first row in table order whose keyword begins this one. Each entry of longerKeywords
        // must have such a row, since the result is used as a pointer and as an index without a
        // check for the end.
        const auto* setting =
            std::find_if(SettingTable.begin(), SettingTable.end(), [&](const SettingRow& row) {
                return k.keyword.starts_with(row.Keyword());
            });
        const std::optional<ReadCandidate>& read =
            scan.last[static_cast<std::size_t>(setting - SettingTable.begin())];
        // The read member tells whether the line that gave the setting its value is written with
        // this very keyword, rather than with another one that begins the same way.
        findings.Add(k.offset, Finding{.kind = FindingKind::LongerKey,
                                       .setting = setting,
                                       .keyword = findings.Decode(k.keyword),
                                       .keywordLines = k.lines,
                                       .read = read && read->fields.keyword == k.keyword});
    }
    // All other keywords share one finding, placed at the first entry's offset, so an empty list
    // must add nothing.
    if (!scan.otherKeywords.empty()) {
        Finding others{.kind = FindingKind::NotSettings, .furtherLines = scan.furtherOtherLines};
        for (const KeywordLines& k : scan.otherKeywords) {
            others.keys.push_back({findings.Decode(k.keyword), k.lines});
        }
        findings.Add(scan.otherKeywords.front().offset, std::move(others));
    }
    // The kept lines that no key names, each kind counted in one finding that stands where its
    // first line does.
    if (scan.commentLines.lines > 0) {
        findings.Add(scan.commentLines.offset,
                     Finding{.kind = FindingKind::CommentLines, .lines = scan.commentLines.lines});
    }
    if (scan.otherTextLines.lines > 0) {
        findings.Add(scan.otherTextLines.offset,
                     Finding{.kind = FindingKind::OtherText, .lines = scan.otherTextLines.lines});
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
        // The scan's last and reads run parallel to SettingTable, so one index serves all three. A
        // setting without a line has no value to compare, and if none has a line, Sorted reports
        // that instead.
        if (const std::optional<ReadCandidate>& line = scan.last[i]) {
            anySetting = true;
            // Repeated lines are reported only when their values differ. The finding stands at the
            // offset kept in reads but quotes the line whose value was taken.
            if (scan.reads[i].valuesDiffer) {
                findings.Add(scan.reads[i].offset,
                             Finding{.kind = FindingKind::Duplicate,
                                     .setting = &SettingTable[i],
                                     .keyword = findings.Decode(line->fields.keyword),
                                     .value = findings.Decode(line->fields.value),
                                     .lines = scan.reads[i].lines});
            }
            findings.ValueFindings(SettingTable[i], *line);
        }
    }
    return findings.Sorted(encoding, anySetting);
}

} // namespace varnix
