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

// What a byte of a sentence can be to the device besides data.
enum : std::uint8_t { CommaRole = 1, StarRole = 2, DollarRole = 3, Unprintable = 4 };

constexpr auto ByteRoles = [] {
    std::array<std::uint8_t, 256> roles{};
    for (std::size_t c = 0; c < roles.size(); ++c) {
        roles[c] = c < 0x20 || c > 0x7E ? Unprintable : 0;
    }
    roles[','] = CommaRole;
    roles['*'] = StarRole;
    roles['$'] = DollarRole;
    return roles;
}();

// Calls visit(i, role) for each byte of text from from on whose role is not 0, in order.
template <typename Visit>
void ForEachSpecialByte(std::string_view text, std::size_t from, Visit visit) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (const std::uint8_t role = ByteRoles[static_cast<unsigned char>(text[i])]; role != 0) {
            visit(i, role);
        }
    }
}

} // namespace

bool IsSettingInitial(char c) {
    return SettingInitials[static_cast<unsigned char>(c)];
}

Sentence Sentence::Of(std::string_view line) {
    Sentence s;
    const std::size_t dollar = IsComment(line) ? NoPosition : line.find('$');
    if (dollar == NoPosition) {
        return s;
    }
    const std::size_t size = line.size();
    std::size_t dataEnd = size;
    if (size - dollar > 3 && line[size - 3] == '*' && IsHexDigit(line[size - 2]) &&
        IsHexDigit(line[size - 1])) {
        dataEnd = size - 3;
    }
    // One pass over the bytes after the "$", of which most play no part. The device reads the
    // data up to a "*" that is no checksum's as well.
    std::size_t fieldsEnd = dataEnd;
    std::size_t commas = 0;
    bool plain = true;
    ForEachSpecialByte(line, dollar + 1, [&](std::size_t i, std::uint8_t role) {
        if (role == Unprintable || (i < dataEnd && role != CommaRole)) {
            plain = false; // a checksum's "*" aside
        }
        if (i >= dataEnd) {
            return;
        }
        if (role == StarRole && fieldsEnd == dataEnd) {
            fieldsEnd = i;
        } else if (role == CommaRole && i < fieldsEnd && commas <= SentenceFieldsRead) {
            if (commas < SentenceFieldsRead) {
                s.ends_[commas] = static_cast<std::uint32_t>(i);
            }
            ++commas;
        }
    });
    if (commas < SentenceFieldsRead) {
        s.ends_[commas] = static_cast<std::uint32_t>(fieldsEnd);
    }
    s.dollar_ = static_cast<std::uint32_t>(dollar);
    s.dataEnd_ = static_cast<std::uint32_t>(dataEnd);
    s.fieldsEnd_ = static_cast<std::uint32_t>(fieldsEnd);
    s.fields_ = static_cast<std::uint16_t>(std::min(commas + 1, SentenceFieldsRead + 1));
    s.plain_ = plain;
    return s;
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
    ParseLoosely(line, c.loose);
    if (c.loose.setting != nullptr) {
        c.kind = LineKind::Setting;
    } else if (!c.loose.keyword.empty() &&
               (c.loose.dollar ? line.find('$') == c.loose.offset : c.loose.offset == start)) {
        // Named by its keyword when written as a configuration line from its start or from its
        // first "$", where the reader would begin it.
        c.kind = LineKind::Sentence;
    } else {
        c.kind = IsComment(line) ? LineKind::Comment : LineKind::Text;
    }
    return c;
}

} // namespace varnix
