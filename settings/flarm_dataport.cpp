#include "flarm_dataport.h"

#include "file_io.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace varnix {

bool KeyMatches(std::string_view key, std::string_view line) {
    return line.starts_with(key);
}

namespace {

// Where the next separator ("," or CR) from from on stands, or text's size. By hand, since
// find_first_of asks the set about every byte.
std::size_t SeparatorFrom(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] != ',' && text[from] != '\r') {
        ++from;
    }
    return from;
}

// A field of a line: up to the next comma or CR, or to the end.
std::string_view FieldAt(std::string_view rest) {
    return rest.substr(0, SeparatorFrom(rest, 0));
}

} // namespace

LineFields SplitLine(std::string_view line) {
    LineFields fields;
    std::array<std::size_t, 4> separators{};
    std::size_t found = 0;
    for (std::size_t at = SeparatorFrom(line, 0); at < line.size() && found < 4;
         at = SeparatorFrom(line, at + 1)) {
        separators[found++] = at;
    }
    const auto field = [&](std::size_t index) {
        const std::size_t begin = separators[index - 1] + 1;
        const std::size_t end = found > index ? separators[index] : line.size();
        return line.substr(begin, end - begin);
    };
    if (found >= 2) {
        fields.keyword = field(2);
    }
    if (found >= 3) {
        fields.value = field(3);
        const std::string_view rest = line.substr(separators[2] + 1);
        fields.text = rest.substr(0, rest.find('\r'));
        fields.valueRunsToEnd = found == 3;
    }
    return fields;
}

std::string ExtractValueField(std::string_view line) {
    return std::string(SplitLine(line).value);
}

namespace {

constexpr std::size_t NoPosition = std::string_view::npos;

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
            const std::size_t next = at + text.size() + 1;
            at = next < line.size() ? line.find('$', next) : NoPosition;
        }
        onLine(line, lineStart);
        lineStart = lineEnd + 1;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

char UpperCase(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether text, from i on, spells upper (upper case, no blanks) with blanks before and between
// its bytes and a-z taken as A-Z; i then stands past it.
bool SpellsLoosely(std::string_view text, std::size_t& i, std::string_view upper) {
    for (const char wanted : upper) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        if (i == text.size() || UpperCase(text[i]) != wanted) {
            return false;
        }
        ++i;
    }
    return true;
}

// Whether a setting's keyword begins with c, so that most other keywords are passed over at once.
constexpr auto SettingInitials = [] {
    std::array<bool, 256> initials{};
    for (const SettingRow& row : SettingTable) {
        initials[static_cast<unsigned char>(row.Keyword().front())] = true;
    }
    return initials;
}();

bool IsSettingInitial(char c) {
    return SettingInitials[static_cast<unsigned char>(c)];
}

// The setting whose keyword the keyword at text[first, end) begins with, blanks and letter case
// aside.
const SettingRow* SettingSpelledAt(std::string_view text, std::size_t first, std::size_t end) {
    const char initial = UpperCase(text[first]);
    if (!IsSettingInitial(initial)) {
        return nullptr;
    }
    for (const SettingRow& row : SettingTable) {
        std::size_t i = first;
        if (row.Keyword().front() == initial &&
            SpellsLoosely(text.substr(0, end), i, row.Keyword())) {
            return &row;
        }
    }
    return nullptr;
}

// Whether a configuration line's "PFLAC" begins at text[p]; loose is then that line. Filled in
// place rather than returned, since a copy of it on every line cost more than its parse.
bool LooseLineAt(std::string_view text, std::size_t p, LooseLine& loose) {
    constexpr std::string_view Exact = LinePrefix.substr(1);
    std::size_t i = p + Exact.size();
    // As the reader's lines are written, most often: compared as one word.
    if (text.size() - p < Exact.size() ||
        std::memcmp(text.data() + p, Exact.data(), Exact.size()) != 0) {
        i = p;
        if (!SpellsLoosely(text, i, Exact)) {
            return false;
        }
    }
    loose = LooseLine{};
    std::size_t before = p;
    while (before > 0 && IsBlank(text[before - 1])) {
        --before;
    }
    loose.dollar = before > 0 && text[before - 1] == '$';
    loose.offset = loose.dollar ? before - 1 : p;
    const std::size_t end = SeparatorFrom(text, i);
    std::size_t first = i;
    while (first < end && IsBlank(text[first])) {
        ++first;
    }
    std::size_t last = end;
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    loose.keyword = text.substr(first, last - first);
    if (loose.keyword.empty()) {
        return true;
    }
    loose.setting = SettingSpelledAt(text, first, end);
    if (loose.setting == nullptr) {
        return true; // the rest tells why a setting's line is not read
    }
    if (end < text.size() && text[end] == ',') {
        loose.value = FieldAt(text.substr(end + 1));
    }
    const std::string_view spelled = text.substr(p, last - p); // PFLAC up to the keyword's end
    loose.otherCase = std::any_of(spelled.begin(), spelled.end(), IsLower);
    loose.lowerCase =
        loose.otherCase && std::none_of(loose.keyword.begin(), loose.keyword.end(), IsUpper);
    const std::size_t from = loose.dollar ? loose.offset + 1 : p;
    loose.blanks = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                               text.begin() + static_cast<std::ptrdiff_t>(end), IsBlank);
    return true;
}

} // namespace

std::optional<LooseLine> ParseLoosely(std::string_view text) {
    std::optional<LooseLine> found; // the first line, until a setting's follows
    LooseLine later;
    // Each "P" or "p" in turn, found by memchr rather than by asking every byte.
    std::size_t upper = text.find('P');
    std::size_t lower = text.find('p');
    while (upper != NoPosition || lower != NoPosition) {
        const std::size_t p = std::min(upper, lower);
        if (p == upper) {
            upper = text.find('P', p + 1);
        } else {
            lower = text.find('p', p + 1);
        }
        if (!found) {
            if (!LooseLineAt(text, p, found.emplace())) {
                found.reset();
            } else if (found->setting != nullptr) {
                break;
            }
        } else if (LooseLineAt(text, p, later) && later.setting != nullptr) {
            found = later;
            break;
        }
    }
    return found;
}

bool IsKeptLine(std::string_view line) {
    if (std::all_of(line.begin(), line.end(), IsBlank)) {
        return false;
    }
    const std::optional<LooseLine> loose = ParseLoosely(line);
    return !loose || loose->setting == nullptr;
}

namespace {

// Gathers what the walk finds besides the values.
class ScanBuilder {
public:
    ScanBuilder(ConfigurationScan& scan, std::string_view content)
        : scan_(scan), content_(content) {}

    void OnCandidate(const Candidate& c) {
        candidates_.push_back(c.offset);
        if (!c.text.starts_with(LinePrefix)) {
            return;
        }
        const std::string_view keyword = LineKeyword(c.text);
        if (keyword.empty() || !IsSettingInitial(keyword.front())) {
            return;
        }
        std::optional<LineFields> fields; // split once, if the line is read
        bool exact = false;
        for (std::size_t i = 0; i < SettingTable.size(); ++i) {
            const std::string_view settingKeyword = SettingTable[i].Keyword();
            if (keyword.front() == settingKeyword.front() && keyword.starts_with(settingKeyword)) {
                if (!fields) {
                    fields = SplitLine(c.text);
                }
                CountRead(i, c, *fields);
                scan_.last[i] = ReadCandidate{c, *fields};
                exact = exact || keyword.size() == settingKeyword.size();
            }
        }
        if (fields) {
            lineRead_ = true;
            if (!exact) {
                CountLonger(keyword, c.offset);
            }
        }
    }

    // line is without its LF; endedByLf tells whether one ended it.
    void OnLineEnd(std::string_view line, std::size_t offset, bool endedByLf) {
        const std::optional<LooseLine> loose = ParseLoosely(line);
        if (loose && loose->setting != nullptr) {
            FindHidden(line, offset);
            // Spelled as the reader reads it but not read: standing where no candidate begins,
            // it is hidden.
            if (!lineRead_ && (loose->otherCase || loose->blanks || !loose->dollar)) {
                scan_.unread.push_back({.setting = loose->setting,
                                        .keyword = loose->keyword,
                                        .value = loose->value,
                                        .offset = offset,
                                        .otherCase = loose->otherCase,
                                        .lowerCase = loose->lowerCase,
                                        .blanks = loose->blanks,
                                        .noDollar = !loose->dollar});
            }
        } else {
            const bool crLf = endedByLf && line.ends_with('\r');
            if (crLf) {
                line.remove_suffix(1);
            }
            const auto start = std::find_if_not(line.begin(), line.end(), IsBlank);
            if (start != line.end()) {
                Keep(line, offset, static_cast<std::size_t>(start - line.begin()), loose, crLf);
            }
        }
        candidates_.clear();
        lineRead_ = false;
    }

private:
    // A kept line is named by its keyword when it is written as a configuration line from its
    // start or from its first "$", as the reader would begin it; else as a comment or other text.
    void Keep(std::string_view line, std::size_t offset, std::size_t start,
              const std::optional<LooseLine>& loose, bool crLf) {
        // Lines that follow each other in the file, each ended by CR LF, are copied as one run.
        if (!crLf || offset != run_.end) {
            FlushKept();
        }
        if (crLf) {
            if (run_.lines == 0) {
                run_.start = offset;
            }
            run_.end = offset + line.size() + 2;
            ++run_.lines;
        } else {
            scan_.kept.push_back(line);
        }
        // The line's first "$" is where its first candidate begins.
        const std::size_t firstDollar =
            candidates_.empty() ? NoPosition : candidates_.front() - offset;
        if (loose && !loose->keyword.empty() &&
            (loose->dollar ? firstDollar == loose->offset : loose->offset == start)) {
            CountOther(loose->keyword, offset);
            return;
        }
        LineCount& count =
            line.substr(start).starts_with("//") ? scan_.commentLines : scan_.otherTextLines;
        if (count.lines++ == 0) {
            count.offset = offset;
        }
    }

public:
    void FlushKept() {
        if (run_.lines > 0) {
            scan_.kept.AppendCrLfLines(content_.substr(run_.start, run_.end - run_.start),
                                       run_.lines);
        }
        run_ = {};
    }

private:
    void CountRead(std::size_t setting, const Candidate& c, const LineFields& fields) {
        KeyLines& reads = scan_.reads[setting];
        if (reads.lines++ == 0) {
            reads.offset = c.offset;
        } else if (scan_.last[setting]->fields.value != fields.value) {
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

    void CountLonger(std::string_view keyword, std::size_t offset) {
        const auto [place, added] = longer_.try_emplace(keyword, scan_.longerKeywords.size());
        if (added) {
            scan_.longerKeywords.push_back({keyword, offset, 1});
        } else {
            ++scan_.longerKeywords[place->second].lines;
        }
    }

    // Only as many keys as a load names; the lines of the others are counted.
    // The named keys' hashes are compared first, so that a line of a further key compares no
    // text.
    void CountOther(std::string_view keyword, std::size_t offset) {
        const std::size_t hash = std::hash<std::string_view>{}(keyword);
        std::vector<KeywordLines>& named = scan_.otherKeywords;
        for (std::size_t k = 0; k < named.size(); ++k) {
            if (otherHashes_[k] == hash && named[k].keyword == keyword) {
                ++named[k].lines;
                return;
            }
        }
        if (named.size() < MaxOtherKeywords) {
            otherHashes_[named.size()] = hash;
            named.push_back({keyword, offset, 1});
        } else {
            ++scan_.furtherOtherLines;
        }
    }

    ConfigurationScan& scan_;
    std::string_view content_;
    struct {
        std::size_t start = 0;
        std::size_t end = NoPosition; // where the next line of the run would begin
        std::size_t lines = 0;
    } run_;
    std::unordered_map<std::string_view, std::size_t> longer_; // index in scan_.longerKeywords
    bool lineRead_ = false;               // a candidate of the line begins with a setting's key
    std::vector<std::size_t> candidates_; // where the line's candidates begin
    std::array<std::size_t, MaxOtherKeywords> otherHashes_{}; // of scan_.otherKeywords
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
    ScanBuilder builder(scan, content);
    Walk(
        content, [&](const Candidate& c) { builder.OnCandidate(c); },
        [&](std::string_view line, std::size_t offset) {
            builder.OnLineEnd(line, offset, offset + line.size() < content.size());
        });
    builder.FlushKept();
    return scan;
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
