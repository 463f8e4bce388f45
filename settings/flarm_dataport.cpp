#include "flarm_dataport.h"

#include "file_io.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace varnix {

bool KeyMatches(std::string_view key, std::string_view line) {
    return line.starts_with(key);
}

std::string ExtractValueField(std::string_view line) {
    std::string value;
    int separators = 0;
    for (const char c : line) {
        if (c == ',' || c == '\r') {
            ++separators;
        } else if (separators == 3) {
            value += c;
        }
    }
    return value;
}

namespace {

constexpr std::size_t NoPosition = std::string_view::npos;

// A field of a line: up to the next comma or CR, or to the end.
std::string_view FieldAt(std::string_view rest) {
    return rest.substr(0, rest.find_first_of(",\r"));
}

// The walk that every reading takes: each line of content (its bytes up to an LF) and, inside it,
// each candidate. A candidate runs from a "$" to the end of its line, at most 255 bytes; the byte
// after a cut is skipped, and a "$" inside a candidate starts none. onLine(line, offset) follows
// the line's candidates.
template <typename OnCandidate, typename OnLine>
void Walk(std::string_view content, OnCandidate&& onCandidate, OnLine&& onLine) {
    std::size_t lineStart = 0;
    while (lineStart < content.size()) {
        const std::size_t lineEnd = std::min(content.find('\n', lineStart), content.size());
        const std::string_view line = content.substr(lineStart, lineEnd - lineStart);
        for (std::size_t at = line.find('$'); at != NoPosition;) {
            const std::string_view text = line.substr(at, MaxCandidateLength);
            const std::string_view rest = line.substr(at + text.size());
            onCandidate(Candidate{text, lineStart + at, !rest.empty() && rest != "\r"});
            at = line.find('$', at + text.size() + 1);
        }
        onLine(line, lineStart);
        lineStart = lineEnd + 1;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(std::string_view text, std::string_view upper) {
    return text.size() == upper.size() &&
           std::equal(text.begin(), text.end(), upper.begin(),
                      [](char a, char b) { return UpperCase(a) == b; });
}

// A line spelled as a configuration line would be if letter case and blanks did not count and the
// "$" were optional: [blanks] ["$"] PFLAC , S , keyword [, value ...].
struct LooseLine {
    std::string_view keyword;
    std::string_view value;
    bool hasLower = false;
    bool blanks = false;
    bool dollar = false;
};

std::optional<LooseLine> ParseLoosely(std::string_view text) {
    LooseLine loose;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        return i != from;
    };
    const auto letters = [&](std::string_view part) {
        for (const char c : part) {
            loose.hasLower = loose.hasLower || (c >= 'a' && c <= 'z');
        }
    };
    // A field and the comma after it, blanks around it allowed.
    const auto field = [&](std::string_view upper) {
        loose.blanks = skipBlanks() || loose.blanks;
        const std::string_view word = text.substr(i, upper.size());
        if (!EqualIgnoringCase(word, upper)) {
            return false;
        }
        letters(word);
        i += upper.size();
        loose.blanks = skipBlanks() || loose.blanks;
        if (i >= text.size() || text[i] != ',') {
            return false;
        }
        ++i;
        return true;
    };
    skipBlanks(); // text before the "$" is no part of the line
    loose.dollar = i < text.size() && text[i] == '$';
    if (loose.dollar) {
        ++i;
    }
    if (!field("PFLAC") || !field("S")) {
        return std::nullopt;
    }
    loose.blanks = skipBlanks() || loose.blanks;
    const std::string_view rest = text.substr(i);
    const std::size_t keywordEnd = rest.find_first_of(",\r");
    std::string_view keyword = rest.substr(0, keywordEnd);
    while (!keyword.empty() && IsBlank(keyword.back())) {
        keyword.remove_suffix(1);
        loose.blanks = true;
    }
    letters(keyword);
    loose.keyword = keyword;
    if (keywordEnd != NoPosition && rest[keywordEnd] == ',') {
        loose.value = FieldAt(rest.substr(keywordEnd + 1));
    }
    return loose;
}

// The setting whose keyword keyword is, letter case aside.
const SettingRow* SettingSpelledBy(std::string_view keyword) {
    const auto* found =
        std::find_if(SettingTable.begin(), SettingTable.end(), [&](const SettingRow& row) {
            return EqualIgnoringCase(keyword, row.Keyword());
        });
    return found == SettingTable.end() ? nullptr : found;
}

// Gathers what the walk finds besides the values.
class ScanBuilder {
public:
    explicit ScanBuilder(ConfigurationScan& scan) : scan_(scan) {}

    void OnCandidate(const Candidate& c) {
        candidates_.push_back(c.offset);
        if (!c.text.starts_with(LinePrefix)) {
            return;
        }
        linePrefixed_ = true;
        const std::string_view keyword = LineKeyword(c.text);
        bool matched = false;
        bool exact = false;
        for (std::size_t i = 0; i < SettingTable.size(); ++i) {
            if (KeyMatches(SettingTable[i].key, c.text)) {
                CountRead(i, c);
                scan_.last[i] = c;
                matched = true;
                exact = exact || keyword == SettingTable[i].Keyword();
            }
        }
        if (matched) {
            lineRead_ = true;
            if (!exact) {
                CountLonger(keyword, c.offset);
            }
            return;
        }
        Unread(c.text, c.offset); // begins with LinePrefix, so it is spelled like a line
    }

    // line is without its LF; endedByLf tells whether one ended it.
    void OnLineEnd(std::string_view line, std::size_t offset, bool endedByLf) {
        if (!lineRead_ && !linePrefixed_) {
            // Read from its "$" as the reader would, else from its start as if the "$" were lost.
            const std::size_t dollar = line.find('$');
            if (dollar == NoPosition || !Unread(line.substr(dollar), offset)) {
                Unread(line, offset);
            }
        }
        FindHidden(line, offset);
        candidates_.clear();
        if (endedByLf && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (IsKeptLine(line)) {
            scan_.kept.push_back({line, offset, lineNamed_});
        }
        lineRead_ = false;
        linePrefixed_ = false;
        lineNamed_ = false;
    }

private:
    void CountRead(std::size_t setting, const Candidate& c) {
        KeyLines& reads = scan_.reads[setting];
        if (reads.lines++ == 0) {
            reads.offset = c.offset;
        } else if (ExtractValueField(scan_.last[setting]->text) != ExtractValueField(c.text)) {
            reads.valuesDiffer = true;
        }
    }

    // Every setting's key in line at which no candidate of the line begins.
    void FindHidden(std::string_view line, std::size_t offset) {
        for (std::size_t at = line.find(LinePrefix); at != NoPosition;
             at = line.find(LinePrefix, at + 1)) {
            if (std::find(candidates_.begin(), candidates_.end(), offset + at) !=
                candidates_.end()) {
                continue;
            }
            const std::string_view text = line.substr(at, MaxCandidateLength);
            const auto* setting =
                std::find_if(SettingTable.begin(), SettingTable.end(),
                             [&](const SettingRow& row) { return KeyMatches(row.key, text); });
            if (setting != SettingTable.end()) {
                const std::string_view keyword = LineKeyword(text);
                const std::string_view rest = text.substr(LinePrefix.size() + keyword.size());
                scan_.hidden.push_back(
                    {.setting = setting,
                     .keyword = keyword,
                     .value = rest.starts_with(',') ? FieldAt(rest.substr(1)) : std::string_view(),
                     .offset = offset + at,
                     .afterCr = line.substr(0, at).find('\r') != NoPosition});
            }
        }
    }

    // Takes text for an unread setting's line, or another key's, if it is spelled like one.
    bool Unread(std::string_view text, std::size_t offset) {
        const std::optional<LooseLine> loose = ParseLoosely(text);
        if (!loose) {
            return false;
        }
        const SettingRow* setting = SettingSpelledBy(loose->keyword);
        if (setting == nullptr) {
            if (!loose->keyword.empty()) {
                CountOther(loose->keyword, offset);
            }
            return true;
        }
        scan_.unread.push_back(
            {.setting = setting,
             .keyword = loose->keyword,
             .value = loose->value,
             .offset = offset,
             .otherCase = loose->hasLower,
             .lowerCase =
                 loose->hasLower && std::none_of(loose->keyword.begin(), loose->keyword.end(),
                                                 [](char c) { return c >= 'A' && c <= 'Z'; }),
             .blanks = loose->blanks,
             .noDollar = !loose->dollar});
        return true;
    }

    void CountLonger(std::string_view keyword, std::size_t offset) {
        const auto [place, added] = longer_.try_emplace(keyword, scan_.longerKeywords.size());
        if (added) {
            scan_.longerKeywords.push_back({keyword, offset, 1});
        } else {
            ++scan_.longerKeywords[place->second].lines;
        }
    }

    // Only as many keys as a load names; the lines of the others are counted.
    void CountOther(std::string_view keyword, std::size_t offset) {
        lineNamed_ = true;
        for (KeywordLines& k : scan_.otherKeywords) {
            if (k.keyword == keyword) {
                ++k.lines;
                return;
            }
        }
        if (scan_.otherKeywords.size() < MaxOtherKeywords) {
            scan_.otherKeywords.push_back({keyword, offset, 1});
        } else {
            ++scan_.furtherOtherLines;
        }
    }

    ConfigurationScan& scan_;
    std::unordered_map<std::string_view, std::size_t> longer_; // index in scan_.longerKeywords
    bool lineRead_ = false;               // a candidate of the line begins with a setting's key
    bool linePrefixed_ = false;           // a candidate of the line begins with LinePrefix
    bool lineNamed_ = false;              // the line is counted among the keys of no setting
    std::vector<std::size_t> candidates_; // where the line's candidates begin
};

} // namespace

std::string FindValue(std::string_view content, std::string_view key) {
    std::string_view last;
    Walk(
        content,
        [&](const Candidate& c) {
            if (KeyMatches(key, c.text)) {
                last = c.text;
            }
        },
        [](std::string_view, std::size_t) {});
    return ExtractValueField(last);
}

ConfigurationScan ScanConfiguration(std::string_view content) {
    ConfigurationScan scan;
    ScanBuilder builder(scan);
    Walk(
        content, [&](const Candidate& c) { builder.OnCandidate(c); },
        [&](std::string_view line, std::size_t offset) {
            builder.OnLineEnd(line, offset, offset + line.size() < content.size());
        });
    return scan;
}

bool IsKeptLine(std::string_view line) {
    std::string squeezed;
    squeezed.reserve(line.size());
    for (const char c : line) {
        if (!IsBlank(c)) {
            squeezed += UpperCase(c);
        }
    }
    if (squeezed.empty()) {
        return false;
    }
    const std::string_view prefix = LinePrefix.substr(1); // a "$" is not needed
    for (std::size_t at = squeezed.find(prefix); at != NoPosition;
         at = squeezed.find(prefix, at + 1)) {
        const std::string_view rest = std::string_view(squeezed).substr(at + prefix.size());
        if (std::any_of(SettingTable.begin(), SettingTable.end(),
                        [&](const SettingRow& row) { return rest.starts_with(row.Keyword()); })) {
            return false;
        }
    }
    return true;
}

std::string_view LineKeyword(std::string_view line) {
    return FieldAt(line.substr(std::min(LinePrefix.size(), line.size())));
}

namespace {

int DigitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::int32_t> ConvertInteger(std::string_view text) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        text = text.substr(0, zero);
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Hexadecimal spans the whole 32 bits (two's complement); decimal is a signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

bool FlagIsSet(std::string_view value, int bit) {
    if (bit < 0 || bit > 31) {
        return false;
    }
    const std::optional<std::int32_t> number = ConvertInteger(value);
    if (!number) {
        return false;
    }
    const std::uint32_t masked = static_cast<std::uint32_t>(*number) & (1u << bit);
    return static_cast<std::int32_t>(masked) > 0;
}

std::string TFlarmDataPortFile::GetValue(const std::string& fileName, std::string_view key) const {
    const Result<std::string> file = ReadRegularFile(fileName, MaxConfigurationFileSize);
    return file ? FindValue(file.value(), key) : std::string();
}

bool TFlarmDataPortFile::GetFlag(const std::string& fileName, std::string_view key, int bit) const {
    return FlagIsSet(GetValue(fileName, key), bit);
}

void TFlarmDataPortFile::SelectComboFromFile(const std::string& fileName, std::string_view key,
                                             ChoiceList& list, ChoiceTable table) const {
    SelectComboValue(list, table, GetValue(fileName, key));
}

} // namespace varnix
