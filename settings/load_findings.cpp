#include "load_findings.h"

#include "commands.h"
#include "cp1252.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace varnix {

namespace {

// A line's text after its third separator up to CR: what a text's writer meant as the value,
// of which the reader keeps only the part up to the next comma.
std::string_view TextAfterThirdField(std::string_view line) {
    int separators = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == ',' || line[i] == '\r') && ++separators == 3) {
            const std::string_view rest = line.substr(i + 1);
            return rest.substr(0, rest.find('\r'));
        }
    }
    return {};
}

// The finding for the line that gave setting its value, if the window shows another meaning.
std::optional<Finding> ValueFinding(const SettingRow& setting, std::string_view line,
                                    const Settings& shown) {
    const std::string value = ExtractValueField(line);
    Finding f{.setting = &setting,
              .keyword = DecodeCp1252(LineKeyword(line)),
              .value = DecodeCp1252(value)};
    switch (setting.kind) {
    case SettingKind::List:
        // A value that some row stores is shown as that row.
        f.shownRow = shown.*setting.row;
        if ((*setting.table)[static_cast<std::size_t>(f.shownRow)].Value == value) {
            return std::nullopt;
        }
        f.kind = FindingKind::NotAnEntry;
        return f;
    case SettingKind::Flag: {
        // No value means no flag, as a save writes it.
        if (value.empty()) {
            return std::nullopt;
        }
        const std::optional<std::int32_t> number = ConvertInteger(value);
        if (!number) {
            f.kind = FindingKind::NotANumber;
            return f;
        }
        const std::uint32_t others = static_cast<std::uint32_t>(*number) & ~(1u << setting.bit);
        if (others == 0) {
            return std::nullopt;
        }
        f.kind = FindingKind::OtherFlags;
        f.flagShown = shown.*setting.flag;
        return f;
    }
    case SettingKind::DeviceId:
        if (shown.*setting.flag || UpperCaseAscii(value) == AutomaticDeviceId) {
            return std::nullopt;
        }
        f.kind = FindingKind::NotAnAddress;
        return f;
    case SettingKind::Text: {
        const std::string_view written = TextAfterThirdField(line);
        if (written == value) {
            return std::nullopt;
        }
        f.kind = FindingKind::CutAtComma;
        f.value = DecodeCp1252(written);
        f.shown = shown.*setting.text;
        return f;
    }
    }
    return std::nullopt;
}

// The setting whose keyword keyword begins with, if any.
const SettingRow* SettingBegunBy(std::string_view keyword) {
    const auto* found =
        std::find_if(SettingTable.begin(), SettingTable.end(),
                     [&](const SettingRow& row) { return keyword.starts_with(row.Keyword()); });
    return found == SettingTable.end() ? nullptr : found;
}

} // namespace

std::vector<Finding> FindingsOf(const ConfigurationScan& scan, const Settings& shown) {
    struct Placed {
        std::size_t offset;
        Finding finding;
    };
    std::vector<Placed> placed;

    // The keywords first, so that a longer keyword comes before the value read from its line.
    std::optional<Placed> others;
    for (const KeywordLines& k : scan.otherKeywords) {
        if (k.keyword.empty()) {
            continue; // "$PFLAC,S," and nothing that names a setting
        }
        if (const SettingRow* setting = SettingBegunBy(k.keyword)) {
            const auto row = static_cast<std::size_t>(setting - SettingTable.data());
            const std::optional<Candidate>& read = scan.last[row];
            placed.push_back(
                {k.offset, Finding{.kind = FindingKind::LongerKey,
                                   .setting = setting,
                                   .keyword = DecodeCp1252(k.keyword),
                                   .lines = k.lines,
                                   .read = read && LineKeyword(read->text) == k.keyword}});
            continue;
        }
        if (!others) {
            others = Placed{k.offset, Finding{.kind = FindingKind::NotSettings}};
        }
        others->finding.keys.push_back({DecodeCp1252(k.keyword), k.lines});
    }
    if (others) {
        placed.push_back(std::move(*others));
    }

    bool anySetting = false;
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        if (const std::optional<Candidate>& line = scan.last[i]) {
            anySetting = true;
            if (std::optional<Finding> f = ValueFinding(SettingTable[i], line->text, shown)) {
                placed.push_back({line->offset, std::move(*f)});
            }
        }
    }

    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    std::vector<Finding> findings;
    findings.reserve(placed.size() + 1);
    if (!anySetting) {
        findings.push_back(Finding{.kind = FindingKind::NoSettings});
    }
    for (Placed& p : placed) {
        findings.push_back(std::move(p.finding));
    }
    return findings;
}

} // namespace varnix
