#include "cp1252.h"

#include <gtest/gtest.h>

namespace varnix {
namespace {

TEST(Cp1252, EveryByteDecodesAndEncodesBackToItself) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const Result<std::string> back = EncodeCp1252(DecodeCp1252(byte));
        ASSERT_TRUE(back) << "byte " << b;
        EXPECT_EQ(back.value(), byte) << "byte " << b;
    }
}

TEST(Cp1252, DecodesToTheCodePageCharacters) {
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
        ASSERT_FALSE(r) << c.utf8;
        EXPECT_EQ(r.error().kind, ErrorKind::Unencodable);
        EXPECT_EQ(r.error().character, c.offending);
    }
}

} // namespace
} // namespace varnix
