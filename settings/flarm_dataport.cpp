#include "flarm_dataport.h"

#include "file_io.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace varnix {

bool KeyMatches(std::string_view key, std::string_view line) {
    return line.starts_with(key);
}

std::string ExtractValueField(std::string_view line) {
    std::string value;
    int separators = 0;
    for (const char c : line) {
        if (c == ',' || c == '\r') {
            ++separators;
        } else if (separators == 3) {
            value += c;
        }
    }
    return value;
}

std::vector<std::string> FindValues(std::string_view content,
                                    std::span<const std::string_view> keys) {
    std::vector<std::string> values(keys.size());
    // Between candidates only a "$" matters, so the walk jumps from one to the next. A "$"
    // inside a candidate starts none of its own; the byte that ends a candidate (its LF, or the
    // one past a 255-byte cut) is skipped.
    for (std::size_t i = content.find('$'); i < content.size(); i = content.find('$', i + 1)) {
        const std::string_view rest = content.substr(i, MaxCandidateLength);
        const std::string_view candidate = rest.substr(0, rest.find('\n'));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (KeyMatches(keys[k], candidate)) {
                values[k] = ExtractValueField(candidate);
            }
        }
        i += candidate.size();
    }
    return values;
}

ConfigurationScan ScanConfiguration(std::string_view content,
                                    std::span<const std::string_view> keys) {
    ConfigurationScan scan;
    scan.last.resize(keys.size());
    std::unordered_map<std::string_view, std::size_t> otherIndex;
    // The same walk as FindValues'.
    for (std::size_t i = content.find('$'); i < content.size(); i = content.find('$', i + 1)) {
        const std::string_view rest = content.substr(i, MaxCandidateLength);
        const std::string_view candidate = rest.substr(0, rest.find('\n'));
        i += candidate.size();
        if (!candidate.starts_with(LinePrefix)) {
            continue; // no key matches it
        }
        const std::string_view keyword = LineKeyword(candidate);
        bool named = false; // the keyword is exactly one of the keys'
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (KeyMatches(keys[k], candidate)) {
                scan.last[k] = Candidate{candidate, i - candidate.size()};
                named = named || keyword.size() + LinePrefix.size() == keys[k].size();
            }
        }
        if (!named) {
            const auto [at, added] = otherIndex.try_emplace(keyword, scan.otherKeywords.size());
            if (added) {
                scan.otherKeywords.push_back({keyword, i - candidate.size(), 0});
            }
            ++scan.otherKeywords[at->second].lines;
        }
    }
    return scan;
}

std::string_view LineKeyword(std::string_view line) {
    const std::string_view rest = line.substr(std::min(LinePrefix.size(), line.size()));
    return rest.substr(0, rest.find_first_of(",\r"));
}

std::string FindValue(std::string_view content, std::string_view key) {
    return std::move(FindValues(content, std::span(&key, 1)).front());
}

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
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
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
    const std::uint32_t masked = static_cast<std::uint32_t>(*number) & (1u << bit);
    return static_cast<std::int32_t>(masked) > 0;
}

std::string TFlarmDataPortFile::GetValue(const std::string& fileName, std::string_view key) const {
    const Result<std::string> file = ReadRegularFile(fileName, MaxConfigurationFileSize);
    return file ? FindValue(file.value(), key) : std::string();
}

bool TFlarmDataPortFile::GetFlag(const std::string& fileName, std::string_view key, int bit) const {
    return FlagIsSet(GetValue(fileName, key), bit);
}

void TFlarmDataPortFile::SelectComboFromFile(const std::string& fileName, std::string_view key,
                                             ChoiceList& list, ChoiceTable table) const {
    SelectComboValue(list, table, GetValue(fileName, key));
}

} // namespace varnix
