#pragma once

// The configuration file's reader as the device reads a value. It looks only at the text from a
// "$" on; the last candidate that begins with the key gives the value.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace varnix {

inline constexpr std::size_t MaxCandidateLength = 255;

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

// The keyword of a line that begins with LinePrefix: what follows it up to the next "," or CR.
std::string_view LineKeyword(std::string_view line);

// A candidate of the walk and where its "$" stands in the content.
struct Candidate {
    std::string_view text;
    std::size_t offset = 0;
    bool cut = false; // its line goes on past the 255 bytes (a CR that ends the line aside)
};

// The walk that every reading takes: each line of content (its bytes up to an LF) and, inside it,
// each candidate. A candidate runs from a "$" to the end of its line, at most 255 bytes; the byte
// after a cut is skipped, and a "$" inside a candidate starts none. onLine(line, offset) follows
// the line's candidates.
template <typename OnCandidate, typename OnLine>
void Walk(std::string_view content, OnCandidate&& onCandidate, OnLine&& onLine) {
    constexpr std::size_t NoPosition = std::string_view::npos;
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

} // namespace varnix
