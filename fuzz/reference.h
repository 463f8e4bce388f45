#pragma once

// Second implementations of the reader's rules, written apart from settings/ and in a different
// shape (split instead of count, digit counting instead of overflow checks), so that the fuzz
// targets can compare the library against them. Keep them plain: they are the oracle.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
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

// Whether bytes are UTF-8 with at least one sequence of two or more bytes, by the table of
// well-formed byte sequences (lead byte ranges and the range each allows for its second byte).
inline bool ReferenceIsMultiByteUtf8(std::string_view bytes) {
    bool multi = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        const unsigned lead = b(0);
        std::size_t n = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead <= 0x7F) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            n = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            n = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            n = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + n > bytes.size() || b(1) < low || b(1) > high) {
            return false;
        }
        for (std::size_t k = 2; k < n; ++k) {
            if (b(k) < 0x80 || b(k) > 0xBF) {
                return false;
            }
        }
        multi = true;
        i += n;
    }
    return multi;
}

// A line of the file as the findings see it: where it starts, and its candidates.
struct ReferenceLine {
    std::size_t start = 0;
    std::string_view text;               // without its LF
    std::vector<std::size_t> candidates; // offsets of their "$" in the content
};

// The lines of content, each with the candidates that ReferenceValue walks through.
inline std::vector<ReferenceLine> ReferenceLines(std::string_view content) {
    std::vector<ReferenceLine> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lf = content.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? content.size() : lf;
        lines.push_back({start, content.substr(start, end - start), {}});
        start = end + 1;
    }
    std::size_t dollar = content.find('$');
    std::size_t line = 0;
    while (dollar != std::string_view::npos) {
        while (lines[line].start + lines[line].text.size() < dollar) {
            ++line;
        }
        lines[line].candidates.push_back(dollar);
        const std::size_t lineEnd = lines[line].start + lines[line].text.size();
        const std::size_t end = std::min(lineEnd, dollar + 255);
        if (end >= content.size()) {
            break;
        }
        dollar = content.find('$', end + 1);
    }
    return lines;
}

inline std::string_view Trimmed(std::string_view text, bool& trimmed) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string_view inner =
        first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
    trimmed = trimmed || inner.size() != text.size();
    return inner;
}

inline std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

inline bool HasBlank(std::string_view text) {
    return text.find_first_of(" \t") != std::string_view::npos;
}

// A line without its blanks and in upper case, with the place in the line of each byte kept.
struct Squeezed {
    std::string text;
    std::vector<std::size_t> at;
};

inline Squeezed Squeeze(std::string_view line) {
    Squeezed squeezed;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ' ' && line[i] != '\t') {
            squeezed.text += Upper(line.substr(i, 1));
            squeezed.at.push_back(i);
        }
    }
    return squeezed;
}

// A line written as a configuration line when blanks anywhere, letter case and the "$" do not
// count: "PFLAC,S," in the squeezed line, and what the line holds there.
struct ReferenceLoose {
    std::string setting;    // the keyword of the setting whose keyword follows; empty: none
    std::size_t start = 0;  // in the line: its "$", else its "P"
    std::string keyword;    // as written, without blanks at its ends
    std::string value;      // the field after the keyword's comma, as written
    bool otherCase = false; // PFLAC, S or the keyword not all upper case
    bool lowerCase = false; // the keyword has no upper-case letter
    bool blanks = false;    // blanks from after the "$" (or from the "P") to the keyword's end
    bool noDollar = false;
};

// The first place that a setting's keyword follows, else the first place at all.
inline std::optional<ReferenceLoose> ReferenceLooseLine(std::string_view line,
                                                        const std::vector<std::string>& keywords) {
    const Squeezed squeezed = Squeeze(line);
    const std::string prefix = "PFLAC,S,";
    std::optional<ReferenceLoose> first;
    for (std::size_t pos = squeezed.text.find(prefix); pos != std::string::npos;
         pos = squeezed.text.find(prefix, pos + 1)) {
        ReferenceLoose loose;
        for (const std::string& k : keywords) {
            if (squeezed.text.compare(pos + prefix.size(), k.size(), k) == 0) {
                loose.setting = k;
                break;
            }
        }
        const std::size_t p = squeezed.at[pos];
        loose.noDollar = pos == 0 || squeezed.text[pos - 1] != '$';
        loose.start = loose.noDollar ? p : squeezed.at[pos - 1];
        // The keyword: from after the second comma to the next comma or CR.
        const std::size_t keywordStart = squeezed.at[pos + prefix.size() - 1] + 1;
        const std::vector<std::string_view> fields = SplitFields(line.substr(keywordStart));
        bool ignored = false;
        const std::string_view written = Trimmed(fields[0], ignored);
        loose.keyword = std::string(written);
        const std::size_t keywordEnd = keywordStart + fields[0].size();
        if (fields.size() > 1 && line[keywordEnd] == ',') {
            loose.value = std::string(fields[1]);
        }
        // Blanks are no letters, so the spelling may take them in.
        const std::string_view spelled = line.substr(p, keywordEnd - p);
        loose.otherCase = Upper(spelled) != spelled;
        loose.lowerCase = loose.otherCase && written.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
                                                 std::string_view::npos;
        const std::size_t from = loose.noDollar ? p : loose.start + 1;
        loose.blanks = HasBlank(line.substr(from, keywordEnd - from));
        if (!loose.setting.empty()) {
            return loose;
        }
        if (!first) {
            first = loose;
        }
    }
    return first;
}

struct ReferenceUnread {
    std::string keyword; // the setting's, upper case
    std::string value;
    std::size_t offset = 0;
    bool otherCase, lowerCase, blanks, noDollar;
};

// A setting's key at a "$" where no candidate begins.
struct ReferenceHidden {
    std::string keyword; // the setting's
    std::size_t offset = 0;
    bool afterCr = false;
};

struct ReferenceScan {
    std::vector<ReferenceUnread> unread;
    std::vector<ReferenceHidden> hidden;
    // Settings' keywords whose candidates hold more than one value, with their number of lines.
    std::map<std::string, std::size_t> duplicates;
    std::vector<std::pair<std::string, std::size_t>> others; // in order of first appearance
    std::vector<std::pair<std::string, std::size_t>> longer; // likewise
    std::size_t commentLines = 0;
    std::size_t otherTextLines = 0;
    // Where each line that is not blank begins, and whether a candidate of it is read.
    std::vector<std::pair<std::size_t, bool>> lines;
};

// What the load's findings rest on, for the setting keywords given (upper case, without the
// line's prefix): setting's lines that are not read, keywords of no setting, and keywords that
// only begin with a setting's; and each line's fate.
inline ReferenceScan ReferenceFindings(std::string_view content,
                                       const std::vector<std::string>& keywords) {
    const std::string prefix = "$PFLAC,S,";
    ReferenceScan scan;
    std::map<std::string, std::size_t> otherPlace;
    std::map<std::string, std::size_t> longerPlace;
    const auto count = [](std::vector<std::pair<std::string, std::size_t>>& list,
                          std::map<std::string, std::size_t>& place, const std::string& keyword) {
        if (place.count(keyword) == 0) {
            place[keyword] = list.size();
            list.push_back({keyword, 0});
        }
        ++list[place[keyword]].second;
    };
    std::map<std::string, std::vector<std::string>> values; // of each setting's candidates
    for (const ReferenceLine& line : ReferenceLines(content)) {
        // Every setting's key on the line, and whether a candidate begins there.
        for (std::size_t at = line.text.find(prefix); at != std::string_view::npos;
             at = line.text.find(prefix, at + 1)) {
            const bool candidate =
                std::count(line.candidates.begin(), line.candidates.end(), line.start + at) > 0;
            for (const std::string& k : keywords) {
                if (!candidate && line.text.substr(at, prefix.size() + k.size()) == prefix + k) {
                    scan.hidden.push_back(
                        {k, line.start + at,
                         line.text.substr(0, at).find('\r') != std::string_view::npos});
                }
            }
        }
        bool read = false;
        for (const std::size_t at : line.candidates) {
            const std::string_view candidate =
                content.substr(at, std::min<std::size_t>(255, line.start + line.text.size() - at));
            if (candidate.substr(0, prefix.size()) != prefix) {
                continue;
            }
            const std::vector<std::string_view> fields = SplitFields(candidate);
            const std::string keyword(fields.size() > 2 ? fields[2] : std::string_view());
            bool matched = false;
            bool exact = false;
            for (const std::string& k : keywords) {
                if (keyword.substr(0, k.size()) == k) {
                    matched = true;
                    exact = exact || keyword == k;
                    values[k].push_back(fields.size() > 3 ? std::string(fields[3]) : std::string());
                }
            }
            if (matched) {
                read = true;
                if (!exact) {
                    count(scan.longer, longerPlace, keyword);
                }
            }
        }
        std::string_view text = line.text;
        if (line.start + text.size() < content.size() && text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        const std::size_t first = text.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            scan.lines.push_back({line.start, read});
        }
        const std::optional<ReferenceLoose> loose = ReferenceLooseLine(line.text, keywords);
        if (loose && !loose->setting.empty()) {
            // Spelled exactly, and not read, it is hidden.
            if (!read && (loose->otherCase || loose->blanks || loose->noDollar)) {
                scan.unread.push_back({loose->setting, loose->value, line.start, loose->otherCase,
                                       loose->lowerCase, loose->blanks, loose->noDollar});
            }
        } else if (first != std::string_view::npos) {
            // Kept: a key where the reader would begin the line, a comment, or other text.
            const std::size_t begin = loose && !loose->noDollar ? text.find('$') : first;
            if (loose && !loose->keyword.empty() && loose->start == begin) {
                count(scan.others, otherPlace, loose->keyword);
            } else if (text.substr(first, 2) == "//") {
                ++scan.commentLines;
            } else {
                ++scan.otherTextLines;
            }
        }
    }
    for (const auto& [keyword, held] : values) {
        if (std::count(held.begin(), held.end(), held.front()) !=
            static_cast<std::ptrdiff_t>(held.size())) {
            scan.duplicates[keyword] = held.size();
        }
    }
    return scan;
}

// A file's text as UTF-8 when it begins with a UTF-16 byte-order mark, by way of its code points:
// pairs of surrogates joined, anything else that is no character (a lone surrogate, an odd
// last byte) U+FFFD.
inline std::optional<std::string> ReferenceUtf16(std::string_view content) {
    const std::string_view bom = content.substr(0, 2);
    if (bom != "\xFF\xFE" && bom != "\xFE\xFF") {
        return std::nullopt;
    }
    const bool big = bom == "\xFE\xFF";
    std::vector<std::uint32_t> units;
    for (std::size_t i = 2; i + 1 < content.size(); i += 2) {
        const std::uint32_t a = static_cast<unsigned char>(content[i]);
        const std::uint32_t b = static_cast<unsigned char>(content[i + 1]);
        units.push_back(big ? a * 256 + b : b * 256 + a);
    }
    std::vector<std::uint32_t> points;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const std::uint32_t u = units[k];
        if (u >= 0xD800 && u < 0xDC00 && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] < 0xE000) {
            points.push_back(0x10000 + (u - 0xD800) * 0x400 + (units[k + 1] - 0xDC00));
            ++k;
        } else {
            points.push_back(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
        }
    }
    if (content.size() % 2 == 1) {
        points.push_back(0xFFFD);
    }
    std::string text;
    for (const std::uint32_t p : points) {
        const int extra = p < 0x80 ? 0 : p < 0x800 ? 1 : p < 0x10000 ? 2 : 3;
        const unsigned lead[] = {0x00, 0xC0, 0xE0, 0xF0};
        text += static_cast<char>(lead[extra] | (p >> (6 * extra)));
        for (int k = extra - 1; k >= 0; --k) {
            text += static_cast<char>(0x80 | ((p >> (6 * k)) & 0x3F));
        }
    }
    return text;
}

// The lines that a save keeps when asked, by the rule written out once more: the file split at
// each LF, a CR right before it dropped; a line is dropped when, without spaces and tabs and in
// upper case, it is empty or holds "PFLAC,S," followed by one of the keywords.
inline std::vector<std::string> ReferenceKeptLines(std::string_view content,
                                                   const std::vector<std::string>& keywords) {
    std::vector<std::string> kept;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lf = content.find('\n', start);
        std::string_view line =
            content.substr(start, lf == std::string_view::npos ? lf : lf - start);
        start = lf == std::string_view::npos ? content.size() : lf + 1;
        if (lf != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::string squeezed;
        for (const char c : line) {
            if (c != ' ' && c != '\t') {
                squeezed += c;
            }
        }
        squeezed = Upper(squeezed);
        bool setting = false;
        for (const std::string& keyword : keywords) {
            setting = setting || squeezed.find("PFLAC,S," + keyword) != std::string::npos;
        }
        if (!squeezed.empty() && !setting) {
            kept.emplace_back(line);
        }
    }
    return kept;
}

} // namespace varnix::fuzz
