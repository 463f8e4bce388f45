/*
 * Checks how settings are read from lines of the form "$PFLAC,S,keyword,value", from helpers that
 * see one line up to queries on files. The expected answers follow one path: content is cut into
 * candidates that start at a "$", a candidate belongs to a key when it begins with that key, the
 * last such candidate counts, and its fourth field is the value. The value stays text until
 * ConvertInteger or FlagIsSet interprets it. The parameterised cases go through FindValue,
 * FindValues and ScanConfiguration, so these three must agree. The file tests expect an empty
 * value, not an error, when a file cannot be used.
 */
#include "flarm_dataport.h"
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

// The key is the first argument and the line the second. No separator has to follow the key, so a
// key also takes the lines of longer keywords that start with the same bytes.
TEST(KeyMatches, IsAByteForBytePrefixTest) {
    EXPECT_TRUE(KeyMatches("$PFLAC,S,BAUD", "$PFLAC,S,BAUD,2\r"));
    EXPECT_TRUE(KeyMatches("$PFLAC,S,BAUD", "$PFLAC,S,BAUD"));
    EXPECT_TRUE(KeyMatches("$PFLAC,S,BAUD", "$PFLAC,S,BAUD2,7")); // a longer keyword
    EXPECT_FALSE(KeyMatches("$PFLAC,S,BAUD", "$PFLAC,S,BAU"));    // shorter than the key
    EXPECT_FALSE(KeyMatches("$PFLAC,S,BAUD", "$pflac,s,baud,2"));
    // A leading blank fails here, yet an indented line in a file is still found, because the walk
    // hands over candidates that already start at the "$".
    EXPECT_FALSE(KeyMatches("$PFLAC,S,BAUD", " $PFLAC,S,BAUD,2"));
}

// Counting starts at the "$" field, so "$PFLAC,S\rBAUD,4" splits into "$PFLAC", "S", "BAUD" and
// "4". A line with fewer than four fields gives an empty value. Blanks and a "*3A" ending belong
// to the value, and whatever follows the next comma or CR is dropped.
TEST(ExtractValueField, IsTheFourthFieldSeparatedByCommaOrCr) {
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"$PFLAC,S,PILOT,Doe\r", "Doe"}, {"$PFLAC,S,PILOT,Doe,John\r", "Doe"},
        {"$PFLAC,S,PILOT,", ""},         {"$PFLAC,S,PILOT", ""},
        {"$PFLAC,S,ACFT,1*3A", "1*3A"},  {"$PFLAC,S\rBAUD,4", "4"}, // CR counts as a separator
        {"$PFLAC,S,ID,\r4B1A2C", ""},    {"$PFLAC,S,RANGE, 3000 ", " 3000 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractValueField(c.line), c.value) << c.line;
    }
}

struct FindCase {
    const char* what;
    // A std::string and not a char pointer, so that a case can hold a zero byte without being cut
    // there.
    std::string content;
    std::string_view key;
    // Empty both when no candidate matches and when the last match has no value, since FindValue
    // gives the same answer for the two.
    std::string value;
};

// Both TEST_P bodies below run for each FindCase, so a new case tests the single lookup, the
// lookup of several keys and the scan together.
class FindValueTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindValueTest, TakesTheLastCandidateThatBeginsWithTheKey) {
    EXPECT_EQ(FindValue(GetParam().content, GetParam().key), GetParam().value);
    // Asked together with other keys in one walk, the key gets the same answer.
    const std::string_view several[] = {keys::Pilot, GetParam().key, keys::Baud, keys::Range};
    // Answers come back in the order of the keys, and index 1 is the case's own key. In the Baud,
    // Pilot and Range cases that key stands in the list twice, so a duplicate must not take the
    // answer away from index 1.
    EXPECT_EQ(FindValues(GetParam().content, several)[1], GetParam().value);
}

// The load's scan walks as FindValues does: the candidate it keeps for a key holds the value.
TEST_P(FindValueTest, ScanKeepsTheCandidateThatGivesTheValue) {
    const std::string_view several[] = {keys::Pilot, GetParam().key, keys::Baud, keys::Range};
    const ConfigurationScan scan = ScanConfiguration(GetParam().content, several);
    // There is one slot for each key asked for, duplicates included; a slot without a candidate
    // stays empty.
    ASSERT_EQ(scan.last.size(), 4u);
    const std::optional<Candidate>& line = scan.last[1];
    // FindCase cannot express a missing candidate, so an empty slot is compared as an empty value.
    EXPECT_EQ(line ? ExtractValueField(line->text) : std::string(), GetParam().value);
    if (line) {
        // The offset counts from the start of the content to the "$", not to the start of the
        // line: with three blanks in front it is 3. The text must be the exact bytes found there,
        // even when the candidate was cut.
        EXPECT_EQ(GetParam().content.substr(line->offset, line->text.size()), line->text);
    }
}

// Has to be longer than a candidate can be: with the 15 bytes of "$PFLAC,S,PILOT," the line has
// 315 bytes, of which 255 are kept, leaving 240 for the value.
const std::string Long(300, 'a');

// A candidate runs from the first "$" to the LF or to the length limit, and a CR does not end it.
// So in "$PFLAC,S,BAUD,1\r$PFLAC,S,FREQ,2\r" the second "$" lies inside the first candidate: BAUD
// gives "1" and FREQ nothing. The padding places the "$" on purpose: 63 blanks put it at offset
// 63, the last byte of the first block, and 60 blanks let the key itself cross the block border.
INSTANTIATE_TEST_SUITE_P(
    Walk, FindValueTest,
    testing::Values(
        FindCase{"last line wins", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD,3\r\n", keys::Baud, "3"},
        FindCase{"later empty value replaces", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD,\r\n", keys::Baud,
                 ""},
        FindCase{"later bare key replaces", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD\r\n", keys::Baud, ""},
        FindCase{"lower case is no match", "$pflac,s,baud,1\r\n", keys::Baud, ""},
        FindCase{"blanks before the dollar", "   $PFLAC,S,RANGE,3000\r\n", keys::Range, "3000"},
        FindCase{"text before the dollar", "xx$PFLAC,S,RANGE,4000\r\n", keys::Range, "4000"},
        FindCase{"no final line end", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,LOGINT,8", keys::LogInt, "8"},
        FindCase{"LF only", "$PFLAC,S,BAUD,1\n$PFLAC,S,FREQ,2\n", keys::Freq, "2"},
        FindCase{"CR only runs lines together", "$PFLAC,S,BAUD,1\r$PFLAC,S,FREQ,2\r", keys::Freq,
                 ""},
        FindCase{"CR only first line still matches", "$PFLAC,S,BAUD,1\r$PFLAC,S,FREQ,2\r",
                 keys::Baud, "1"},
        FindCase{"checksum stays in the value", "$PFLAC,S,ACFT,1*3A\r\n", keys::Acft, "1*3A"},
        FindCase{"longer keyword is taken for the key", "$PFLAC,S,BAUD2,7\r\n", keys::Baud, "7"},
        FindCase{"dollar inside a value starts nothing", "$PFLAC,S,PILOT,x$PFLAC,S,BAUD,5\r\n",
                 keys::Baud, ""},
        FindCase{"empty content", "", keys::Baud, ""},
        FindCase{"comment and blank lines", "// c\r\n\r\n$PFLAC,S,NMEAOUT,3\r\n", keys::NmeaOut,
                 "3"},
        FindCase{"zero byte is an ordinary byte", "$PFLAC,S,PILOT,a\0b\r\n"s, keys::Pilot, "a\0b"s},
        // A 300-byte line: the candidate ends after 255 bytes and the byte after the cut is
        // skipped, so the "$" standing there starts no candidate.
        FindCase{"value cut with the candidate", "$PFLAC,S,PILOT," + Long + "\r\n", keys::Pilot,
                 Long.substr(0, 255 - 15)},
        FindCase{"byte after the cut is skipped",
                 "$PFLAC,S,PILOT," + std::string(240, 'a') + "$PFLAC,S,BAUD,5\r\n", keys::Baud, ""},
        FindCase{"dollar one past the skipped byte starts a candidate",
                 "$PFLAC,S,PILOT," + std::string(241, 'a') + "$PFLAC,S,BAUD,5\r\n", keys::Baud,
                 "5"},
        // The walk reads the content in blocks of 64 bytes: lines across and past them.
        FindCase{"line across two blocks", std::string(60, ' ') + "$PFLAC,S,BAUD,5\r\n", keys::Baud,
                 "5"},
        FindCase{"dollar as the last byte of a block", std::string(63, ' ') + "$PFLAC,S,BAUD,6",
                 keys::Baud, "6"},
        FindCase{"line longer than a block", "$PFLAC,S,PILOT," + std::string(100, 'b') + "\r\n",
                 keys::Pilot, std::string(100, 'b')},
        FindCase{"line after a line longer than a block",
                 "$PFLAC,S,PILOT," + std::string(100, 'b') + "\r\n$PFLAC,S,BAUD,5\r\n", keys::Baud,
                 "5"},
        FindCase{"dollar in the second block of a line starts nothing",
                 "$PFLAC,S,PILOT," + std::string(80, 'b') + "$PFLAC,S,BAUD,5\r\n", keys::Baud, ""},
        FindCase{"line after a cut line", "$PFLAC,S,PILOT," + Long + "\n$PFLAC,S,BAUD,7\r\n",
                 keys::Baud, "7"}),
    test::CaseName());

// Keywords of no key, each once where it first appears and with its number of lines: many of
// them, in turns, and long ones that differ only in the middle.
TEST(ScanConfiguration, CountsTheLinesOfEachOtherKeyword) {
    std::vector<std::string> keywords;
    for (int i = 0; i < 60; ++i) {
        // K1 is also the beginning of K10 to K19. Keywords are therefore counted by their whole
        // text, unlike keys, which match as prefixes.
        keywords.push_back("K" + std::to_string(i));
    }
    // FIRST and THIRD give keywords of the same length, 28 bytes, with the same beginning and end,
    // so neither the length nor the outer bytes can tell them apart.
    keywords.push_back("TASKPOINT_FIRST_OF_MANY_LEGS");
    keywords.push_back("TASKPOINT_SECOND_OF_MANY_LEGS");
    keywords.push_back("TASKPOINT_THIRD_OF_MANY_LEGS");
    std::string content;
    // Round 0 writes all the keywords once, which fixes the order of first appearance that the
    // checks below rely on. Round 1 repeats those with k % 3 of 1 or 2, and round 2 those with 2.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            if (k % 3 >= static_cast<std::size_t>(round)) { // keyword k has k % 3 + 1 lines
                content += "$PFLAC,S," + keywords[k] + ",x\r\n$PFLAC,S,BAUD,2\r\n";
            }
        }
    }
    const std::string_view keys[] = {keys::Baud};
    const ConfigurationScan scan = ScanConfiguration(content, keys);
    // The BAUD lines in between belong to a key that was asked for, so they must not add an entry
    // here.
    ASSERT_EQ(scan.otherKeywords.size(), keywords.size());
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        const KeywordLines& found = scan.otherKeywords[k];
        EXPECT_EQ(found.keyword, keywords[k]);
        EXPECT_EQ(found.lines, k % 3 + 1) << keywords[k];
        // The 9 is the length of "$PFLAC,S,", which stands before the keyword; the offset points
        // to the "$".
        EXPECT_EQ(content.substr(found.offset, 9 + found.keyword.size()),
                  "$PFLAC,S," + keywords[k]);
    }
}

TEST(FindValues, AnswersAnyNumberOfKeysOfAnyLength) {
    // More keys than one walk tells apart, and keys too short to be told apart at all.
    std::vector<std::string> names;
    std::string content;
    for (int i = 10; i < 90; ++i) {
        // Two-digit numbers keep the names equally long, so none of them is a prefix of another
        // and each key has exactly one matching line.
        names.push_back("$PFLAC,S,K" + std::to_string(i));
        content += names.back() + ",v" + std::to_string(i) + "\r\n";
    }
    names.emplace_back("$");
    names.emplace_back("");
    // The views point into the strings of names, so names must be complete before this line:
    // growing the vector later could move the strings and leave the views dangling.
    const std::vector<std::string_view> keys(names.begin(), names.end());
    const std::vector<std::string> values = FindValues(content, keys);
    ASSERT_EQ(values.size(), keys.size());
    // Leaves out the last two keys, "$" and the empty one. Numbering began at 10, so key 0 is K10
    // with the value "v10".
    for (std::size_t k = 0; k + 2 < keys.size(); ++k) {
        EXPECT_EQ(values[k], "v" + std::to_string(k + 10)) << keys[k];
    }
    EXPECT_EQ(values[values.size() - 2], "v89"); // every candidate begins with these two
    EXPECT_EQ(values.back(), "v89");
    EXPECT_TRUE(FindValues(content, {}).empty());
}

TEST(ConvertInteger, FollowsTheNotationRules) {
    const struct {
        // A std::string keeps the bytes after a zero byte, which the cases written with the s
        // suffix need.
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
    // Decimal text must fit a signed 32-bit number, while hexadecimal text may fill all 32 bits
    // and is taken as a bit pattern: "$FFFFFFFF" is -1, and "-$FFFFFFFF" negates that to 1.
    // Conversion ends at a zero byte, so "5\0junk" is 5 but "\0 2" has no digits at all.
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertInteger(c.text), c.number) << '"' << c.text << '"';
    }
}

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
    // Bit 1 has the mask 2. Decimal 10 is binary 1010 and has it, 4 is 100 and has not, and -3
    // ends in 01 in two's complement, so it is false. Text that does not convert counts as false.
    for (const auto& c : cases) {
        EXPECT_EQ(FlagIsSet(c.value, 1), c.set) << '"' << c.value << '"';
    }
}

TEST(FlagIsSet, SignBitTestsFalseAndOutOfRangeBitsAreFalse) {
    EXPECT_FALSE(FlagIsSet("-1", 31)); // the masked value is negative
    EXPECT_TRUE(FlagIsSet("-1", 30));
    EXPECT_TRUE(FlagIsSet("1", 0));
    EXPECT_FALSE(FlagIsSet("-1", 32));
    EXPECT_FALSE(FlagIsSet("-1", -1));
}

// GoogleTest builds a new fixture object for each test, so files and reader state do not carry
// over from one test to the next.
class ReaderFiles : public testing::Test {
protected:
    test::TempDir dir;
    TFlarmDataPortFile reader;
};

TEST_F(ReaderFiles, AnswersEachQueryFromTheFile) {
    const std::string file =
        dir.Write("flarmcfg.txt", "$PFLAC,S,BAUD,5\r\n$PFLAC,S,CFLAGS,-1\r\n$PFLAC,S,ACFT,15\r\n");
    EXPECT_EQ(reader.GetValue(file, keys::Baud), "5");
    EXPECT_TRUE(reader.GetFlag(file, keys::CFlags, 1));
    // 5 is binary 101, so bit 1 is clear although the key has a value.
    EXPECT_FALSE(reader.GetFlag(file, keys::Baud, 1));
    MemoryChoiceList list;
    FillComboBox(list, AircraftTypeItems);
    reader.SelectComboFromFile(file, keys::Acft, list, AircraftTypeItems);
    EXPECT_EQ(list.Text(list.SelectedIndex()), "Static");
    // The file has no RANGE line. Asked after "Static" was selected, this shows that a missing
    // value moves the selection to "Glider" and does not leave the old one standing.
    reader.SelectComboFromFile(file, keys::Range, list, AircraftTypeItems);
    EXPECT_EQ(list.Text(list.SelectedIndex()), "Glider");
}

TEST_F(ReaderFiles, ExaminesFilesUpToOneMebibyteWhole) {
    // The line sits past the 64 KiB that a single read would have seen.
    for (const std::size_t size : {std::size_t{65534}, std::size_t{65535}, std::size_t{1} << 20}) {
        const std::string line = "$PFLAC,S,BAUD,4\r\n";
        // The blanks bring the file to exactly the wanted size, with the 17-byte line at its very
        // end, so the value is found only if the file is read to its last byte. One mebibyte
        // itself is still accepted.
        const std::string file = dir.Write("big.txt", std::string(size - line.size(), ' ') + line);
        EXPECT_EQ(reader.GetValue(file, keys::Baud), "4") << size;
    }
}

TEST_F(ReaderFiles, UnreadableFilesGiveEmptyValues) {
    // 17 bytes of line and 1048560 blanks make 1048577, one byte over the limit. The line stands
    // at the front, so reading just the first part would find "4"; the empty answer shows that the
    // file is refused as a whole.
    const std::string tooBig =
        dir.Write("big.txt", "$PFLAC,S,BAUD,4\r\n" + std::string((1u << 20) - 16, ' '));
    // A missing file, a directory, a file over the limit, a device that never reaches its end and
    // an empty name must all end in the same empty answer.
    for (const std::string& file : {dir / "missing.txt", dir.path().string(), tooBig,
                                    std::string("/dev/zero"), std::string()}) {
        EXPECT_EQ(reader.GetValue(file, keys::Baud), "") << file;
        EXPECT_FALSE(reader.GetFlag(file, keys::Baud, 1)) << file;
    }
}

} // namespace
} // namespace varnix
