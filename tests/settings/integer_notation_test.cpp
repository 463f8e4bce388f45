/*
 * Checks how setting text becomes a signed 32-bit number and how a single bit of such a number is
 * tested. FlagIsSet takes the text itself, and text that ConvertInteger refuses tests as false.
 * The same tables stand in flarm_dataport_test.cpp, so a change to the notation has to be made in
 * both places.
 */
#include "integer_notation.h"
#include "test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {
namespace {

using namespace std::string_literals;

// Blanks may lead but not follow, and a tab is refused on either side. One sign may come before
// the hexadecimal prefix, not after it: "-$2" is -2, "$-5" is nothing.
TEST(ConvertInteger, FollowsTheNotationRules) {
    const struct {
        std::string text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"0", 0},
        {"2", 2},
        {"0002", 2},
        {"+7", 7},
        {"-7", -7},
        {"   12", 12},
        {"$A", 10},
        {"$a", 10},
        {"xA", 10},
        {"XA", 10},
        {"0xA", 10},
        {"0XA", 10},
        {"0x02", 2},
        {"-$2", -2},
        {"+0x10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$000000000001", 1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", INT32_MIN},
        {"5\0junk"s, 5},
        {"2147483648", std::nullopt},
        {"+2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\0 2"s, std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"2 ", std::nullopt},
        {"2\t", std::nullopt},
        {"\t2", std::nullopt},
        {"- 2", std::nullopt},
        {"+-2", std::nullopt},
        {"--2", std::nullopt},
        {"1e3", std::nullopt},
        {"$G", std::nullopt},
        {"12a", std::nullopt},
        {"0b1", std::nullopt},
        {"00x5", std::nullopt},
        {"$-5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertInteger(c.text), c.number) << '"' << c.text << '"';
    }
}

// The value is read as a number first, so "10" is ten, binary 1010, with bit 1 set.
TEST(FlagIsSet, CompetitionModeIsBitOneOfTheCflagsValue) {
    const struct {
        const char* value;
        bool set;
    } cases[] = {
        {"0x02", true}, {"2", true},    {"3", true},   {"10", true},        {"$2", true},
        {"0xA", true},  {"xA", true},   {"-1", true},  {"-2", true},        {"0", false},
        {"1", false},   {"4", false},   {"-3", false}, {"$4", false},       {"", false},
        {"2 ", false},  {"two", false}, {"0x", false}, {"$FFFFFFFF", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlagIsSet(c.value, 1), c.set) << '"' << c.value << '"';
    }
}

// With bit 31 the mask leaves INT32_MIN, which is not above zero; bit 30 leaves 1073741824.
// Shifting a 32-bit value by 32 or -1 is undefined in C++, so those positions need an answer of
// their own.
TEST(FlagIsSet, SignBitTestsFalseAndOutOfRangeBitsAreFalse) {
    EXPECT_FALSE(FlagIsSet("-1", 31)); // the masked value is negative
    EXPECT_TRUE(FlagIsSet("-1", 30));
    EXPECT_TRUE(FlagIsSet("1", 0));
    EXPECT_FALSE(FlagIsSet("-1", 32));
    EXPECT_FALSE(FlagIsSet("-1", -1));
}
} // namespace
} // namespace varnix
