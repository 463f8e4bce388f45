/*
 * Checks how configuration text is searched for setting lines, from a single field up to a whole
 * file. A candidate starts at the first "$" of a line and holds at most 255 bytes; for each
 * setting the last candidate that begins with its key counts. One table of cases runs through both
 * FindValue and ScanConfiguration, so that the two cannot drift apart. The remaining tests cover
 * what the scan reports besides values: keywords of no setting, lines that look like a setting's
 * but are not read, and candidates cut short. The last test loads real files to show that nothing
 * at their end is lost.
 */
#include "commands.h"
#include "configuration_scan.h"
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

// Only the position counts, not the text of the first three fields. In "$PFLAC,S,ID,\r4B1A2C" the
// fourth field lies between the last comma and the CR, so it is empty and what follows is a fifth
// field. Blanks and a checksum stay in the value.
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

// The key is the whole beginning of a line, as "$PFLAC,S,BAUD", not the keyword alone. Content and
// value are std::string because one case holds a zero byte, at which a C string would end.
struct FindCase {
    const char* what;
    std::string content;
    std::string_view key;
    std::string value;
};

class FindValueTest : public testing::TestWithParam<FindCase> {};

// The row of the setting table whose key key is.
std::size_t RowIndex(std::string_view key) {
    // The index found here also selects the entry in the scan's last, which has one for each row
    // of the table. An unknown key gives the table's size, which is past the end, so a caller that
    // doesn't check the result must pass a key the table has.
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        if (SettingTable[i].key == key) {
            return i;
        }
    }
    return SettingTable.size();
}

TEST_P(FindValueTest, TakesTheLastCandidateThatBeginsWithTheKey) {
    EXPECT_EQ(FindValue(GetParam().content, GetParam().key), GetParam().value);
}

// The load's scan walks as FindValue does: the candidate it keeps for a key holds the value.
TEST_P(FindValueTest, ScanKeepsTheCandidateThatGivesTheValue) {
    const std::size_t row = RowIndex(GetParam().key);
    ASSERT_LT(row, SettingTable.size());
    const ConfigurationScan scan = ScanConfiguration(GetParam().content);
    const std::optional<ReadCandidate>& line = scan.last[row];
    // A setting without a candidate counts as an empty value here, just as FindValue returns an
    // empty string for a key it doesn't find.
    EXPECT_EQ(line ? ExtractValueField(line->text) : std::string(), GetParam().value);
    if (line) {
        // The offset counts from the start of the content, not of the line: with blanks before the
        // "$" it must point at the "$" itself.
        EXPECT_EQ(GetParam().content.substr(line->offset, line->text.size()), line->text);
    }
}

// Longer than a candidate can be, so a line holding it is cut.
const std::string Long(300, 'a');

// "$PFLAC,S,PILOT," is 15 bytes, so 240 more fill the 255 of a candidate. A "$" right after them,
// at offset 255, is the skipped byte and starts nothing; after 241 it stands at offset 256 and
// starts a candidate. For the blocks, 60 blanks leave "$PFL" in the first 64 bytes and the rest in
// the second, while 63 blanks make the "$" the last byte of the first. After 80 filler bytes the
// second "$" is at offset 95, in another block but still inside the first candidate.
INSTANTIATE_TEST_SUITE_P(
    Walk, FindValueTest,
    testing::Values(
        FindCase{"last line wins", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD,3\r\n", "$PFLAC,S,BAUD", "3"},
        FindCase{"later empty value replaces", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD,\r\n",
                 "$PFLAC,S,BAUD", ""},
        FindCase{"later bare key replaces", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD\r\n", "$PFLAC,S,BAUD",
                 ""},
        FindCase{"lower case is no match", "$pflac,s,baud,1\r\n", "$PFLAC,S,BAUD", ""},
        FindCase{"blanks before the dollar", "   $PFLAC,S,RANGE,3000\r\n", "$PFLAC,S,RANGE",
                 "3000"},
        FindCase{"text before the dollar", "xx$PFLAC,S,RANGE,4000\r\n", "$PFLAC,S,RANGE", "4000"},
        FindCase{"no final line end", "$PFLAC,S,BAUD,1\r\n$PFLAC,S,LOGINT,8", "$PFLAC,S,LOGINT",
                 "8"},
        FindCase{"LF only", "$PFLAC,S,BAUD,1\n$PFLAC,S,FREQ,2\n", "$PFLAC,S,FREQ", "2"},
        FindCase{"CR only runs lines together", "$PFLAC,S,BAUD,1\r$PFLAC,S,FREQ,2\r",
                 "$PFLAC,S,FREQ", ""},
        FindCase{"CR only first line still matches", "$PFLAC,S,BAUD,1\r$PFLAC,S,FREQ,2\r",
                 "$PFLAC,S,BAUD", "1"},
        FindCase{"checksum stays in the value", "$PFLAC,S,ACFT,1*3A\r\n", "$PFLAC,S,ACFT", "1*3A"},
        FindCase{"longer keyword is taken for the key", "$PFLAC,S,BAUD2,7\r\n", "$PFLAC,S,BAUD",
                 "7"},
        FindCase{"dollar inside a value starts nothing", "$PFLAC,S,PILOT,x$PFLAC,S,BAUD,5\r\n",
                 "$PFLAC,S,BAUD", ""},
        FindCase{"empty content", "", "$PFLAC,S,BAUD", ""},
        FindCase{"comment and blank lines", "// c\r\n\r\n$PFLAC,S,NMEAOUT,3\r\n",
                 "$PFLAC,S,NMEAOUT", "3"},
        FindCase{"zero byte is an ordinary byte", "$PFLAC,S,PILOT,a\0b\r\n"s, "$PFLAC,S,PILOT",
                 "a\0b"s},
        // A 300-byte line: the candidate ends after 255 bytes and the byte after the cut is
        // skipped, so the "$" standing there starts no candidate.
        FindCase{"value cut with the candidate", "$PFLAC,S,PILOT," + Long + "\r\n",
                 "$PFLAC,S,PILOT", Long.substr(0, 255 - 15)},
        FindCase{"byte after the cut is skipped",
                 "$PFLAC,S,PILOT," + std::string(240, 'a') + "$PFLAC,S,BAUD,5\r\n", "$PFLAC,S,BAUD",
                 ""},
        FindCase{"dollar one past the skipped byte starts a candidate",
                 "$PFLAC,S,PILOT," + std::string(241, 'a') + "$PFLAC,S,BAUD,5\r\n", "$PFLAC,S,BAUD",
                 "5"},
        // The walk reads the content in blocks of 64 bytes: lines across and past them.
        FindCase{"line across two blocks", std::string(60, ' ') + "$PFLAC,S,BAUD,5\r\n",
                 "$PFLAC,S,BAUD", "5"},
        FindCase{"dollar as the last byte of a block", std::string(63, ' ') + "$PFLAC,S,BAUD,6",
                 "$PFLAC,S,BAUD", "6"},
        FindCase{"line longer than a block", "$PFLAC,S,PILOT," + std::string(100, 'b') + "\r\n",
                 "$PFLAC,S,PILOT", std::string(100, 'b')},
        FindCase{"line after a line longer than a block",
                 "$PFLAC,S,PILOT," + std::string(100, 'b') + "\r\n$PFLAC,S,BAUD,5\r\n",
                 "$PFLAC,S,BAUD", "5"},
        FindCase{"dollar in the second block of a line starts nothing",
                 "$PFLAC,S,PILOT," + std::string(80, 'b') + "$PFLAC,S,BAUD,5\r\n", "$PFLAC,S,BAUD",
                 ""},
        FindCase{"line after a cut line", "$PFLAC,S,PILOT," + Long + "\n$PFLAC,S,BAUD,7\r\n",
                 "$PFLAC,S,BAUD", "7"}),
    test::CaseName());

// Keys too short to tell candidates apart: every candidate begins with them.
TEST(FindValue, ShortKeysMatchEveryCandidate) {
    EXPECT_EQ(FindValue("$PFLAC,S,BAUD,1\r\n$PFLAC,S,FREQ,2\r\n", "$"), "2");
    // Even the empty key matches candidates only: "x" and "no candidate" have no "$", so the last
    // match is "$A,B,C,3".
    EXPECT_EQ(FindValue("$PFLAC,S,BAUD,1\r\nx\r\n$A,B,C,3\r\nno candidate\r\n", ""), "3");
}

// Keywords of no setting, each once where it first appears and with its number of lines, as far
// as a load names them; and keywords that only begin with a setting's, every one of them.
TEST(ScanConfiguration, CountsTheLinesOfEachOtherKeyword) {
    // Three keywords more than a load names, so the last three may show up in the count of further
    // lines only. The long name below is one of these three.
    std::vector<std::string> others;
    for (std::size_t i = 0; i < MaxOtherKeywords + 3; ++i) {
        others.push_back("K" + std::to_string(i));
    }
    others.back() = "TASKPOINT_OF_MANY_LEGS";
    // These begin with BAUD and so are read as that setting; the scan must list them apart from
    // the other keywords and not let them use up places there.
    std::vector<std::string> longer;
    for (int i = 0; i < 40; ++i) {
        longer.push_back("BAUD" + std::to_string(i));
    }
    std::string content;
    for (int round = 0; round < 3; ++round) {
        // Round 0 writes every keyword, round 1 those with k % 3 of 1 or 2, round 2 those with 2.
        // As round 0 writes them all in order, the order of first appearance is that of k. The
        // BAUD line after each is a setting's own and must turn up in neither list.
        for (std::size_t k = 0; k < others.size(); ++k) {
            if (k % 3 >= static_cast<std::size_t>(round)) { // keyword k has k % 3 + 1 lines
                content += "$PFLAC,S," + others[k] + ",x\r\n$PFLAC,S,BAUD,2\r\n";
            }
        }
        // Round 0 writes keyword 0, round 1 keywords 0 to 10 and round 2 keywords 0 to 20; those
        // from 21 on are not written.
        for (std::size_t k = 0; k <= static_cast<std::size_t>(round) * 10; ++k) {
            content += "$PFLAC,S," + longer[k] + ",3\r\n"; // keyword k has 3 - k / 10 lines
        }
    }
    const ConfigurationScan scan = ScanConfiguration(content);
    ASSERT_EQ(scan.otherKeywords.size(), MaxOtherKeywords);
    std::size_t further = 0;
    for (std::size_t k = 0; k < others.size(); ++k) {
        if (k >= MaxOtherKeywords) {
            // Three keywords in a row have 1, 2 and 3 lines in some order, so this comes to 6
            // whatever the limit is.
            further += k % 3 + 1;
            continue;
        }
        const KeywordLines& found = scan.otherKeywords[k];
        EXPECT_EQ(found.keyword, others[k]);
        EXPECT_EQ(found.lines, k % 3 + 1) << others[k];
        // The 9 bytes are "$PFLAC,S,": the offset is that of the "$", not of the keyword.
        EXPECT_EQ(content.substr(found.offset, 9 + found.keyword.size()), "$PFLAC,S," + others[k]);
    }
    EXPECT_EQ(scan.furtherOtherLines, further);

    // Keywords 0 to 20 were written, which makes 21. BAUD1 and BAUD10 must be counted apart,
    // although one begins with the other.
    ASSERT_EQ(scan.longerKeywords.size(), 21u);
    for (std::size_t k = 0; k < scan.longerKeywords.size(); ++k) {
        const KeywordLines& found = scan.longerKeywords[k];
        EXPECT_EQ(found.keyword, longer[k]);
        EXPECT_EQ(found.lines, k == 0 ? 3u : k <= 10 ? 2u : 1u) << longer[k];
    }
    // All lines here have the exact prefix, so they are read, whatever their keyword.
    EXPECT_TRUE(scan.unread.empty());
}

// The keyword is expected as spelled in the line, without blanks around it but with those inside,
// as "BA UD"; the value keeps its blanks. otherCase is set by a letter in the wrong case in prefix
// or keyword, lowerCase only by a keyword wholly in lower case: "Range" sets the first alone.
// blanks concerns prefix and keyword, not text before them, and noDollar means that no "$"
// introduces this PFLAC, even if one stands earlier in the line. Several can hold at once.
struct UnreadCase {
    const char* what;
    std::string content;
    std::string_view setting; // its keyword; empty: the line is no unread setting's
    std::string_view keyword;
    std::string_view value;
    bool otherCase;
    bool lowerCase;
    bool blanks;
    bool noDollar;
};

class UnreadLines : public testing::TestWithParam<UnreadCase> {};

// Lines spelled like a setting's that the reader passes over; and lines it reads, which are none.
TEST_P(UnreadLines, AreNamedWithWhatKeepsThemFromBeingRead) {
    const UnreadCase& c = GetParam();
    // The FREQ line is read and so must not be reported. No case uses FREQ as its setting, so it
    // can't disturb the last check either.
    const std::string content = "$PFLAC,S,FREQ,0\r\n" + c.content + "\r\n";
    const ConfigurationScan scan = ScanConfiguration(content);
    if (c.setting.empty()) {
        EXPECT_TRUE(scan.unread.empty());
        // The other fields mean nothing for such a case, and there is no entry to compare them
        // with.
        return;
    }
    ASSERT_EQ(scan.unread.size(), 1u);
    const UnreadLine& line = scan.unread.front();
    ASSERT_NE(line.setting, nullptr);
    EXPECT_EQ(line.setting->Keyword(), c.setting);
    EXPECT_EQ(line.keyword, c.keyword);
    EXPECT_EQ(line.value, c.value);
    // The first line has 15 bytes and CR LF, so the second starts at 17. The offset is that of the
    // line even where blanks or other text come before its PFLAC.
    EXPECT_EQ(line.offset, 17u);
    EXPECT_EQ(line.otherCase, c.otherCase);
    EXPECT_EQ(line.lowerCase, c.lowerCase);
    EXPECT_EQ(line.blanks, c.blanks);
    EXPECT_EQ(line.noDollar, c.noDollar);
    // The reader itself still reads nothing of it.
    EXPECT_FALSE(scan.last[RowIndex(std::string(LinePrefix) + std::string(c.setting))]);
}

// What comes before decides whether a later sentence in a line is reported. After
// "$PFLAC,S,NOTE,1" it is, since NOTE is no setting; after "$PFLAC,S,PILOT,x" it is part of a
// value that is read. "$PFLAC,S,BAUD ,4" is no unread line either, as it begins with the key BAUD
// and is read as a longer keyword.
INSTANTIATE_TEST_SUITE_P(
    Lines, UnreadLines,
    testing::Values(
        UnreadCase{"lower case", "$pflac,s,baud,4", "BAUD", "baud", "4", true, true, false, false},
        UnreadCase{"keyword in lower case", "$PFLAC,S,baud,4", "BAUD", "baud", "4", true, true,
                   false, false},
        UnreadCase{"mixed case", "$pflac,s,Range,3000", "RANGE", "Range", "3000", true, false,
                   false, false},
        UnreadCase{"prefix in lower case", "$pflac,s,RANGE,3000", "RANGE", "RANGE", "3000", true,
                   false, false, false},
        UnreadCase{"blanks around the commas", " $PFLAC, S, RANGE, 3000", "RANGE", "RANGE", " 3000",
                   false, false, true, false},
        UnreadCase{"blank after the dollar", "$ PFLAC,S,ID,4B1A2C", "ID", "ID", "4B1A2C", false,
                   false, true, false},
        UnreadCase{"blank before the keyword's comma", "$PFLAC,S,\tPILOT ,Doe", "PILOT", "PILOT",
                   "Doe", false, false, true, false},
        UnreadCase{"no dollar", "PFLAC,S,LOGINT,8", "LOGINT", "LOGINT", "8", false, false, false,
                   true},
        UnreadCase{"no dollar, a dollar later in the line", "PFLAC,S,PILOT,Doe$", "PILOT", "PILOT",
                   "Doe$", false, false, false, true},
        UnreadCase{"everything at once", "  pflac , s , acft , 1", "ACFT", "acft", " 1", true, true,
                   true, true},
        UnreadCase{"blank inside PFLAC", "$PF LAC,S,BAUD,3", "BAUD", "BAUD", "3", false, false,
                   true, false},
        UnreadCase{"blank inside the keyword", "$PFLAC,S,BA UD,3", "BAUD", "BA UD", "3", false,
                   false, true, false},
        UnreadCase{"longer keyword in lower case", "$pflac,s,baud2,3", "BAUD", "baud2", "3", true,
                   true, false, false},
        UnreadCase{"text before PFLAC", "note PFLAC,S,BAUD,4", "BAUD", "BAUD", "4", false, false,
                   false, true},
        UnreadCase{"after another sentence, in lower case", "$GPRMC,1 $pflac,s,baud,4", "BAUD",
                   "baud", "4", true, true, false, false},
        UnreadCase{"a setting's after another key's", "$PFLAC,S,NOTE,1 pflac,s,acft,2", "ACFT",
                   "acft", "2", true, true, false, true},
        UnreadCase{"no value", "$pflac,s,compid", "COMPID", "compid", "", true, true, false, false},
        UnreadCase{"value up to its comma", "$pflac,s,pilot,Doe,John", "PILOT", "pilot", "Doe",
                   true, true, false, false},
        // No unread setting: read, another key, or nothing like a configuration line.
        UnreadCase{"read", "$PFLAC,S,BAUD,4", "", "", "", false, false, false, false},
        UnreadCase{"read with text before it", "junk $PFLAC,S,BAUD,4", "", "", "", false, false,
                   false, false},
        UnreadCase{"read as a longer keyword", "$PFLAC,S,BAUD ,4", "", "", "", false, false, false,
                   false},
        UnreadCase{"another key in lower case", "$pflac,s,newtask,1", "", "", "", false, false,
                   false, false},
        UnreadCase{"another sentence", "$GPRMC,BAUD,4", "", "", "", false, false, false, false},
        UnreadCase{"a request, not a setting", "$PFLAC,R,BAUD", "", "", "", false, false, false,
                   false},
        UnreadCase{"inside another line's value", "$PFLAC,S,PILOT,x $pflac,s,baud,4", "", "", "",
                   false, false, false, false}),
    test::CaseName());

// Files written with CR-only line ends are one line to the reader, and to its findings.
TEST(ScanConfiguration, CrOnlyLinesAreOneLine) {
    // The value ends at the CR, but the line does not: the second "$" lies inside the candidate
    // begun by the first, so FREQ is not read although it is spelled correctly.
    const ConfigurationScan scan = ScanConfiguration("$pflac,s,baud,1\r$PFLAC,S,FREQ,2\r");
    ASSERT_EQ(scan.unread.size(), 1u);
    EXPECT_EQ(scan.unread.front().value, "1");
    EXPECT_FALSE(scan.last[RowIndex("$PFLAC,S,FREQ")]);
}

// A candidate is cut when its line goes on past 255 bytes; the CR that ends a line is no more.
TEST(ScanConfiguration, MarksCandidatesWhoseLineGoesOn) {
    // With the 15 bytes before it, a value of 240 fills the 255 exactly and one of 241 is a byte
    // too long. After 240 the CR is byte 256, yet nothing is lost, so the candidate is not marked.
    // The end of the content counts like a line end.
    const struct {
        std::size_t length; // of the value
        const char* end;
        bool cut;
    } cases[] = {
        {241, "\r\n", true}, {240, "\r\n", false}, {239, "\r\n", false}, {240, "\n", false},
        {241, "\n", true},   {240, "", false},     {241, "", true},      {239, "\r", false},
    };
    for (const auto& c : cases) {
        const std::string content = "$PFLAC,S,PILOT," + std::string(c.length, 'p') + c.end;
        const ConfigurationScan scan = ScanConfiguration(content);
        const std::optional<ReadCandidate>& line = scan.last[RowIndex("$PFLAC,S,PILOT")];
        // A cut candidate is still kept and only marked.
        ASSERT_TRUE(line) << c.length << " " << c.end;
        EXPECT_EQ(line->cut, c.cut) << c.length << " " << testing::PrintToString(c.end);
    }
}

// The load reads a file whole: a setting's line far past the first read's worth still counts.
TEST(LoadSettings, ReadsTheFileWholeUpToOneMebibyte) {
    test::TempDir dir;
    // Blanks fill the file up to its size and the setting takes the last 17 bytes, so a read that
    // stops even slightly short loses it. The sizes lie just below 64 KiB and at exactly 1 MiB.
    for (const std::size_t size : {std::size_t{65534}, std::size_t{65535}, std::size_t{1} << 20}) {
        const std::string line = "$PFLAC,S,BAUD,4\r\n";
        const std::string file = dir.Write("big.txt", std::string(size - line.size(), ' ') + line);
        const Result<Loaded> loaded = LoadSettings(file);
        ASSERT_TRUE(loaded) << size;
        // Without this check the next one would also pass if neither way of reading took the line,
        // as both would then give the defaults.
        EXPECT_NE(loaded.value().settings, Settings{}) << size;
        EXPECT_EQ(loaded.value().settings, ReadConfiguration(line).settings) << size;
    }
}

} // namespace
} // namespace varnix
