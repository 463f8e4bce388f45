#pragma once

// The configuration file reader. It looks only at the text from a "$" on; the last line that
// begins with the key gives the value; every file error turns into an empty value.

#include "combo.h"
#include "setting_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

inline constexpr std::size_t MaxCandidateLength = 255;
// Every file up to this size loads; larger ones only as far as a save could have written them
// (MaxReadFileSize). Larger files are refused rather than examined in part.
inline constexpr std::size_t MaxConfigurationFileSize = std::size_t{1024} * 1024;
// The most that a save writes of a file's other lines (KeptLines), each with its CR LF, and the
// most that a load takes. Lines ended by LF alone gain a CR, so the kept lines of any file of
// MaxConfigurationFileSize grow to half as much again at most.
inline constexpr std::size_t MaxKeptLinesSize = 2 * MaxConfigurationFileSize;
// The largest file that a load reads: kept lines of MaxKeptLinesSize after the settings' lines.
inline constexpr std::size_t MaxReadFileSize = 3 * MaxConfigurationFileSize;
static_assert(MaxReadFileSize >= MaxKeptLinesSize + SettingTable.size() * MaxCandidateLength);

// True when line begins with key, byte for byte.
bool KeyMatches(std::string_view key, std::string_view line);

// A line cut once at its separators, "," and CR, as the reader cuts it.
struct LineFields {
    std::string_view keyword; // the third field: of a line that begins with LinePrefix, its keyword
    std::string_view value;   // the fourth field, which the reader reads; empty when there is none
    // What follows the third separator up to the next CR: the value as a text's writer meant it,
    // of which the reader keeps the part up to the next comma.
    std::string_view text;
    bool valueRunsToEnd = false; // there is a third separator and none after it
};

LineFields SplitLine(std::string_view line);

// The fourth field of a line whose separators are "," and CR; empty when there is none.
std::string ExtractValueField(std::string_view line);

// The value of the last candidate in content (text from a "$" to the next LF, at most 255
// bytes) that begins with key; empty when none does.
std::string FindValue(std::string_view content, std::string_view key);

// A candidate of the walk and where its "$" stands in the content.
struct Candidate {
    std::string_view text;
    std::size_t offset = 0;
    bool cut = false; // its line goes on past the 255 bytes (a CR that ends the line aside)
};

// A candidate that the load read for a setting, with its fields.
struct ReadCandidate : Candidate {
    LineFields fields;
};

// Keys of no setting are named up to this many, in the order the file first names them; the
// lines of further ones are only counted.
inline constexpr std::size_t MaxOtherKeywords = 10;

// Lines with one keyword, where it first stands and how many there are.
struct KeywordLines {
    std::string_view keyword;
    std::size_t offset = 0;
    std::size_t lines = 0;
};

// The one grammar of "a line written as a configuration line", for the load's findings and for
// the lines a save keeps: "PFLAC,S," and a keyword, with blanks (spaces, tabs) anywhere in it,
// a-z taken as A-Z and the "$" before it optional. A setting's line is one whose keyword begins
// with a setting's keyword (the reader's own prefix rule). Compared in place.
struct LooseLine {
    const SettingRow* setting = nullptr; // null: the keyword begins with no setting's
    std::size_t offset = 0;              // in the text: of its "$", else of its "PFLAC"
    std::string_view keyword; // as written up to the next "," or CR, without blanks at its ends
    // The rest for a setting's line only: what it holds and why the reader would not read it.
    std::string_view value; // the field after the keyword's comma, as written
    bool otherCase = false; // a-z in PFLAC, S or the keyword
    bool lowerCase = false; // ... and the keyword has no upper-case letter
    bool blanks = false;    // blanks from after the "$" (or from PFLAC) to the keyword's end
    bool dollar = false;    // a "$" stands before PFLAC, blanks aside
};

// The first setting's line in text; where there is none, the first configuration line of any
// other keyword; empty when text holds neither.
std::optional<LooseLine> ParseLoosely(std::string_view text);

// A setting's line (ParseLoosely) that the reader does not read: another letter case, blanks or
// no "$". keyword and value are as written.
struct UnreadLine {
    const SettingRow* setting = nullptr;
    std::string_view keyword;
    std::string_view value;
    std::size_t offset = 0; // of the line
    bool otherCase = false;
    bool lowerCase = false; // the keyword has no upper-case letter
    bool blanks = false;
    bool noDollar = false;
};

// A setting's line that the walk never reads, since no candidate begins at its "$": it stands
// inside another candidate, after other text on its line or after a CR that ends no line, or on
// the byte after a cut. keyword and value are as written.
struct HiddenLine {
    const SettingRow* setting = nullptr;
    std::string_view keyword;
    std::string_view value;
    std::size_t offset = 0; // of its "$"
    bool afterCr = false;   // a CR stands before it on its line
};

// The candidates that begin with one setting's key.
struct KeyLines {
    std::size_t lines = 0;
    std::size_t offset = 0; // of the first
    bool valuesDiffer = false;
};

// Whether a save keeps line (its bytes without the line ending) when the pilot asks it to keep
// the file's other lines. A line is what an LF ends, or the end of the file; a CR right before
// the LF belongs to the ending. Every line is kept except one of nothing but blanks (spaces,
// tabs) and a setting's line (ParseLoosely), which the load reads or names instead: so no
// spelling of a setting is ever kept beside the line the window writes for it.
bool IsKeptLine(std::string_view line);

// Lines of text in one buffer, in order, each read back as a view. A line holds no LF.
class TextLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return rest_.substr(0, rest_.find('\n') - 1); }
        const_iterator& operator++() {
            rest_.remove_prefix(rest_.find('\n') + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return rest_.data() == other.rest_.data();
        }

    private:
        friend class TextLines;
        explicit const_iterator(std::string_view rest) : rest_(rest) {}
        std::string_view rest_; // from a line's start to the buffer's end
    };

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) {
            push_back(line);
        }
    }

    void push_back(std::string_view line) {
        text_.append(line);
        text_ += "\r\n";
        ++size_;
    }
    // Appends count lines at once: lines holds each of them followed by CR LF.
    void AppendCrLfLines(std::string_view lines, std::size_t count) {
        text_.append(lines);
        size_ += count;
    }
    const_iterator begin() const { return const_iterator(text_); }
    const_iterator end() const {
        return const_iterator(std::string_view(text_).substr(text_.size()));
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The lines, each followed by CR LF, as a save writes them.
    const std::string& text() const { return text_; }

    bool operator==(const TextLines&) const = default;

private:
    std::string text_;
    std::size_t size_ = 0;
};

// Lines of one kind, and where the first of them begins.
struct LineCount {
    std::size_t lines = 0;
    std::size_t offset = 0;
};

// What a load needs to know of content: each setting's value and what a save would not write
// back, from one walk over it.
struct ConfigurationScan {
    // Element i: the last candidate that begins with SettingTable[i].key, the one FindValue reads.
    std::array<std::optional<ReadCandidate>, SettingTable.size()> last{};
    // Keywords that only begin with a setting's (BAUD2 for BAUD), each once; their lines match
    // that setting's key as well.
    std::vector<KeywordLines> longerKeywords;
    // Keywords of the kept lines that are written as configuration lines (ParseLoosely) from
    // their start or their first "$": the first MaxOtherKeywords of them, and the number of
    // lines of the rest.
    std::vector<KeywordLines> otherKeywords;
    std::size_t furtherOtherLines = 0;
    std::array<KeyLines, SettingTable.size()> reads{}; // element i: SettingTable[i]'s
    std::vector<UnreadLine> unread;                    // in file order
    std::vector<HiddenLine> hidden;                    // in file order
    // The lines that a save keeps when asked (IsKeptLine), in file order, without their endings;
    // and of them those that no key names: comments ("//" first, blanks aside) and other text.
    TextLines kept;
    LineCount commentLines;
    LineCount otherTextLines;
};

// The load's walk over content, for the keys of SettingTable. Every line that is not blank is
// read (a candidate of it begins with a setting's key), named (unread or hidden), or kept.
ConfigurationScan ScanConfiguration(std::string_view content);

// The keyword of a line that begins with LinePrefix: what follows it up to the next "," or CR.
std::string_view LineKeyword(std::string_view line);

// The signed 32-bit integer that text denotes: leading blanks, one optional sign, then decimal
// digits or a hexadecimal number after "$", "x", "X", "0x" or "0X" (values from 80000000 are
// two's complement). A zero byte ends the text. Empty for anything else or out of range.
std::optional<std::int32_t> ConvertInteger(std::string_view text);

// Whether bit (0 to 30 for a plain bit test) of the integer that value denotes is set, taken
// as a signed number; false when value is no integer or bit is outside 0 to 31.
bool FlagIsSet(std::string_view value, int bit);

// Holds no state: every query reads the named file anew.
class TFlarmDataPortFile {
public:
    // The key's value in the file, as bytes; empty when the file cannot be read.
    std::string GetValue(const std::string& fileName, std::string_view key) const;
    // Whether bit of the key's integer value is set; false when it is no integer.
    bool GetFlag(const std::string& fileName, std::string_view key, int bit) const;
    // Selects the row whose stored value is the key's value, else the default row.
    void SelectComboFromFile(const std::string& fileName, std::string_view key, ChoiceList& list,
                             ChoiceTable table) const;
};

} // namespace varnix
