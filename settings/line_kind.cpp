#include "line_kind.h"

#include <algorithm>
#include <cstring>

namespace varnix {

namespace {

constexpr std::size_t NoPosition = std::string_view::npos;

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

constexpr auto SettingInitials = [] {
    std::array<bool, 256> initials{};
    for (const SettingRow& row : SettingTable) {
        initials[static_cast<unsigned char>(row.Keyword().front())] = true;
    }
    return initials;
}();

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

// The first setting's line in text; where there is none, the first configuration line of any
// other keyword; false, found untouched, when text holds neither. Filled in place, as ClassifyLine
// returns it.
bool ParseLoosely(std::string_view text, LooseLine& found) {
    bool any = false; // found holds the first line, until a setting's follows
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
        if (!any) {
            any = LooseLineAt(text, p, found);
            if (any && found.setting != nullptr) {
                break;
            }
        } else if (LooseLineAt(text, p, later) && later.setting != nullptr) {
            found = later;
            break;
        }
    }
    return any;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == NoPosition) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsSettingInitial(char c) {
    return SettingInitials[static_cast<unsigned char>(c)];
}

Sentence Sentence::Of(std::string_view line) {
    Sentence s;
    const std::size_t dollar = line.find('$');
    if (dollar == NoPosition) {
        return s;
    }
    std::size_t dataEnd = line.size();
    if (const std::size_t star = line.rfind('*');
        star != NoPosition && star > dollar && star + 3 == line.size() &&
        IsHexDigit(line[star + 1]) && IsHexDigit(line[star + 2])) {
        dataEnd = star;
    }
    // The device reads the data up to a "*" that is no checksum's as well.
    const std::size_t fieldsEnd = std::min(line.substr(0, dataEnd).find('*', dollar + 1), dataEnd);
    s.dollar_ = static_cast<std::uint32_t>(dollar);
    s.dataEnd_ = static_cast<std::uint32_t>(dataEnd);
    s.fieldsEnd_ = static_cast<std::uint32_t>(fieldsEnd);
    const std::string_view fields = line.substr(0, fieldsEnd);
    std::size_t at = dollar;
    while (true) {
        const std::size_t comma = fields.find(',', at + 1);
        if (s.fields_ < SentenceFieldsRead) {
            s.ends_[s.fields_] = static_cast<std::uint32_t>(std::min(comma, fieldsEnd));
        }
        ++s.fields_;
        if (comma == NoPosition || s.fields_ > SentenceFieldsRead) {
            return s;
        }
        at = comma;
    }
}

std::string_view Sentence::field(std::string_view line, std::size_t i) const {
    if (i >= std::min<std::size_t>(fields_, SentenceFieldsRead)) {
        return {};
    }
    const std::size_t begin = (i == 0 ? dollar_ : ends_[i - 1]) + 1;
    return line.substr(begin, ends_[i] - begin);
}

std::string_view Sentence::fieldsFrom(std::string_view line, std::size_t i) const {
    if (i >= std::min<std::size_t>(fields_, SentenceFieldsRead)) {
        return {};
    }
    const std::size_t begin = (i == 0 ? dollar_ : ends_[i - 1]) + 1;
    return line.substr(begin, fieldsEnd_ - begin);
}

LineClass ClassifyLine(std::string_view line) {
    LineClass c;
    const auto start = static_cast<std::size_t>(
        std::find_if_not(line.begin(), line.end(), IsBlank) - line.begin());
    if (start == line.size()) {
        return c;
    }
    const bool comment = line.substr(start).starts_with("//");
    if (!comment) {
        c.sentence = Sentence::Of(line);
    }
    ParseLoosely(line, c.loose);
    if (c.loose.setting != nullptr) {
        c.kind = LineKind::Setting;
    } else if (!c.loose.keyword.empty() &&
               (c.loose.dollar ? line.find('$') == c.loose.offset : c.loose.offset == start)) {
        // Named by its keyword when written as a configuration line from its start or from its
        // first "$", where the reader would begin it.
        c.kind = LineKind::Sentence;
    } else {
        c.kind = comment ? LineKind::Comment : LineKind::Text;
    }
    return c;
}

} // namespace varnix
