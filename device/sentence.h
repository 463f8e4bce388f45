#pragma once

// Sentences of the device's data port: "$", fields separated by ",", "*" and two hexadecimal
// digits of checksum (the XOR of every character between "$" and "*"), CR LF. Nothing here
// knows of a port: bytes go in, sentences come out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::device {

// The most characters a sentence holds between its "$" and its CR LF.
inline constexpr std::size_t MaxSentenceLength = 80;

// The XOR of the bytes of body (what stands between "$" and "*").
std::uint8_t Checksum(std::string_view body);

// "$" body "*hh" CR LF with body's checksum in upper-case hexadecimal; empty when the sentence
// would be longer than MaxSentenceLength, or body holds "$", "*", CR or LF.
std::optional<std::string> BuildSentence(std::string_view body);

enum class ChecksumState {
    Valid,   // "*" and two hexadecimal digits that match
    Missing, // no "*", or "*" without two digits after it
    Wrong,   // two digits that do not match, or anything else after "*"
};

struct Sentence {
    std::string body; // between "$" and "*" (or the line's end when there is no "*")
    ChecksumState checksum = ChecksumState::Missing;

    // The body's fields, split at ",".
    std::vector<std::string_view> Fields() const;
};

// Parses one line without its CR LF. Empty when it does not begin with "$" or is longer than
// MaxSentenceLength after it.
std::optional<Sentence> ParseSentence(std::string_view line);

// Cuts a byte stream into sentences. Bytes before a "$" (noise, or traffic at another rate) and
// lines longer than a sentence may be are dropped and counted, never kept without bound.
class SentenceReader {
public:
    // Appends bytes; the sentences whose line ended in them, in order.
    std::vector<Sentence> Feed(std::string_view bytes);
    // Bytes and lines dropped so far.
    std::size_t DroppedBytes() const { return dropped_; }
    // Forgets a partial line (after the port's rate changed).
    void Reset() {
        line_.clear();
        inLine_ = false;
    }

private:
    std::string line_;
    bool inLine_ = false;
    std::size_t dropped_ = 0;
};

} // namespace varnix::device
