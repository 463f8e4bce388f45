#pragma once

// The configuration file reader. It looks only at the text from a "$" on; the last line that
// begins with the key gives the value; every file error turns into an empty value.

#include "combo.h"
#include "setting_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

inline constexpr std::size_t MaxCandidateLength = 255;
// Larger files are refused rather than examined in part.
inline constexpr std::size_t MaxConfigurationFileSize = std::size_t{1024} * 1024;

// True when line begins with key, byte for byte.
bool KeyMatches(std::string_view key, std::string_view line);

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

// Keys of no setting are named up to this many, in the order the file first names them; the
// lines of further ones are only counted.
inline constexpr std::size_t MaxOtherKeywords = 10;

// Lines with one keyword, where it first stands and how many there are.
struct KeywordLines {
    std::string_view keyword;
    std::size_t offset = 0;
    std::size_t lines = 0;
};

// A line written like a setting's that the reader does not read: another letter case, blanks
// around its fields or no "$". keyword and value are as written, without the blanks.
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
// tabs) and a setting's line: one that, without its blanks and with a-z taken as A-Z, contains
// "PFLAC,S," directly followed by a setting's keyword. That is the reader's own prefix rule, so
// no spelling of a setting is ever kept beside the line the window writes for it.
bool IsKeptLine(std::string_view line);

// A line that a save keeps when asked (IsKeptLine).
struct KeptLine {
    std::string_view text; // without its line ending
    std::size_t offset = 0;
    bool named = false; // among the keys of no setting (otherKeywords, furtherOtherLines)
};

// What a load needs to know of content: each setting's value and what a save would not write
// back, from one walk over it.
struct ConfigurationScan {
    // Element i: the last candidate that begins with SettingTable[i].key, the one FindValue reads.
    std::array<std::optional<Candidate>, SettingTable.size()> last{};
    // Keywords that only begin with a setting's (BAUD2 for BAUD), each once; their lines match
    // that setting's key as well.
    std::vector<KeywordLines> longerKeywords;
    // Keywords of lines that begin with LinePrefix and name no setting: the first
    // MaxOtherKeywords of them, and the number of lines of the rest.
    std::vector<KeywordLines> otherKeywords;
    std::size_t furtherOtherLines = 0;
    std::array<KeyLines, SettingTable.size()> reads{}; // element i: SettingTable[i]'s
    std::vector<UnreadLine> unread;                    // in file order
    std::vector<HiddenLine> hidden;                    // in file order
    std::vector<KeptLine> kept;                        // in file order
};

// The load's walk over content, for the keys of SettingTable.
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
