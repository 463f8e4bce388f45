#pragma once

// The load's one walk over a file: each setting's value as the reader reads it, and every other
// line classified once (ClassifyLine) as named, kept or blank.

#include "kept_lines.h"
#include "line_kind.h"
#include "setting_table.h"
#include "value_reader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace varnix {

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

// A setting's line (LineKind::Setting) that the reader does not read: another letter case,
// blanks or no "$". keyword and value are as written.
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
    // Keywords of the kept lines of LineKind::Sentence: the first MaxOtherKeywords of them, and
    // the number of lines of the rest.
    std::vector<KeywordLines> otherKeywords;
    std::size_t furtherOtherLines = 0;
    std::array<KeyLines, SettingTable.size()> reads{}; // element i: SettingTable[i]'s
    std::vector<UnreadLine> unread;                    // in file order
    std::vector<HiddenLine> hidden;                    // in file order
    // The lines that a save keeps when asked (IsKept), in file order, without their endings;
    // and of them those that no key names: comments and other text.
    TextLines kept;
    LineCount commentLines;
    LineCount otherTextLines;
};

// The load's walk over content, for the keys of SettingTable. Every line that is not blank is
// read (a candidate of it begins with a setting's key), named (unread or hidden), or kept.
ConfigurationScan ScanConfiguration(std::string_view content);

} // namespace varnix
