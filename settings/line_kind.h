#pragma once

// What one line of a configuration file is, decided in one place: ClassifyLine for the load's
// scan, which asks it of every line and keeps the lines it says a save keeps, and Sentence::Of
// for what the device reads in a line, which the device's rules ask of each kept line rather
// than cutting the line themselves.

#include "setting_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnix {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// text without the blanks (spaces, tabs) at its ends. By hand, since find_first_not_of asks the
// set about every byte.
inline std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && IsBlank(text[first])) {
        ++first;
    }
    while (end > first && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

// Where the next separator ("," or CR) from from on stands, or text's size. By hand, since
// find_first_of asks the set about every byte.
inline std::size_t SeparatorFrom(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] != ',' && text[from] != '\r') {
        ++from;
    }
    return from;
}

// A field of a line: up to the next comma or CR, or to the end.
inline std::string_view FieldAt(std::string_view rest) {
    return rest.substr(0, SeparatorFrom(rest, 0));
}

// Whether a setting's keyword begins with c, so that most other keywords are passed over at once.
bool IsSettingInitial(char c);

// The one grammar of "a line written as a configuration line", for the load's findings and for
// the lines a save keeps: "PFLAC,S," and a keyword, with blanks anywhere in it, a-z taken as A-Z
// and the "$" before it optional. A setting's line is one whose keyword begins with a setting's
// keyword (the reader's own prefix rule).
struct LooseLine {
    const SettingRow* setting = nullptr; // null: the keyword begins with no setting's
    std::size_t offset = 0;              // in the line: of its "$", else of its "PFLAC"
    std::string_view keyword; // as written up to the next "," or CR, without blanks at its ends
    // The rest for a setting's line only: what it holds and why the reader would not read it.
    std::string_view value; // the field after the keyword's comma, as written
    bool otherCase = false; // a-z in PFLAC, S or the keyword
    bool lowerCase = false; // ... and the keyword has no upper-case letter
    bool blanks = false;    // blanks from after the "$" (or from PFLAC) to the keyword's end
    bool dollar = false;    // a "$" stands before PFLAC, blanks aside
};

// The fields that the device reads first in a sentence; a further one is only told apart.
inline constexpr std::size_t SentenceFieldsRead = 6;

// A line as the device reads it: from its first "$", its data (up to a checksum "*HH" that ends
// the line) cut at commas up to the data's first "*". Offsets are in the line; a line without a
// "$", or a comment (IsComment), holds no sentence. Asked of a kept line by the device's rules,
// which a load runs over every kept line: one pass over its bytes, and nothing kept with the line.
class Sentence {
public:
    static Sentence Of(std::string_view line);

    bool exists() const { return dollar_ != None; }
    // From the "$" to the line's end.
    std::string_view text(std::string_view line) const { return line.substr(dollar_); }
    // From the "$" up to a checksum that ends the line.
    std::string_view data(std::string_view line) const {
        return line.substr(dollar_, dataEnd_ - dollar_);
    }
    // How many fields the data holds; more than SentenceFieldsRead counts as one more.
    std::size_t fields() const { return fields_; }
    // Field i (below SentenceFieldsRead) as written; empty past the last.
    std::string_view field(std::string_view line, std::size_t i) const {
        if (i >= std::min<std::size_t>(fields_, SentenceFieldsRead)) {
            return {};
        }
        const std::size_t begin = (i == 0 ? dollar_ : ends_[i - 1]) + 1;
        return line.substr(begin, ends_[i] - begin);
    }
    // From field i's start to the last field's end: what the device reads as field i and beyond.
    std::string_view fieldsFrom(std::string_view line, std::size_t i) const;
    // Every byte from the "$" on printable ASCII, and no "*" or "$" inside the data: a sentence
    // that breaks none of the device's rules for every sentence, its length aside.
    bool plain() const { return plain_; }

    bool operator==(const Sentence&) const = default;

private:
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    std::uint32_t dollar_ = None;
    std::uint32_t dataEnd_ = 0;
    std::uint32_t fieldsEnd_ = 0;
    std::array<std::uint32_t, SentenceFieldsRead> ends_{}; // of each field read
    std::uint16_t fields_ = 0;
    bool plain_ = true;
};

enum class LineKind {
    Blank,    // nothing but blanks
    Setting,  // a setting's line in the loose grammar: read or named, never kept
    Sentence, // a configuration line of another keyword, from its start or its first "$"
    Comment,  // "//" first, blanks aside
    Text,     // anything else
};

// What ClassifyLine found in a line. A kept line is of the last three kinds.
struct LineClass {
    LineKind kind = LineKind::Blank;
    // Setting: the line's loose parts; Sentence: its keyword (loose.keyword).
    LooseLine loose;
};

// Whether line is a comment: "//" first, blanks aside.
inline bool IsComment(std::string_view line) {
    return TrimBlanks(line).starts_with("//");
}

// Whether a kind of line is kept by a save when the pilot asks it to keep the file's other lines.
inline bool IsKept(LineKind kind) {
    return kind != LineKind::Blank && kind != LineKind::Setting;
}

// Classifies line, its bytes without the line's ending (a CR that ends no line stays).
LineClass ClassifyLine(std::string_view line);

} // namespace varnix
