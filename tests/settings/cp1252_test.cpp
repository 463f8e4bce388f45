/*
 * Checks the conversions between UTF-8 and Windows-1252, the guess at a file's encoding and the
 * reading of UTF-16. Most tests walk a table whose rows hold escaped input bytes and the expected
 * answer. Decoding hands back plain text, while encoding returns a Result that holds either the
 * bytes or the character it refused. The tests share no state, so a row can be added without
 * touching the others.
 */
#include "cp1252.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace varnix {
namespace {

TEST(Cp1252, EveryByteDecodesAndEncodesBackToItself) {
    for (int b = 0; b < 256; ++b) {
        // The count constructor gives a one-byte string even for 0, where a char pointer would
        // give an empty one.
        const std::string byte(1, static_cast<char>(b));
        const Result<std::string> back = EncodeCp1252(DecodeCp1252(byte));
        ASSERT_TRUE(back) << "byte " << b;
        EXPECT_EQ(back.value(), byte) << "byte " << b;
    }
}

TEST(Cp1252, DecodesToTheCodePageCharacters) {
    // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D decode to the control character of the same number, so
    // they too survive the round trip.
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"\x80", "\u20AC"}, {"\x81", "\u0081"}, {"\x8D", "\u008D"},           {"\x8F", "\u008F"},
        {"\x90", "\u0090"}, {"\x9D", "\u009D"}, {"\x9A", "\u0161"},           {"\x9F", "\u0178"},
        {"\xE9", "\u00E9"}, {"\xA0", "\u00A0"}, {"\x93\x94", "\u201C\u201D"}, {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCp1252(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Cp1252, RefusesWhatTheCodePageCannotHoldNamingTheCharacter) {
    const struct {
        const char* utf8;
        const char* offending;
    } cases[] = {
        {"check \u2713 mark", "\u2713"},
        {"Zürich \U0001F6E9", "\U0001F6E9"},
        {"Ł", "Ł"},
        {"bad \xC3 byte", "\xC3"}, // truncated sequence
        {"\xC0\xAF", "\xC0"},      // overlong form
        {"\xED\xA0\x80", "\xED"},  // surrogate
    };
    for (const auto& c : cases) {
        const Result<std::string> r = EncodeCp1252(c.utf8);
        // Stops the test here on success, because error() is read next and belongs to a failed
        // Result.
        ASSERT_FALSE(r) << c.utf8;
        EXPECT_EQ(r.error().kind, ErrorKind::Unencodable);
        EXPECT_EQ(r.error().character, c.offending);
    }
}

// A file is UTF-8 only when all of it is and something in it is more than ASCII.
TEST(EncodingOf, TakesValidUtf8WithAMultiByteSequenceForUtf8) {
    const struct {
        const char* what;
        std::string content;
        TextEncoding encoding;
    } cases[] = {
        {"two-byte character", "$PFLAC,S,PILOT,M\xc3\xbcller\r\n", TextEncoding::Utf8},
        {"four-byte character", "x \xf0\x9f\x9b\xa9", TextEncoding::Utf8},
        {"byte-order mark", "\xef\xbb\xbf$PFLAC,S,BAUD,2", TextEncoding::Utf8},
        {"ASCII only", "$PFLAC,S,PILOT,Muller\r\n", TextEncoding::Windows1252},
        {"empty", "", TextEncoding::Windows1252},
        {"Windows-1252", "$PFLAC,S,PILOT,M\xfcller\r\n", TextEncoding::Windows1252},
        {"UTF-8 and one stray byte", "M\xc3\xbcller \xfc", TextEncoding::Windows1252},
        {"truncated at the end", "M\xc3\xbcller \xc3", TextEncoding::Windows1252},
        {"overlong form", "\xc3\xbc \xc0\xaf", TextEncoding::Windows1252},
        {"surrogate", "\xc3\xbc \xed\xa0\x80", TextEncoding::Windows1252},
        {"past U+10FFFF", "\xc3\xbc \xf4\x90\x80\x80", TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodingOf(c.content), c.encoding) << c.what;
    }
}

TEST(DecodeText, ReadsUtf8AsItIsAndLeavesOutACharacterCutAtTheEnd) {
    EXPECT_EQ(DecodeText("M\xc3\xbcller", TextEncoding::Utf8), "M\u00fcller");
    EXPECT_EQ(DecodeText("ab\xc3", TextEncoding::Utf8), "ab");
    // E2 opens a three-byte character and 9C continues it, so both bytes go, not just the last.
    EXPECT_EQ(DecodeText("ab\xe2\x9c", TextEncoding::Utf8), "ab");
    EXPECT_EQ(DecodeText("", TextEncoding::Utf8), "");
    EXPECT_EQ(DecodeText("M\xc3\xbcller", TextEncoding::Windows1252), "M\u00c3\u00bcller");
}

TEST(Utf16Text, ReadsFilesThatBeginWithTheirByteOrderMark) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would end. The optional tells a
    // marked but empty file ("") from one without a UTF-16 mark (nullopt). In the surrogate pair,
    // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600.
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::string> text;
    } cases[] = {
        {"little-endian", "\xFF\xFE$\0\xFC\0\r\0\n\0"s, "$\u00FC\r\n"},
        {"big-endian", "\xFE\xFF\0$\0\xFC"s, "$\u00FC"},
        {"surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\U0001F600"},
        {"lone surrogate", "\xFF\xFE\x00\xDEx\0"s, "\uFFFDx"},
        {"odd last byte", "\xFF\xFEx\0y"s, "x\uFFFD"},
        {"only the mark", "\xFF\xFE"s, ""},
        {"no mark", "$\0P\0"s, std::nullopt},
        {"UTF-8 mark", "\xEF\xBB\xBFx"s, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Text(c.bytes), c.text) << c.what;
    }
}

} // namespace
} // namespace varnix
