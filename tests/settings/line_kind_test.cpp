#include "kept_lines.h"
#include "line_kind.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {
namespace {

struct KindCase {
    std::string_view line;
    LineKind kind;
    std::string_view keyword; // Setting: the setting's keyword; Sentence: the line's
};

class ClassifyLineTest : public testing::TestWithParam<KindCase> {};

TEST_P(ClassifyLineTest, DecidesWhatTheLineIsOnce) {
    const LineClass c = ClassifyLine(GetParam().line);
    EXPECT_EQ(c.kind, GetParam().kind);
    if (c.kind == LineKind::Setting) {
        EXPECT_EQ(c.loose.setting->Keyword(), GetParam().keyword);
    } else if (c.kind == LineKind::Sentence) {
        EXPECT_EQ(c.loose.keyword, GetParam().keyword);
    }
    EXPECT_EQ(IsKept(c.kind), c.kind != LineKind::Blank && c.kind != LineKind::Setting);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClassifyLineTest,
    testing::Values(KindCase{"", LineKind::Blank, ""}, KindCase{" \t ", LineKind::Blank, ""},
                    KindCase{"$PFLAC,S,BAUD,2", LineKind::Setting, "BAUD"},
                    // Any spelling of a setting is the setting's, never kept beside it.
                    KindCase{"  $ pflac , s , baud2,1", LineKind::Setting, "BAUD"},
                    KindCase{"PFLAC,S,PILOT,Ann", LineKind::Setting, "PILOT"},
                    KindCase{"// $PFLAC,S,LOGINT,4", LineKind::Setting, "LOGINT"},
                    KindCase{"$PFLAC,S,NEWTASK,Day 3", LineKind::Sentence, "NEWTASK"},
                    KindCase{" pflac,s, priv ,1", LineKind::Sentence, "priv"},
                    // Another keyword after a comment's "//" is named from the line's first "$".
                    KindCase{"//$PFLAC,S,PRIV,1", LineKind::Sentence, "PRIV"},
                    KindCase{"x$y $PFLAC,S,PRIV,1", LineKind::Text, ""},
                    KindCase{"note PFLAC,S,PRIV,1", LineKind::Text, ""},
                    KindCase{"$PFLAC,S,", LineKind::Text, ""},
                    KindCase{"  // a comment", LineKind::Comment, ""},
                    KindCase{"$GPRMC,1,2", LineKind::Text, ""},
                    KindCase{"\r", LineKind::Text, ""}));

TEST(Sentence, CutsTheDataAtCommasUpToAStarAndLeavesAChecksumOut) {
    const std::string_view line = "x $PFLAC,S,ADDWP,4700000N,00800000E,Home,town*3A";
    const Sentence s = ClassifyLine(line).sentence;
    ASSERT_TRUE(s.exists());
    EXPECT_EQ(s.text(line), "$PFLAC,S,ADDWP,4700000N,00800000E,Home,town*3A");
    EXPECT_EQ(s.data(line), "$PFLAC,S,ADDWP,4700000N,00800000E,Home,town");
    EXPECT_EQ(s.fields(), 7U); // more than the six read
    const std::vector<std::string_view> fields{s.field(line, 0), s.field(line, 1),
                                               s.field(line, 2), s.field(line, 3),
                                               s.field(line, 4), s.field(line, 5)};
    EXPECT_EQ(fields, (std::vector<std::string_view>{"PFLAC", "S", "ADDWP", "4700000N", "00800000E",
                                                     "Home"}));
    EXPECT_EQ(s.fieldsFrom(line, 5), "Home,town");

    // A "*" that is no checksum ends the fields but stays in the data.
    const std::string_view starred = "$PFLAC,S,NEWTASK,a*b,c";
    const Sentence t = Sentence::Of(starred);
    EXPECT_EQ(t.data(starred), starred);
    EXPECT_EQ(t.fields(), 4U);
    EXPECT_EQ(t.field(starred, 3), "a");
    EXPECT_EQ(t.field(starred, 4), "");
    EXPECT_EQ(t.fieldsFrom(starred, 3), "a");
}

TEST(Sentence, NoneInACommentOrALineWithoutDollar) {
    EXPECT_FALSE(ClassifyLine("  // $PFLAC,S,PRIV,1").sentence.exists());
    EXPECT_FALSE(ClassifyLine("PFLAC,S,PRIV,1").sentence.exists());
    EXPECT_TRUE(ClassifyLine("$").sentence.exists());
    EXPECT_EQ(ClassifyLine("$").sentence.fields(), 1U);
}

// A line kept without the scan carries the same sentence as the scan would give it.
TEST(TextLines, ClassifiesALineAddedByItself) {
    const TextLines lines{"$PFLAC,S,NEWTASK,Day 3", "// note"};
    EXPECT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.sentence(0), ClassifyLine("$PFLAC,S,NEWTASK,Day 3").sentence);
    EXPECT_FALSE(lines.sentence(1).exists());
    EXPECT_EQ(lines.text(), "$PFLAC,S,NEWTASK,Day 3\r\n// note\r\n");
}

} // namespace
} // namespace varnix
