/*
 * Reads the text of a value as a signed 32-bit integer and tests single bits of it. ConvertInteger
 * strips blanks, sign and base mark from the front in that order, then adds up digits under a
 * limit; FlagIsSet builds on it and takes text that is no number as a flag not set.
 */
#include "integer_notation.h"

namespace varnix {

namespace {

int DigitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::int32_t> ConvertInteger(std::string_view text) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        text = text.substr(0, zero);
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Hexadecimal spans the whole 32 bits (two's complement); decimal is a signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        // Checked after each digit, so magnitude is at most 0xFFFFFFFF before the next
        // multiplication and the 64-bit sum cannot wrap, however long the text.
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps, so the lowest value needs no special case: for "-2147483648", 0u -
    // 0x80000000 is 0x80000000 again.
    if (negative) {
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

bool FlagIsSet(std::string_view value, int bit) {
    if (bit < 0 || bit > 31) {
        return false;
    }
    const std::optional<std::int32_t> number = ConvertInteger(value);
    if (!number) {
        return false;
    }
    // Bit 31 alone is 0x80000000, negative once signed, so asking for it gives false even when it
    // is set.
    const std::uint32_t masked = static_cast<std::uint32_t>(*number) & (1u << bit);
    return static_cast<std::int32_t>(masked) > 0;
}

} // namespace varnix
