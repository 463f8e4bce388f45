/*
 * Checks the rules that a device puts on setting values and on the configuration lines kept as
 * they were read. Each problem comes back as a RuleBreak, which Describe turns into one line of
 * text, so the tables can state whole results as strings and a mismatch prints readably. Single
 * values go through CheckSettingValue, kept lines through CheckKeptLines, and CheckDeviceRules
 * joins both in a fixed order. The lists are compared as a whole, so an extra, missing or
 * reordered problem fails the test. A change to Describe's wording has to be carried into the
 * expected strings of every table.
 */
#include "commands.h"
#include "device_rules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnix {

namespace {

using namespace std::string_literals;

// The names are spelled out because C++ cannot print an enumerator's name. With no default label,
// compilers can warn when a new kind is not handled here; such a kind would print as "?".
const char* KindName(RuleKind kind) {
    switch (kind) {
    case RuleKind::NotAscii:
        return "NotAscii";
    case RuleKind::Asterisk:
        return "Asterisk";
    case RuleKind::Dollar:
        return "Dollar";
    case RuleKind::Comma:
        return "Comma";
    case RuleKind::SentenceTooLong:
        return "SentenceTooLong";
    case RuleKind::TextTooLong:
        return "TextTooLong";
    case RuleKind::IdNotHex:
        return "IdNotHex";
    case RuleKind::IdRandom:
        return "IdRandom";
    case RuleKind::IdAutomaticTyped:
        return "IdAutomaticTyped";
    case RuleKind::CompetitionModeLeft:
        return "CompetitionModeLeft";
    case RuleKind::TaskNameTooLong:
        return "TaskNameTooLong";
    case RuleKind::DescriptionTooLong:
        return "DescriptionTooLong";
    case RuleKind::LatitudeForm:
        return "LatitudeForm";
    case RuleKind::LongitudeForm:
        return "LongitudeForm";
    case RuleKind::MinuteRange:
        return "MinuteRange";
    case RuleKind::DegreeRange:
        return "DegreeRange";
    case RuleKind::TaskTooLarge:
        return "TaskTooLarge";
    case RuleKind::WaypointWithoutTask:
        return "WaypointWithoutTask";
    }
    return "?";
}

// One line per problem with what names it and its figures, so a table reads as the facts.
std::string Describe(const RuleBreak& r) {
    std::string out = KindName(r.kind);
    // A break found in a setting carries a pointer to its table row; one found in a kept line has
    // a null pointer and is named by the line's index, counted from 0, and its keyword. A line
    // without a keyword leaves two blanks before the quoted value, as the case EightyOneCharacters
    // expects.
    out += r.setting != nullptr ? " " + std::string(r.setting->Keyword())
                                : " line " + std::to_string(r.keptLine) + " " + r.keyword;
    out += " \"" + r.value + "\"";
    // Zero means that the figure does not apply, so the pair is printed when both are set: 48
    // characters against a limit of 47 read "48/47".
    if (r.limit != 0 && r.length != 0) {
        out += " " + std::to_string(r.length) + "/" + std::to_string(r.limit);
    }
    // The figure out of range, such as "#60" for minutes. A zero is taken as not set and would not
    // show.
    if (r.number != 0) {
        out += " #" + std::to_string(r.number);
    }
    // The list wins over the single character. Its entries are strings, not chars, because one
    // character can take several UTF-8 bytes; they are joined without a separator, as in 'üß'.
    if (!r.characters.empty()) {
        out += " '";
        for (const std::string& c : r.characters) {
            out += c;
        }
        out += "'";
    } else if (!r.character.empty()) {
        out += " '" + r.character + "'";
    }
    if (!r.suggestion.empty()) {
        out += " -> " + r.suggestion;
    }
    return out;
}

// Keeps the order of the breaks, which the tests therefore check along with the content.
std::vector<std::string> Described(const std::vector<RuleBreak>& breaks) {
    std::vector<std::string> out;
    for (const RuleBreak& r : breaks) {
        out.push_back(Describe(r));
    }
    return out;
}

// Looks a row up by keyword so that the tables need not know its position. The reference points
// into SettingTable itself, not to a copy.
const SettingRow& Row(std::string_view keyword) {
    for (const SettingRow& row : SettingTable) {
        if (row.Keyword() == keyword) {
            return row;
        }
    }
    // A misspelt keyword in a case ends that test with an exception instead of checking some other
    // row.
    throw std::invalid_argument("no such setting");
}

// One value typed for one setting. The address mode matters to the ID cases, and an empty expected
// list means that the value breaks no rule.
struct ValueCase {
    std::string keyword;
    std::string text;
    bool addressMode;
    std::vector<std::string> expected;
};

// Gives the three tables below one common test body; each table is a separate suite instance with
// its own prefix.
class SettingValue : public testing::TestWithParam<ValueCase> {};

TEST_P(SettingValue, NamesEachRuleTheValueBreaks) {
    const ValueCase& c = GetParam();
    // The row has to come from the real table, since the limits and the kind of check depend on
    // the setting and not on the text alone.
    EXPECT_EQ(Described(CheckSettingValue(Row(c.keyword), c.text, c.addressMode)), c.expected);
}

// The names and types are tried at their limit and one past it: 47 passes and 48 fails for PILOT,
// 31 and 32 for GLIDERTYPE, 15 and 16 for GLIDERID. In the last case, Ä and 14 letters make 15
// characters but 16 bytes of UTF-8, so a check that counted bytes would wrongly add TextTooLong.
INSTANTIATE_TEST_SUITE_P(
    TextLimits, SettingValue,
    testing::Values(ValueCase{"PILOT", std::string(47, 'a'), false, {}},
                    ValueCase{"PILOT",
                              std::string(48, 'a'),
                              false,
                              {"TextTooLong PILOT \"" + std::string(48, 'a') + "\" 48/47"}},
                    ValueCase{"GLIDERTYPE", std::string(31, 'T'), false, {}},
                    ValueCase{"GLIDERTYPE",
                              std::string(32, 'T'),
                              false,
                              {"TextTooLong GLIDERTYPE \"" + std::string(32, 'T') + "\" 32/31"}},
                    ValueCase{"GLIDERID", std::string(15, 'D'), false, {}},
                    ValueCase{"GLIDERID",
                              std::string(16, 'D'),
                              false,
                              {"TextTooLong GLIDERID \"" + std::string(16, 'D') + "\" 16/15"}},
                    ValueCase{"COMPID",
                              std::string(16, 'C'),
                              false,
                              {"TextTooLong COMPID \"" + std::string(16, 'C') + "\" 16/15"}},
                    ValueCase{"COMPCLASS",
                              std::string(16, 'K'),
                              false,
                              {"TextTooLong COMPCLASS \"" + std::string(16, 'K') + "\" 16/15"}},
                    // Counted in characters, as Windows-1252 writes one byte each; the ASCII
                    // spelling, one longer, would not fit and is not suggested.
                    ValueCase{"COMPCLASS",
                              "Ä" + std::string(14, 'k'),
                              false,
                              {"NotAscii COMPCLASS \"Ä" + std::string(14, 'k') + "\" 'Ä'"}}));

// The suggestion is measured after the spelling out: 43 letters and "aeoe" make 47 and fit a
// pilot's name, while 44 make 48 and get none. The eight umlauts of the competition ID would
// become 16 letters against 15. A tab counts as NotAscii although its code is below 128, so the
// rule takes printable characters only; "~" and "!" pass.
INSTANTIATE_TEST_SUITE_P(
    Characters, SettingValue,
    testing::Values(ValueCase{"COMPID", "A*1", false, {"Asterisk COMPID \"A*1\" '*'"}},
                    ValueCase{"COMPID", "$1", false, {"Dollar COMPID \"$1\" '$'"}},
                    ValueCase{"GLIDERTYPE", "LS8,18m", false, {"Comma GLIDERTYPE \"LS8,18m\" ','"}},
                    ValueCase{"PILOT",
                              "Jürgen Weiß",
                              false,
                              {"NotAscii PILOT \"Jürgen Weiß\" 'üß' -> Juergen Weiss"}},
                    // Every character once, in its order.
                    ValueCase{"GLIDERTYPE",
                              "LS8–18 „Eins“ – Zwei",
                              false,
                              {"NotAscii GLIDERTYPE \"LS8–18 „Eins“ – Zwei\" '–„“' -> LS8-18 "
                               "\"Eins\" - Zwei"}},
                    // A spelling is suggested only where the device reads all of it: 47
                    // characters of a pilot's name, 15 of a competition ID.
                    ValueCase{"PILOT",
                              std::string(43, 'a') + "äö",
                              false,
                              {"NotAscii PILOT \"" + std::string(43, 'a') + "äö\" 'äö' -> " +
                               std::string(43, 'a') + "aeoe"}},
                    ValueCase{"PILOT",
                              std::string(44, 'a') + "äö",
                              false,
                              {"NotAscii PILOT \"" + std::string(44, 'a') + "äö\" 'äö'"}},
                    ValueCase{"COMPID", "ÄÖÜÄÖÜÄÖ", false, {"NotAscii COMPID \"ÄÖÜÄÖÜÄÖ\" 'ÄÖÜ'"}},
                    // No usual spelling: the character is named without a suggestion.
                    ValueCase{"PILOT", "Ωmega", false, {"NotAscii PILOT \"Ωmega\" 'Ω'"}},
                    ValueCase{"PILOT", "Tab\there", false, {"NotAscii PILOT \"Tab\there\" '\t'"}},
                    ValueCase{"PILOT", "Ann ~ Bob!", false, {}}));

// An address has six hex digits in either case. Zero is recognised by its value before the length
// counts, so "0" is IdRandom like "000000", whereas an empty field is IdNotHex. The last two cases
// repeat refused texts with address mode off, where the field is not checked.
INSTANTIATE_TEST_SUITE_P(
    DeviceId, SettingValue,
    testing::Values(ValueCase{"ID", "4B1A2C", true, {}}, ValueCase{"ID", "4b1a2c", true, {}},
                    ValueCase{"ID", "Q9", true, {"IdNotHex ID \"Q9\""}},
                    ValueCase{"ID", "4B1A2", true, {"IdNotHex ID \"4B1A2\""}},
                    ValueCase{"ID", "4B1A2C0", true, {"IdNotHex ID \"4B1A2C0\""}},
                    ValueCase{"ID", "", true, {"IdNotHex ID \"\""}},
                    ValueCase{"ID", "000000", true, {"IdRandom ID \"000000\""}},
                    ValueCase{"ID", "0", true, {"IdRandom ID \"0\""}},
                    ValueCase{"ID", "FFFFFF", true, {"IdAutomaticTyped ID \"FFFFFF\""}},
                    // Automatic identity writes FFFFFF whatever the field holds.
                    ValueCase{"ID", "Q9", false, {}}, ValueCase{"ID", "FFFFFF", false, {}}));

TEST(CheckDeviceRules, NamesTheSettingsInTableOrderThenTheKeptLines) {
    // Three settings and one kept line are broken at once. The ID is assigned last but expected
    // first, which shows that the order follows the table and not the assignments.
    Settings s;
    s.logPilot = std::string(60, 'p');
    s.logCompetitionId = "X*";
    s.deviceIdAddressMode = true;
    s.deviceId = "000000";
    // A waypoint with no NEWTASK before it, which is its only fault: the coordinates and the
    // length are in order.
    const KeptLines kept{.lines = {"$PFLAC,S,ADDWP,4700000N,00800000E,Orphan"}};
    EXPECT_EQ(Described(CheckDeviceRules(s, kept, false).breaks),
              (std::vector<std::string>{
                  "IdRandom ID \"000000\"",
                  "TextTooLong PILOT \"" + std::string(60, 'p') + "\" 60/47",
                  "Asterisk COMPID \"X*\" '*'",
                  "WaypointWithoutTask line 0 ADDWP \"4700000N\"",
              }));
    // Default settings with no kept lines must break nothing, or a fresh configuration would start
    // with complaints.
    EXPECT_TRUE(CheckDeviceRules(Settings{}, {}, false).breaks.empty());
}

// Goes through the four combinations of the loaded file's mode, given as the last argument, and
// the mode about to be saved. Just one of them, on before and off now, is a break.
TEST(CheckDeviceRules, CompetitionModeLeftOnOnlyWhenTheLoadedFileHadItAndTheSaveHasNot) {
    Settings off;
    Settings on;
    on.competitionMode = true;
    // The value is empty because the break is about a change between two states, not about a text
    // that was typed.
    EXPECT_EQ(Described(CheckDeviceRules(off, {}, true).breaks),
              std::vector<std::string>{"CompetitionModeLeft CFLAGS \"\""});
    EXPECT_TRUE(CheckDeviceRules(on, {}, true).breaks.empty());
    EXPECT_TRUE(CheckDeviceRules(off, {}, false).breaks.empty());
    EXPECT_TRUE(CheckDeviceRules(on, {}, false).breaks.empty());
}

// A set of kept lines checked together, since a waypoint's result depends on the lines before it.
// The name becomes part of the test's name.
struct KeptCase {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

// Builds the sentence that opens a declaration. An empty name still leaves the comma, so the field
// is there but blank.
std::string Task(const std::string& name = "T") {
    return "$PFLAC,S,NEWTASK," + name;
}

// Puts the fields in unchecked, so that cases can pass malformed coordinates, blanks or commas on
// purpose.
std::string Waypoint(const std::string& latitude, const std::string& longitude,
                     const std::string& description = "WP") {
    return "$PFLAC,S,ADDWP," + latitude + "," + longitude + "," + description;
}

// The case's name, for the test's own.
std::string CaseName(const testing::TestParamInfo<KeptCase>& param) {
    // GoogleTest accepts letters, digits and underscores here and wants each name once per suite,
    // which is why the cases are named like "SixtyMinutes" and not with a sentence.
    return param.param.name;
}

class KeptLineRules : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptLineRules, NamesTheLineTheValueAndTheFigure) {
    const KeptCase& c = GetParam();
    KeptLines kept;
    // The position in this list is the line number that the expected strings state, so adding a
    // line at the front of a case shifts its numbers.
    for (const std::string& line : c.lines) {
        kept.lines.push_back(line);
    }
    EXPECT_EQ(Described(CheckKeptLines(kept).breaks), c.expected);
}

// A latitude has two digits of degrees, two of minutes, three of thousandths and then N or S; a
// longitude has three digits of degrees and E or W. So 5059999N is 50 degrees 59.999 minutes and
// passes, while 5060000N has 60 minutes. Exactly 90 and 180 degrees pass, but one thousandth of a
// minute more is out of range, and the figure then names the whole degrees. A field that is absent
// is reported like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, KeptLineRules,
    testing::Values(
        KeptCase{"LastMinute", {Task(), Waypoint("5059999N", "00859999E")}, {}},
        KeptCase{"SixtyMinutes",
                 {Task(), Waypoint("5060000N", "00860000W")},
                 {"MinuteRange line 1 ADDWP \"5060000N\" #60",
                  "MinuteRange line 1 ADDWP \"00860000W\" #60"}},
        KeptCase{"SixDigitLatitude",
                 {Task(), Waypoint("505999N", "00800000E")},
                 {"LatitudeForm line 1 ADDWP \"505999N\""}},
        KeptCase{"SevenDigitLongitude",
                 {Task(), Waypoint("5050000N", "0080000E")},
                 {"LongitudeForm line 1 ADDWP \"0080000E\""}},
        KeptCase{
            "WrongHemisphere",
            {Task(), Waypoint("5050000E", "00800000N")},
            {"LatitudeForm line 1 ADDWP \"5050000E\"", "LongitudeForm line 1 ADDWP \"00800000N\""}},
        KeptCase{"NinetyDegreesExactly", {Task(), Waypoint("9000000N", "18000000W")}, {}},
        KeptCase{"BeyondNinetyAndOneEighty",
                 {Task(), Waypoint("9000001N", "18000001W"), Waypoint("9100000S", "18100000E")},
                 {"DegreeRange line 1 ADDWP \"9000001N\" #90",
                  "DegreeRange line 1 ADDWP \"18000001W\" #180",
                  "DegreeRange line 2 ADDWP \"9100000S\" #91",
                  "DegreeRange line 2 ADDWP \"18100000E\" #181"}},
        KeptCase{"BlanksAroundFields", {Task(), Waypoint(" 4700000N ", " 00800000E")}, {}},
        KeptCase{"NotGiven", {Task(), Waypoint("0000000N", "00000000E", "")}, {}},
        KeptCase{"MissingLongitude",
                 {Task(), "$PFLAC,S,ADDWP,4700000N"},
                 {"LongitudeForm line 1 ADDWP \"\""}}),
    CaseName);

// The length leaves out the leading "$": with 80 characters after it a sentence passes, with 81 it
// is reported as 81/80. A closing "*5B" is taken as a checksum, "*2" as a stray asterisk. The name
// or description runs to the end of the line, so a comma inside it is reported with the whole
// text, "300 km, FAI", instead of cutting it at "300 km".
INSTANTIATE_TEST_SUITE_P(
    Sentences, KeptLineRules,
    testing::Values(
        KeptCase{
            "Asterisk", {"$PFLAC,S,PRIV,1*2"}, {"Asterisk line 0 PRIV \"$PFLAC,S,PRIV,1*2\" '*'"}},
        KeptCase{"Checksum", {"$PFLAC,S,PRIV,1*5B"}, {}},
        KeptCase{"Dollar", {Task("A$B")}, {"Dollar line 0 NEWTASK \"$PFLAC,S,NEWTASK,A$B\" '$'"}},
        KeptCase{
            "CommaInTaskName", {Task("300 km, FAI")}, {"Comma line 0 NEWTASK \"300 km, FAI\""}},
        KeptCase{"CommaInDescription",
                 {Task(), Waypoint("4700000N", "00800000E", "Zurich, Airport")},
                 {"Comma line 1 ADDWP \"Zurich, Airport\""}},
        KeptCase{"Umlaut",
                 {Task(), Waypoint("4700000N", "00800000E", "Zürich")},
                 {"NotAscii line 1 ADDWP \"$PFLAC,S,ADDWP,4700000N,00800000E,Zürich\" 'ü' -> "
                  "$PFLAC,S,ADDWP,4700000N,00800000E,Zuerich"}},
        // A Windows-1252 line is named by its character, not by its byte.
        KeptCase{"Windows1252",
                 {"$PFLAC,S,PRIV,M\xFCller"},
                 {"NotAscii line 0 PRIV \"$PFLAC,S,PRIV,Müller\" 'ü' -> $PFLAC,S,PRIV,Mueller"}},
        KeptCase{"EightyCharacters", {"$" + std::string(80, 'x')}, {}},
        KeptCase{"EightyOneCharacters",
                 {"$" + std::string(81, 'x')},
                 {"SentenceTooLong line 0  \"$" + std::string(81, 'x') + "\" 81/80"}},
        // Comments and lines without "$" are no sentences to the device.
        KeptCase{"CommentAndText",
                 {"// Zürich * $ " + std::string(90, 'c'), "no sentence at all, ü"},
                 {}}),
    CaseName);

// Without its "$", an ADDWP sentence uses 14 + 9 + 10 = 33 characters before the description, so
// 47 more reach the limit of 80. At 51 the sentence limit and the description's own limit of 50
// both break, in that order. A NEWTASK that follows a waypoint does not make up for its absence
// before it. The last two cases differ by one letter in the task's name, which takes the total
// from 192 to 193, reported at the NEWTASK line.
INSTANTIATE_TEST_SUITE_P(
    Declaration, KeptLineRules,
    testing::Values(
        KeptCase{"NameOfFifty", {Task(std::string(50, 'n'))}, {}},
        KeptCase{"NameOfFiftyOne",
                 {Task(std::string(51, 'n'))},
                 {"TaskNameTooLong line 0 NEWTASK \"" + std::string(51, 'n') + "\" 51/50"}},
        // The sentence limit leaves 47 characters for the description of a full ADDWP.
        KeptCase{"DescriptionOfFortySeven",
                 {Task(), Waypoint("4700000N", "00800000E", std::string(47, 'd'))},
                 {}},
        KeptCase{"DescriptionOfFortyEight",
                 {Task(), Waypoint("4700000N", "00800000E", std::string(48, 'd'))},
                 {"SentenceTooLong line 1 ADDWP \"$PFLAC,S,ADDWP,4700000N,00800000E," +
                  std::string(48, 'd') + "\" 81/80"}},
        KeptCase{"DescriptionOfFiftyOne",
                 {Task(), Waypoint("4700000N", "00800000E", std::string(51, 'd'))},
                 {"SentenceTooLong line 1 ADDWP \"$PFLAC,S,ADDWP,4700000N,00800000E," +
                      std::string(51, 'd') + "\" 84/80",
                  "DescriptionTooLong line 1 ADDWP \"" + std::string(51, 'd') + "\" 51/50"}},
        KeptCase{"WaypointBeforeTask",
                 {Waypoint("4700000N", "00800000E"), Task()},
                 {"WaypointWithoutTask line 0 ADDWP \"4700000N\""}},
        // 7 + 9 x 5 + 40 + 5 x 20 = 192.
        KeptCase{"TaskOf192Bytes",
                 {Task(std::string(40, 'n')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'a')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'b')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'c')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'd')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'e'))},
                 {}},
        KeptCase{"TaskOf193Bytes",
                 {Task(std::string(41, 'n')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'a')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'b')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'c')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'd')),
                  Waypoint("4700000N", "00800000E", std::string(20, 'e'))},
                 {"TaskTooLarge line 0 NEWTASK \"" + std::string(41, 'n') + "\" 193/192"}}),
    CaseName);

// Declarations and one-shot commands are mixed with a comment line to show that each is reported
// with its own index. The comment takes index 0, so the first task is at 1.
TEST(CheckKeptLines, SummarisesEachDeclarationAndTheOneShotCommands) {
    const KeptLines kept{.lines = {
                             "// planned task",
                             Task("300 km FAI"),
                             Waypoint("4700000N", "00800000E", "Start"),
                             Waypoint("4710000N", "00810000E", "TP1"),
                             Waypoint("4700000N", "00800000E", "Finish"),
                             "$PFLAC,S,CLEARLOGS",
                             Task(""),
                             "$PFLAC,S,DEF",
                             "$PFLAC,S,CLEARMEM,1",
                             "$PFLAC,S,CLEAROBST",
                             "$PFLAC,S,DEFAULTS",
                         }};
    const DeviceCheck check = CheckKeptLines(kept);
    // None of these lines breaks a rule: tasks and one-shot commands are reported beside the
    // breaks, not as breaks.
    EXPECT_TRUE(check.breaks.empty());
    // The bytes are 7 for the task, 3 x 9 = 27 for its waypoints, 10 for "300 km FAI" and 5 + 3 +
    // 6 = 14 for the descriptions, 58 in all. The second NEWTASK starts a new summary, and with no
    // name and no waypoints it keeps just the 7.
    EXPECT_EQ(check.tasks,
              (std::vector<TaskDeclaration>{
                  {.keptLine = 1, .name = "300 km FAI", .waypoints = 3, .bytes = 7 + 27 + 10 + 14},
                  {.keptLine = 6, .name = "", .waypoints = 0, .bytes = 7}}));
    // Keywords are compared whole: DEF at index 7 is the factory reset, but DEFAULTS at index 10
    // is not listed. CLEARMEM counts with its argument too.
    EXPECT_EQ(check.oneShots, (std::vector<OneShot>{{OneShotCommand::ClearLogs, 5},
                                                    {OneShotCommand::FactoryReset, 7},
                                                    {OneShotCommand::ClearMemory, 8},
                                                    {OneShotCommand::ClearObstacles, 9}}));
}

// A UTF-16 file's lines reach the check as UTF-8, which a save writes in Windows-1252: one
// character, one byte.
TEST(CheckKeptLines, CountsAUtf16FilesCharactersAsTheSaveWritesThem) {
    // Four characters and 46 more make exactly the 50 allowed. In UTF-8 the ä takes two bytes, so
    // counting bytes would give 51 and add a TaskNameTooLong.
    const std::string name = "Käse" + std::string(46, 'n');
    const DeviceCheck check = CheckKeptLines({.lines = {Task(name)}, .inUtf8 = true});
    EXPECT_EQ(Described(check.breaks),
              std::vector<std::string>{"NotAscii line 0 NEWTASK \"$PFLAC,S,NEWTASK," + name +
                                       "\" 'ä' -> $PFLAC,S,NEWTASK,Kaese" + std::string(46, 'n')});
    // Ends the test if the task is missing, since the next line indexes the list.
    ASSERT_EQ(check.tasks.size(), 1u);
    // 7 for the task and 50 for the name, with no waypoints; a count of UTF-8 bytes would give 58.
    EXPECT_EQ(check.tasks[0].bytes, 7u + 50u);
}

} // namespace

} // namespace varnix
