/*
 * Builds, checks and cuts out checksummed text sentences. Outgoing bodies go through
 * BuildSentence, which frames them; incoming bytes go through SentenceReader::Feed, which collects
 * a line and hands it to ParseSentence. A sentence with a missing or wrong checksum is still
 * returned, marked as such, so the caller must look at its state. The reader keeps a partial line
 * between calls, so a sentence may arrive in pieces.
 */
#include "sentence.h"

namespace varnix::device {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

// An empty body gives 0. For "A," it is 0x41 ^ 0x2C = 0x6D, sent as "*6D".
std::uint8_t Checksum(std::string_view body) {
    std::uint8_t sum = 0;
    for (const char c : body) {
        sum ^= static_cast<std::uint8_t>(c);
    }
    return sum;
}

std::optional<std::string> BuildSentence(std::string_view body) {
    // The 3 stands for "*" and two digits, which count towards the limit: a body may have at most
    // 77 characters.
    if (body.size() + 3 > MaxSentenceLength || body.find_first_of("$*\r\n") != body.npos) {
        return std::nullopt;
    }
    const std::uint8_t sum = Checksum(body);
    std::string sentence;
    // Six more characters: "$", "*", two digits, CR and LF.
    sentence.reserve(body.size() + 6);
    sentence += '$';
    sentence += body;
    sentence += '*';
    sentence += HexDigits[sum >> 4];
    sentence += HexDigits[sum & 0xF];
    sentence += "\r\n";
    return sentence;
}

// The views point into body, so they hold only while this sentence lives unchanged. Empty fields
// are kept: "A,,B" gives three, and an empty body gives one empty field.
std::vector<std::string_view> Sentence::Fields() const {
    std::vector<std::string_view> fields;
    std::string_view rest = body;
    for (;;) {
        const std::size_t comma = rest.find(',');
        fields.push_back(rest.substr(0, comma));
        if (comma == rest.npos) {
            return fields;
        }
        rest.remove_prefix(comma + 1);
    }
}

std::optional<Sentence> ParseSentence(std::string_view line) {
    // The test for an empty line must come first, as size() - 1 would wrap round to a huge number.
    if (line.empty() || line.front() != '$' || line.size() - 1 > MaxSentenceLength) {
        return std::nullopt;
    }
    line.remove_prefix(1);
    Sentence sentence;
    const std::size_t star = line.find('*');
    sentence.body = std::string(line.substr(0, star));
    // Must return before star + 1 is used: npos + 1 is 0, and the whole line would be taken for
    // digits.
    if (star == line.npos) {
        sentence.checksum = ChecksumState::Missing;
        return sentence;
    }
    const std::string_view digits = line.substr(star + 1);
    if (digits.empty()) {
        // Only nothing at all after "*" counts as missing; a single digit falls through to Wrong.
        // Both digits are tested for -1 before the sum, or "1G" would give 16 - 1 = 15 and could
        // match a checksum of 0F.
        sentence.checksum = ChecksumState::Missing;
    } else if (digits.size() == 2 && HexValue(digits[0]) >= 0 && HexValue(digits[1]) >= 0 &&
               HexValue(digits[0]) * 16 + HexValue(digits[1]) == Checksum(sentence.body)) {
        sentence.checksum = ChecksumState::Valid;
    } else {
        sentence.checksum = ChecksumState::Wrong;
    }
    return sentence;
}

std::vector<Sentence> SentenceReader::Feed(std::string_view bytes) {
    std::vector<Sentence> sentences;
    for (const char c : bytes) {
        if (c == '$') {
            // A "$" inside a line starts a new one: the rest of the old was lost on the wire.
            dropped_ += line_.size();
            line_.assign(1, c);
            inLine_ = true;
        } else if (!inLine_) {
            ++dropped_;
        } else if (c == '\r' || c == '\n') {
            // Either CR or LF ends the line, and line_ holds neither.
            if (auto sentence = ParseSentence(line_)) {
                sentences.push_back(std::move(*sentence));
            } else {
                dropped_ += line_.size();
            }
            // line_ counts its "$", so it may reach 81 characters; one more that does not end the
            // line drops all 82, and the reader waits for the next "$".
            Reset();
        } else if (line_.size() > MaxSentenceLength) {
            dropped_ += line_.size() + 1;
            Reset();
        } else {
            line_ += c;
        }
    }
    return sentences;
}

} // namespace varnix::device
