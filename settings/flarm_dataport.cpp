#include "flarm_dataport.h"

#include "file_io.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Where "$" and LF stand among 64 bytes: bit j stands for byte j.
struct Marks {
    std::uint64_t dollars = 0;
    std::uint64_t lineEnds = 0;
};

Marks MarksOf(const char* bytes) {
    Marks marks;
#if defined(__SSE2__)
    const __m128i dollar = _mm_set1_epi8('$');
    const __m128i lineEnd = _mm_set1_epi8('\n');
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes) + part);
        const auto bits = [&](__m128i wanted) {
            const auto mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)));
            return std::uint64_t{mask} << (16 * part);
        };
        marks.dollars |= bits(dollar);
        marks.lineEnds |= bits(lineEnd);
    }
#else
    for (unsigned j = 0; j < 64; ++j) {
        marks.dollars |= std::uint64_t{bytes[j] == '$'} << j;
        marks.lineEnds |= std::uint64_t{bytes[j] == '\n'} << j;
    }
#endif
    return marks;
}

// The marks of the last, shorter block: bytes past the end count as neither.
Marks TailMarks(std::string_view content, std::size_t offset) {
    std::array<char, 64> padded{};
    content.copy(padded.data(), padded.size(), offset);
    return MarksOf(padded.data());
}

// The marks of the 64 bytes of content from offset on.
Marks MarksAt(std::string_view content, std::size_t offset) {
    if (offset + 64 <= content.size()) {
        return MarksOf(content.data() + offset);
    }
    return offset < content.size() ? TailMarks(content, offset) : Marks{};
}

// The keys a candidate may begin with, told by two table look-ups: its bytes at the last two
// places of the shortest key. Bit k stands for keys[k]; a key that passes is still compared.
class KeyFilter {
public:
    static constexpr std::size_t MaxKeys = 64;

    explicit KeyFilter(std::span<const std::string_view> keys) {
        shortest_ =
            std::ranges::min(keys, {}, [](std::string_view key) { return key.size(); }).size();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::uint64_t bit = std::uint64_t{1} << k;
            if (shortest_ < 2) {
                all_ |= bit;
            } else {
                first_[Index(keys[k][shortest_ - 2])] |= bit;
                second_[Index(keys[k][shortest_ - 1])] |= bit;
            }
        }
    }

    std::uint64_t KeysFor(std::string_view candidate) const {
        if (candidate.size() < shortest_) {
            return 0;
        }
        if (shortest_ < 2) {
            return all_;
        }
        return first_[Index(candidate[shortest_ - 2])] & second_[Index(candidate[shortest_ - 1])];
    }

private:
    static std::size_t Index(char c) { return static_cast<unsigned char>(c); }

    std::size_t shortest_ = 0;
    std::uint64_t all_ = 0;
    std::array<std::uint64_t, 256> first_{};
    std::array<std::uint64_t, 256> second_{};
};

// Calls visit(start, candidate) for each candidate of content in file order, start being the
// offset of its "$".
template <typename Visit> void WalkCandidates(std::string_view content, Visit&& visit) {
    // A large file holds tens of thousands of short candidates, so the walk reads the positions
    // of "$" and LF 64 bytes at a time and steps from mark to mark, rather than calling memchr
    // twice per candidate. It looks for a "$" from `from` on: a "$" inside a candidate starts
    // none of its own, and the byte that ends a candidate (its LF, or the one past a 255-byte
    // cut) is skipped.
    std::size_t from = 0;
    Marks block = MarksAt(content, 0);
    Marks following = MarksAt(content, 64);
    for (std::size_t base = 0; base < content.size(); base += 64) {
        // The bits of this block from byte place on.
        const auto onwards = [](std::size_t place) {
            return place < 64 ? ~std::uint64_t{0} << place : 0;
        };
        std::uint64_t dollars = block.dollars & onwards(from > base ? from - base : 0);
        while (dollars != 0) {
            const auto offset = static_cast<unsigned>(std::countr_zero(dollars));
            const std::size_t start = base + offset;
            // The line ends among the 64 bytes from the "$" on; a longer candidate is rare.
            const std::uint64_t ahead =
                (block.lineEnds >> offset) | (following.lineEnds << 1 << (63 - offset));
            std::size_t length = 0;
            if (ahead != 0) {
                length = static_cast<std::size_t>(std::countr_zero(ahead));
            } else {
                const std::string_view rest = content.substr(start, MaxCandidateLength);
                length = std::min(rest.find('\n'), rest.size());
            }
            const std::string_view candidate(content.data() + start, length);
            visit(start, candidate);
            from = start + length + 1;
            dollars &= onwards(from - base);
        }
        block = following;
        following = MarksAt(content, base + 128);
    }
}

// Counts lines by keyword, each keyword where it first appears. A large file may name one of a
// few keywords on each of tens of thousands of lines, so the look-up is a small open-addressing
// table over the keywords already found, which compares a short keyword by two words.
class KeywordCounter {
public:
    explicit KeywordCounter(std::vector<KeywordLines>& keywords) : keywords_(keywords) {}

    // keyword lies in line, which may hold bytes after it.
    void Count(std::string_view keyword, std::string_view line, std::size_t offset) {
        if (2 * (entries_.size() + 1) > slots_.size()) {
            Grow();
        }
        const Entry entry = EntryOf(keyword, line);
        std::size_t slot = entry.hash & (slots_.size() - 1);
        for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
            const std::size_t n = slots_[slot] - 1;
            if (entries_[n].Same(entry) &&
                (keyword.size() <= 16 || keywords_[n].keyword == keyword)) {
                ++keywords_[n].lines;
                return;
            }
        }
        keywords_.push_back({keyword, offset, 1});
        entries_.push_back(entry);
        slots_[slot] = entries_.size();
    }

private:
    // A keyword's first and last eight bytes and its length: the whole of one of up to 16 bytes.
    struct Entry {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::size_t size = 0;
        std::size_t hash = 0;

        bool Same(const Entry& other) const {
            return size == other.size && head == other.head && tail == other.tail;
        }
    };

    // Whole words are read where the bytes are there: a copy of fewer bytes into a word, read
    // back at once, stalls the read until the copy is done, on every line of a large file.
    static Entry EntryOf(std::string_view keyword, std::string_view line) {
        Entry e;
        e.size = keyword.size();
        const char* bytes = keyword.data();
        const auto after = static_cast<std::size_t>(line.data() + line.size() - bytes);
        if (e.size >= 8) {
            std::memcpy(&e.head, bytes, 8);
            std::memcpy(&e.tail, bytes + e.size - 8, 8);
        } else if (std::endian::native == std::endian::little && after >= 8) {
            std::memcpy(&e.head, bytes, 8);
            e.head &= e.size == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * e.size);
            e.tail = e.head;
        } else {
            std::memcpy(&e.head, bytes, e.size);
            e.tail = e.head;
        }
        const std::uint64_t hash = (e.head ^ std::rotl(e.tail, 29) ^ e.size) * 0x9E3779B97F4A7C15u;
        e.hash = static_cast<std::size_t>(hash ^ (hash >> 32));
        return e;
    }

    void Grow() {
        slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), 0);
        for (std::size_t n = 0; n < entries_.size(); ++n) {
            std::size_t slot = entries_[n].hash & (slots_.size() - 1);
            while (slots_[slot] != 0) {
                slot = (slot + 1) & (slots_.size() - 1);
            }
            slots_[slot] = n + 1;
        }
    }

    std::vector<KeywordLines>& keywords_;
    std::vector<Entry> entries_;     // beside keywords_, index for index
    std::vector<std::size_t> slots_; // 1 + the keyword's index; 0: empty
};

// Whether a candidate begins with LinePrefix, without a call for nine bytes.
bool BeginsWithLinePrefix(std::string_view candidate) {
    static_assert(LinePrefix.size() == 9);
    if (candidate.size() < 9) {
        return false;
    }
    std::uint64_t have = 0;
    std::uint64_t want = 0;
    std::memcpy(&have, candidate.data(), 8);
    std::memcpy(&want, LinePrefix.data(), 8);
    return have == want && candidate[8] == LinePrefix[8];
}

} // namespace

std::vector<std::string> FindValues(std::string_view content,
                                    std::span<const std::string_view> keys) {
    if (keys.size() > KeyFilter::MaxKeys) {
        std::vector<std::string> values = FindValues(content, keys.first(KeyFilter::MaxKeys));
        std::vector<std::string> rest = FindValues(content, keys.subspan(KeyFilter::MaxKeys));
        values.insert(values.end(), std::make_move_iterator(rest.begin()),
                      std::make_move_iterator(rest.end()));
        return values;
    }
    std::vector<std::string> values(keys.size());
    if (keys.empty()) {
        return values;
    }
    const KeyFilter filter(keys);
    // The last candidate that began with each key; a candidate is never empty. Values are taken
    // from these once, at the end.
    std::array<std::string_view, KeyFilter::MaxKeys> last{};

    WalkCandidates(content, [&](std::size_t, std::string_view candidate) {
        for (std::uint64_t bits = filter.KeysFor(candidate); bits != 0; bits &= bits - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(bits));
            if (KeyMatches(keys[k], candidate)) {
                last[k] = candidate;
            }
        }
    });

    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!last[k].empty()) {
            values[k] = ExtractValueField(last[k]);
        }
    }
    return values;
}

ConfigurationScan ScanConfiguration(std::string_view content,
                                    std::span<const std::string_view> keys) {
    ConfigurationScan scan;
    scan.last.resize(keys.size());
    std::optional<KeyFilter> filter;
    if (!keys.empty() && keys.size() <= KeyFilter::MaxKeys) {
        filter.emplace(keys);
    }
    KeywordCounter others(scan.otherKeywords);
    WalkCandidates(content, [&](std::size_t start, std::string_view candidate) {
        if (!BeginsWithLinePrefix(candidate)) {
            return; // no key matches it
        }
        const std::string_view keyword = LineKeyword(candidate);
        bool named = false; // the keyword is exactly one of the keys'
        const auto match = [&](std::size_t k) {
            if (KeyMatches(keys[k], candidate)) {
                scan.last[k] = Candidate{candidate, start};
                named = named || keyword.size() + LinePrefix.size() == keys[k].size();
            }
        };
        if (filter) {
            for (std::uint64_t bits = filter->KeysFor(candidate); bits != 0; bits &= bits - 1) {
                match(static_cast<std::size_t>(std::countr_zero(bits)));
            }
        } else {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                match(k);
            }
        }
        if (!named) {
            others.Count(keyword, candidate, start);
        }
    });
    return scan;
}

std::string_view LineKeyword(std::string_view line) {
    const std::string_view rest = line.substr(std::min(LinePrefix.size(), line.size()));
    // Keywords are short; find_first_of would search the set once per byte.
    const auto* end =
        std::find_if(rest.begin(), rest.end(), [](char c) { return c == ',' || c == '\r'; });
    return rest.substr(0, static_cast<std::size_t>(end - rest.begin()));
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
