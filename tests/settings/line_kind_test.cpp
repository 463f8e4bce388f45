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
    const Sentence s = Sentence::Of(line);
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

// Whether the device's rules for every sentence need to look at a line again: a fault anywhere in
// the line, the checksum's "*" aside, is noted in the one pass over its bytes.
TEST(Sentence, PlainOnlyWithoutAFault) {
    const struct {
        std::string_view line;
        bool plain;
    } rows[] = {
        {"$PFLAC,S,PRIV,1", true},
        {"$PFLAC,S,PRIV,1*3A", true},    // a checksum's "*"
        {"x\x01 $PFLAC,S,PRIV,1", true}, // nothing before the "$" is read
        {"$PFLAC,S,NEWTASK,a*b", false},
        {"$PFLAC,S,NEWTASK,a$b", false},
        {"$PFLAC,S,NEWTASK,\xc3\xbc", false},
        {"$PFLAC,S,NEWTASK,\t", false},
        {"$PFLAC,S,NEWTASK,\x7f", false},
        {"$PFLAC,S,NEWTASK,Lake Constance round trip", true},
        {"$PFLAC,S,NEWTA*K,Lake Constance round trip", false},
        {"$PFLAC,S,NEWTASK,Lake Constance round trip\xff", false},
        {"$PFLAC,S,NEWTASK,A*3G", false}, // no checksum: G is no hexadecimal digit
        {"$PFLAC,S,NEWTASK,Day\x80*3A", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Sentence::Of(row.line).plain(), row.plain) << row.line;
    }
}

TEST(Sentence, NoneInACommentOrALineWithoutDollar) {
    EXPECT_FALSE(Sentence::Of("  // $PFLAC,S,PRIV,1").exists());
    EXPECT_FALSE(Sentence::Of("PFLAC,S,PRIV,1").exists());
    EXPECT_TRUE(Sentence::Of("$").exists());
    EXPECT_EQ(Sentence::Of("$").fields(), 1U);
    EXPECT_TRUE(Sentence::Of("/ $PFLAC,S,PRIV,1").exists());
}

} // namespace
} // namespace varnix
