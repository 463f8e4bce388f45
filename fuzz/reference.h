#pragma once

// Second implementations of the reader's rules, written apart from settings/ and in a different
// shape (split instead of count, digit counting instead of overflow checks), so that the fuzz
// targets can compare the library against them. Keep them plain: they are the oracle.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::fuzz {

// Stops the fuzzer with a readable reason; libFuzzer saves the input that led here.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant violated: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

// The fields of a line cut at every "," and CR.
inline std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find_first_of(",\r", begin);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(begin));
            return fields;
        }
        fields.push_back(line.substr(begin, end - begin));
        begin = end + 1;
    }
}

// Candidates run from a "$" to the next LF, at most 255 bytes; the byte that ends one (its LF or
// the byte past the cut) is never the start of the next. The last candidate with the key wins,
// and its value is the fourth field.
inline std::string ReferenceValue(std::string_view content, std::string_view key) {
    constexpr std::size_t longest = 255;
    std::string value;
    std::size_t start = content.find('$');
    while (start != std::string_view::npos) {
        const std::size_t lf = content.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? content.size() : lf;
        if (end - start > longest) {
            end = start + longest;
        }
        const std::string_view candidate = content.substr(start, end - start);
        if (candidate.substr(0, key.size()) == key) {
            const std::vector<std::string_view> fields = SplitFields(candidate);
            value = fields.size() > 3 ? std::string(fields[3]) : std::string();
        }
        if (end >= content.size()) {
            break;
        }
        start = content.find('$', end + 1);
    }
    return value;
}

inline bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline std::uint64_t DigitsValue(std::string_view digits, unsigned base) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        const unsigned d = c <= '9'   ? static_cast<unsigned>(c - '0')
                           : c >= 'a' ? static_cast<unsigned>(c - 'a' + 10)
                                      : static_cast<unsigned>(c - 'A' + 10);
        value = value * base + d;
    }
    return value;
}

// The integer notation: text up to the first zero byte; blanks (0x20); at most one sign; then
// "$", "x", "X", "0x" or "0X" and hexadecimal digits up to FFFFFFFF (two's complement from
// 80000000), or decimal digits within the signed 32-bit range; nothing after the digits.
inline std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(i);
    const bool minus = text.front() == '-';
    if (text.front() == '-' || text.front() == '+') {
        text.remove_prefix(1);
    }
    bool hex = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.substr(0, prefix.size()) == prefix) {
            hex = true;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (hex ? !IsHexDigit(c) : !(c >= '0' && c <= '9')) {
            return std::nullopt;
        }
    }
    // Leading zeros carry no value; what is left must fit before it is evaluated.
    const std::size_t first = text.find_first_not_of('0');
    const std::string_view significant =
        first == std::string_view::npos ? std::string_view() : text.substr(first);
    if (significant.size() > (hex ? 8u : 10u)) {
        return std::nullopt;
    }
    const std::uint64_t magnitude = DigitsValue(significant, hex ? 16 : 10);
    if (hex) {
        // Modular arithmetic: the minus sign negates the 32-bit pattern.
        const std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
        const std::uint32_t negated = minus ? ~pattern + 1u : pattern;
        return static_cast<std::int32_t>(negated);
    }
    const std::int64_t value =
        minus ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The bit test on the number as a signed value: bit 31 is never "greater than zero".
inline bool ReferenceFlag(std::string_view value, int bit) {
    const std::optional<std::int32_t> number = ReferenceInteger(value);
    if (!number || bit < 0 || bit > 30) {
        return false;
    }
    return ((static_cast<std::int64_t>(*number) >> bit) & 1) != 0;
}

} // namespace varnix::fuzz
