#pragma once

// The configuration file reader. It looks only at the text from a "$" on; the last line that
// begins with the key gives the value; every file error turns into an empty value.

#include "combo.h"
#include "setting_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

// FindValue for several keys in one walk over content: the result's element i answers keys[i].
std::vector<std::string> FindValues(std::string_view content,
                                    std::span<const std::string_view> keys);

// A candidate of the walk and where its "$" stands in the content.
struct Candidate {
    std::string_view text;
    std::size_t offset = 0;
};

// The candidates that begin with LinePrefix and name one keyword that is none of the keys'.
struct KeywordLines {
    std::string_view keyword;
    std::size_t offset = 0; // of the first of them
    std::size_t lines = 0;
};

// What a load needs to know of content besides the values, from the walk that finds them.
struct ConfigurationScan {
    // Element i: the last candidate that begins with keys[i], the one FindValues reads.
    std::vector<std::optional<Candidate>> last;
    // Each keyword once, in the order the file first names it. A keyword that only begins with a
    // key's (BAUD2 for BAUD) is here, and its lines match that key as well.
    std::vector<KeywordLines> otherKeywords;
};

// The walk that FindValues takes, for keys that each begin with LinePrefix.
ConfigurationScan ScanConfiguration(std::string_view content,
                                    std::span<const std::string_view> keys);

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
