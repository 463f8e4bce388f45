/*
 * Converts texts between UTF-8 and Windows-1252, turns UTF-16 files into UTF-8 and decides how a
 * file's texts are read. DecodeUtf8 is the shared validator for one sequence, and each caller
 * settles what an invalid one means: it stands for itself, ends the text, rules out UTF-8 or fails
 * the conversion. CodePointOf and ByteOf use one table in opposite directions, so a change to it
 * affects loading and saving alike. No state is kept between calls.
 */
#include "cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace varnix {

namespace {

// Code points of bytes 80 to 9F. The five bytes the code page leaves undefined keep their own
// C1 code point, so that every byte survives a round trip through the window.
constexpr std::array<char32_t, 32> HighControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? HighControlRange[byte - 0x80u] : char32_t{byte};
}

std::optional<unsigned char> ByteOf(char32_t cp) {
    // U+0080 to U+009F are left to the table, which holds only the five undefined bytes' code
    // points there. U+0081 gives byte 81, while U+0080 gives nothing, as byte 80 is the euro sign.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: its top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct Decoded {
    char32_t cp;
    std::size_t length; // 0 for an invalid sequence
};

// One UTF-8 sequence at the start of text; rejects overlong forms, surrogates and code points
// past U+10FFFF.
Decoded DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a check, so text must not be empty.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, minimum = 0x10000;
    } else {
        // A continuation byte (80 to BF) or F8 and above cannot begin a sequence.
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    // minimum catches overlong forms: C0 80 decodes to 0, which is below the 0x80 that two bytes
    // are for.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {0, 0};
    }
    return {cp, length};
}

} // namespace

CodePoint NextCodePoint(std::string_view utf8) {
    const Decoded d = DecodeUtf8(utf8);
    if (d.length == 0) {
        // A length of 1, not 0, lets a caller that steps by length get past the invalid byte.
        return {static_cast<unsigned char>(utf8.front()), 1};
    }
    return {d.cp, d.length};
}

std::string DecodeCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> Utf16Text(std::string_view content) {
    const bool little = content.starts_with("\xFF\xFE");
    if (!little && !content.starts_with("\xFE\xFF")) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(content[i]);
        const auto second = static_cast<unsigned char>(content[i + 1]);
        return little ? char32_t(first | (second << 8)) : char32_t((first << 8) | second);
    };
    constexpr char32_t Replacement = 0xFFFD;
    std::string text;
    std::size_t i = 2;
    // A unit needs two bytes, so i + 1 must still be inside; the loop begins at 2, after the mark.
    for (; i + 1 < content.size(); i += 2) {
        const char32_t u = unit(i);
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        if (high && i + 3 < content.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step below skips
            // the low half, which would otherwise be replaced as a lone surrogate.
            AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            AppendUtf8(text, high || low ? Replacement : u);
        }
    }
    if (i < content.size()) {
        AppendUtf8(text, Replacement); // an odd last byte
    }
    return text;
}

TextEncoding EncodingOf(std::string_view content) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < content.size();) {
        // Eight bytes of ASCII at a time: most files hold nothing else.
        std::uint64_t word = 0;
        if (i + sizeof word <= content.size() &&
            (std::memcpy(&word, content.data() + i, sizeof word), word & 0x8080808080808080u) ==
                0) {
            // memcpy reads the word at any alignment, and the mask tests each byte's top bit, so
            // the machine's byte order does not matter.
            i += sizeof word;
            continue;
        }
        if (static_cast<unsigned char>(content[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded d = DecodeUtf8(content.substr(i));
        if (d.length == 0) {
            // One invalid sequence decides for the whole content, whatever valid characters came
            // before it.
            return TextEncoding::Windows1252;
        }
        beyondAscii = beyondAscii || d.length > 1;
        i += d.length;
    }
    return beyondAscii ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    // Utf16 takes the UTF-8 path below, since such a file's text has already been converted.
    if (encoding == TextEncoding::Windows1252) {
        return DecodeCp1252(bytes);
    }
    std::size_t whole = 0;
    while (whole < bytes.size()) {
        const std::size_t length = DecodeUtf8(bytes.substr(whole)).length;
        if (length == 0) {
            // A text cut after the first byte of a two-byte character ends here, before that byte.
            break;
        }
        whole += length;
    }
    return std::string(bytes.substr(0, whole));
}

Result<std::string> EncodeCp1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeUtf8(utf8.substr(i));
        const std::optional<unsigned char> byte =
            d.length > 0 ? ByteOf(d.cp) : std::optional<unsigned char>();
        if (!byte) {
            // An invalid sequence has length 0, which would leave the error without a character;
            // its first byte is given instead.
            const std::size_t bad = d.length > 0 ? d.length : 1;
            return Error{.kind = ErrorKind::Unencodable,
                         .character = std::string(utf8.substr(i, bad))};
        }
        bytes += static_cast<char>(*byte);
        i += d.length;
    }
    return bytes;
}

} // namespace varnix
