/*
 * Checks what ReadConfiguration reports about a configuration file beside the settings it reads
 * from it. Small functions build the expected findings: they fill in the fields their kind uses
 * and leave the others at their defaults, so a case spells out just the facts it is about. A row
 * of the case table pairs the bytes of a file, from a fixture or joined from strings, with its
 * findings, and the parameterised test reads the bytes and compares the two lists, order included.
 * The last test takes one fixture through LoadSettings by its path, to cover the way in from disk.
 */
#include "commands.h"
#include "config_writer.h"
#include "load_findings.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace varnix {

namespace {

using namespace std::string_literals;

// Finds a row by keyword and returns its address in SettingTable. The loop variable has to be a
// reference, since the address of a copy would dangle after the return. An unknown keyword adds a
// test failure before nullptr goes back, so a misspelt name in a case is reported by name and does
// not just become a finding without a setting.
const SettingRow* Row(std::string_view keyword) {
    for (const SettingRow& row : SettingTable) {
        if (row.Keyword() == keyword) {
            return &row;
        }
    }
    ADD_FAILURE() << "no setting " << keyword;
    return nullptr;
}

// Expected when no line was read as a setting: for an empty file, but also for one whose lines are
// near misses such as "$pflac,s,baud,2". It stands ahead of the findings about single lines.
Finding NoSettings() {
    return {.kind = FindingKind::NoSettings};
}

// The setting and the keyword are separate because a longer key can be read as a setting's:
// "BAUD2,7" has the row of BAUD but the keyword "BAUD2". The shown row depends on the setting and
// not on the bad value: BAUD expects row 2 for "9", "7" and " 5" alike, RANGE expects row 0. The
// value keeps its leading blank or checksum as read.
Finding NotAnEntry(std::string_view setting, std::string keyword, std::string value, int shown) {
    return {.kind = FindingKind::NotAnEntry,
            .setting = Row(setting),
            .keyword = std::move(keyword),
            .value = std::move(value),
            .shownRow = shown};
}

// The value is the text as read, with a checksum still on it: "4B1A2C*5F" is reported whole. An
// empty ID is reported too, while "4b1a2c" and "ffffff" in lower case are good addresses and give
// no finding.
Finding NotAnAddress(std::string value) {
    return {.kind = FindingKind::NotAnAddress,
            .setting = Row("ID"),
            .keyword = "ID",
            .value = std::move(value)};
}

// For a number with bits set beyond the one the setting stands for, which is bit 1. "0x03" and
// "$3" hold bit 1 and another, so the flag is shown as set; "4" holds just another bit, so it is
// shown as not set. "2", "$2" and "0" lose nothing in the window and give no finding.
Finding OtherFlags(std::string value, bool shown) {
    return {.kind = FindingKind::OtherFlags,
            .setting = Row("CFLAGS"),
            .keyword = "CFLAGS",
            .value = std::move(value),
            .flagShown = shown};
}

// For flags that do not parse as a number to their last character: "on", but also "2 " with a
// blank after the digit. An empty value is no such case and gives no finding.
Finding NotANumber(std::string value) {
    return {.kind = FindingKind::NotANumber,
            .setting = Row("CFLAGS"),
            .keyword = "CFLAGS",
            .value = std::move(value)};
}

// The value is the whole text and shown is the part before its first comma. A comma with nothing
// after it counts as well: "Duo," is shown as "Duo". In "Doe $PFLAC,S,COMPID,X" the comma belongs
// to a second sentence, yet the text is still cut there, to "Doe $PFLAC".
Finding Cut(std::string_view setting, std::string value, std::string shown) {
    return {.kind = FindingKind::CutAtComma,
            .setting = Row(setting),
            .keyword = std::string(setting),
            .value = std::move(value),
            .shown = std::move(shown)};
}

// Counts the lines with the longer key itself and says whether the setting's value came from one
// of them. "BAUD,5" followed by "BAUD2,7" expects 1 line and read true, because the later line
// wins; two NMEAOUT1 lines followed by a NMEAOUT line expect 2 and false.
Finding Longer(std::string_view setting, std::string keyword, std::size_t lines, bool read) {
    return {.kind = FindingKind::LongerKey,
            .setting = Row(setting),
            .keyword = std::move(keyword),
            .keywordLines = lines,
            .read = read};
}

// One finding gathers the unknown keys of the whole file, in the order they first appear, with
// their line counts. Ten keys are named; lines of later keys go into furtherLines. In the case
// with keys A to L, the second A line still raises A to 2, while the two K lines and the one L
// line make the 3 further lines.
Finding NotSettings(std::vector<KeyCount> keys, std::size_t furtherLines = 0) {
    return {
        .kind = FindingKind::NotSettings, .keys = std::move(keys), .furtherLines = furtherLines};
}

// Reasons a line was not read, kept in a struct so that a case can name just those that apply, as
// in {.blanks = true}, where four bare bools in a call would be easy to swap. Several can hold at
// once.
struct Why {
    bool otherCase = false;
    bool lowerCase = false;
    bool blanks = false;
    bool noDollar = false;
};

// The keyword is as spelt in the line, "baud" or "BA UD", while the setting is the one it was
// meant for. Blanks around the keyword are dropped but those before the value stay: "S, RANGE,
// 3000" expects "RANGE" and " 3000".
Finding NotRead(std::string_view setting, std::string keyword, std::string value, Why why) {
    return {.kind = FindingKind::NotRead,
            .setting = Row(setting),
            .keyword = std::move(keyword),
            .value = std::move(value),
            .otherCase = why.otherCase,
            .lowerCase = why.lowerCase,
            .blanks = why.blanks,
            .noDollar = why.noDollar};
}

// Serves both CutAtLimit, where the reader took just part of the text, and TooLong, where it took
// the whole but a save would refuse it. The limit comes from MaxValueLength for the setting, so a
// case gives the length alone.
Finding Long(FindingKind kind, std::string_view setting, std::string value, std::size_t length) {
    return {.kind = kind,
            .setting = Row(setting),
            .keyword = std::string(setting),
            .value = std::move(value),
            .length = length,
            .limit = MaxValueLength(setting)};
}

Finding Unencodable(std::string_view setting, std::string value, std::string character) {
    return {.kind = FindingKind::Unencodable,
            .setting = Row(setting),
            .keyword = std::string(setting),
            .value = std::move(value),
            .character = std::move(character)};
}

// Expected once for the file, ahead of the findings about its lines, however many of them hold
// characters beyond ASCII.
Finding Utf8() {
    return {.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf8};
}

// The keyword and value are those of the last line, the one that is read. The count covers the
// lines read as this setting, longer keys included: NMEAOUT1 twice and NMEAOUT once make 3. Lines
// that repeat the same value are no duplicate.
Finding Duplicate(std::string_view setting, std::string keyword, std::string value,
                  std::size_t lines) {
    return {.kind = FindingKind::Duplicate,
            .setting = Row(setting),
            .keyword = std::move(keyword),
            .value = std::move(value),
            .lines = lines};
}

// For a setting that starts inside a line, where the reader does not look for one. afterCr tells
// the two causes apart: true when a lone CR stands before it, as in a file whose lines end in CR
// alone, false when other text of the same line does.
Finding Hidden(std::string_view setting, std::string value, bool afterCr) {
    return {.kind = FindingKind::Hidden,
            .setting = Row(setting),
            .keyword = std::string(setting),
            .value = std::move(value),
            .afterCr = afterCr};
}

// The count is for the whole file, but the finding stands where the first comment does. Indented
// comments count; a comment that holds an unknown key, such as "// comment $PFLAC,S,NOTE,1", is
// counted under that key instead.
Finding Comments(std::size_t lines) {
    return {.kind = FindingKind::CommentLines, .lines = lines};
}

// Counts lines that are neither comment, blank nor keyed. A sentence with an empty keyword belongs
// here, so "$PFLAC,S,,3" and a bare "$PFLAC,S," make 2, and so does "/ / not a comment", whose
// slashes are apart.
Finding OtherText(std::size_t lines) {
    return {.kind = FindingKind::OtherText, .lines = lines};
}

// A keyword wholly in lower case sets both flags, as "baud" does; mixed case such as "Baud2" sets
// otherCase alone.
const Why LowerCase{.otherCase = true, .lowerCase = true};

// Reads the bytes unchanged, so CRs and the encoding reach the reader as they are on disk. A
// fixture that cannot be opened yields an empty string, which shows up in its case as an
// unexpected NoSettings.
std::string Fixture(const char* name) {
    return test::ReadBytes(std::string(VARNIX_TEST_DATA) + "/" + name);
}

// CaseName turns what into the test's name, with "_" for anything but letters and digits. Two
// cases must therefore still differ after that, since GoogleTest refuses duplicate names.
struct FindingsCase {
    const char* what;
    std::string content;
    std::vector<Finding> findings;
};

// GoogleTest finds this by the argument's type and prints the label in place of the file's
// content.
void PrintTo(const FindingsCase& c, std::ostream* os) {
    *os << c.what;
}

class LoadFindings : public testing::TestWithParam<FindingsCase> {};

TEST_P(LoadFindings, NameWhatTheWindowCannotShowInFileOrder) {
    const Loaded loaded = ReadConfiguration(GetParam().content);
    // Compares whole lists, so a missing, extra or misplaced finding fails. Where one line causes
    // several, the cases expect Duplicate first, then LongerKey, then the finding about its value.
    EXPECT_EQ(loaded.findings, GetParam().findings);
    // The settings come from the same reading of the file as without findings.
    EXPECT_EQ(loaded.settings, ReadConfiguration(GetParam().content).settings);
}

// A std::string and not a literal, so that + joins it to the literals after it. It must stay ahead
// of EveryKind, whose initialiser uses it: objects in one source file are built in the order they
// are defined.
const std::string Line = "$PFLAC,S,";

// Every kind at once, more than a box shows: thirteen values, a longer key and an unknown one.
const std::string EveryKind =
    Line + "NOTE,a\r\n" + Line + "BAUD,9\r\n" + Line + "FREQ,868\r\n" + Line + "RANGE,1000\r\n" +
    Line + "NMEAOUT,4\r\n" + Line + "ACFT,14\r\n" + Line + "CFLAGS,on\r\n" + Line + "ID,auto\r\n" +
    Line + "LOGINT,0\r\n" + Line + "PILOT,a,b\r\n" + Line + "GLIDERID,c,d\r\n" + Line +
    "GLIDERTYPE,e,f\r\n" + Line + "COMPCLASS,g,h\r\n" + Line + "COMPIDX,i\r\n";

// The long texts below turn on the 240 bytes the reader takes of a value. 400 letters come back as
// 240; "Doe," and 300 letters come back as 4 + 236. With 239 letters and a two-byte "\xc3\xbc",
// byte 240 would split the character, so the whole character goes and 239 remain.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFindings,
    testing::Values(
        // Files as this editor writes them.
        FindingsCase{"defaults", Fixture("defaults.txt"), {}},
        FindingsCase{"competition", Fixture("competition.txt"), {}},
        FindingsCase{"every setting", Fixture("every_setting.txt"), {}},
        // Files as other programs and people write them.
        FindingsCase{"task declaration",
                     Fixture("task_declaration.txt"),
                     {Comments(1), NotAnEntry("BAUD", "BAUD", "7", 2),
                      NotAnEntry("RANGE", "RANGE", "65535", 0), OtherFlags("0x03", true),
                      NotAnAddress("4B1A2"), NotAnEntry("LOGINT", "LOGINT", "3", 2),
                      Cut("PILOT", "Muster, Hans", "Muster"),
                      NotSettings({{"NEWTASK", 1}, {"ADDWP", 5}, {"PRIV", 1}, {"NOTRACK", 1}})}},
        FindingsCase{"written by hand",
                     Fixture("foreign.txt"),
                     {Comments(1), NotAnEntry("BAUD", "BAUD", "4*3A", 2), OtherFlags("$3", true),
                      NotSettings({{"NEWKEY", 1}}), OtherText(1), Cut("PILOT", "Doe,John", "Doe")}},
        FindingsCase{"every kind, more than twelve",
                     EveryKind,
                     {NotSettings({{"NOTE", 1}}), NotAnEntry("BAUD", "BAUD", "9", 2),
                      NotAnEntry("FREQ", "FREQ", "868", 0), NotAnEntry("RANGE", "RANGE", "1000", 0),
                      NotAnEntry("NMEAOUT", "NMEAOUT", "4", 1), NotAnEntry("ACFT", "ACFT", "14", 1),
                      NotANumber("on"), NotAnAddress("auto"),
                      NotAnEntry("LOGINT", "LOGINT", "0", 2), Cut("PILOT", "a,b", "a"),
                      Cut("GLIDERID", "c,d", "c"), Cut("GLIDERTYPE", "e,f", "e"),
                      Cut("COMPCLASS", "g,h", "g"), Longer("COMPID", "COMPIDX", 1, true)}},
        // Not findings: other spellings of the same meaning, overridden lines, lines without "$".
        FindingsCase{"same meaning",
                     Line + "CFLAGS,2\r\n" + Line + "ID,4b1a2c\r\n" + Line + "PILOT,Doe*3A\r\n",
                     {}},
        FindingsCase{"automatic in lower case, flags in hex",
                     Line + "CFLAGS,$2\r\n" + Line + "ID,ffffff\r\n",
                     {}},
        FindingsCase{"no flags", Line + "CFLAGS,0\r\n", {}},
        FindingsCase{"flags without a value", Line + "CFLAGS,\r\n", {}},
        FindingsCase{"the same value again",
                     Line + "BAUD,1\r\n" + Line + "PILOT,Doe\r\n" + Line + "BAUD,1\r\n",
                     {}},
        // A key set to more than one value: the last line is read. Values compare as read, so
        // "Doe, John" is "Doe".
        FindingsCase{"overridden by a later line",
                     Line + "RANGE,65535\r\n" + Line + "RANGE,3000\r\n" + Line +
                         "PILOT,Doe, John\r\n" + Line + "PILOT,Doe\r\n",
                     {Duplicate("RANGE", "RANGE", "3000", 2)}},
        FindingsCase{
            "a later line that needs saying",
            Line + "RANGE,3000\r\n" + Line + "RANGE,65535\r\n",
            {Duplicate("RANGE", "RANGE", "65535", 2), NotAnEntry("RANGE", "RANGE", "65535", 0)}},
        // Settings that no candidate begins with: after a CR that ends no line, after another
        // sentence, inside a text.
        FindingsCase{"lines ended by CR alone",
                     Line + "BAUD,1\r" + Line + "FREQ,0\r" + Line + "PILOT,Anna\r",
                     {Hidden("FREQ", "0", true), Hidden("PILOT", "Anna", true)}},
        FindingsCase{
            "after another sentence",
            "$GPRMC,1 " + Line + "BAUD,4\r\n" + Line + "PILOT,Doe " + Line + "COMPID,X\r\n",
            {Hidden("BAUD", "4", false), Cut("PILOT", "Doe $PFLAC,S,COMPID,X", "Doe $PFLAC"),
             Hidden("COMPID", "X", false)}},
        // Values the window shows otherwise.
        FindingsCase{"list value with a checksum or blank",
                     Line + "ACFT,1*3A\r\n" + Line + "BAUD, 5\r\n" + Line + "LOGINT\r\n",
                     {NotAnEntry("ACFT", "ACFT", "1*3A", 1), NotAnEntry("BAUD", "BAUD", " 5", 2),
                      NotAnEntry("LOGINT", "LOGINT", "", 2)}},
        FindingsCase{"flags", Line + "CFLAGS,4\r\n", {OtherFlags("4", false)}},
        FindingsCase{"all flags", Line + "CFLAGS,-1\r\n", {OtherFlags("-1", true)}},
        FindingsCase{"flag value followed by a blank", Line + "CFLAGS,2 \r\n", {NotANumber("2 ")}},
        FindingsCase{"device IDs", Line + "ID,\r\n", {NotAnAddress("")}},
        FindingsCase{
            "device ID with checksum", Line + "ID,4B1A2C*5F\r\n", {NotAnAddress("4B1A2C*5F")}},
        FindingsCase{
            "texts cut at a comma, a trailing comma and Windows-1252",
            Line + "GLIDERTYPE,Duo,\r\n" + Line + "COMPCLASS,Open\r\n" + Line +
                "PILOT,M\xfcller, Hans\r\n",
            {Cut("GLIDERTYPE", "Duo,", "Duo"), Cut("PILOT", "M\u00fcller, Hans", "M\u00fcller")}},
        FindingsCase{"a text as far as the reader sees it",
                     Line + "PILOT,Doe," + std::string(300, 'x') + "\r\n",
                     {Cut("PILOT", "Doe," + std::string(236, 'x'), "Doe")}},
        // Keys that only begin with a setting's, and keys of no setting.
        FindingsCase{"longer key read as the setting",
                     Line + "BAUD,5\r\n" + Line + "BAUD2,7\r\n",
                     {Duplicate("BAUD", "BAUD2", "7", 2), Longer("BAUD", "BAUD2", 1, true),
                      NotAnEntry("BAUD", "BAUD2", "7", 2)}},
        FindingsCase{
            "longer key overridden",
            Line + "NMEAOUT1,2\r\n" + Line + "NMEAOUT1,3\r\n" + Line + "NMEAOUT,3\r\n",
            {Longer("NMEAOUT", "NMEAOUT1", 2, false), Duplicate("NMEAOUT", "NMEAOUT", "3", 3)}},
        FindingsCase{"unknown keys counted, empty keywords skipped",
                     Line + "X,1\r\n" + Line + "Y,1\r\n" + Line + "X,2\r\n" + Line + ",3\r\n" +
                         Line + "\r\n" + Line + "BAUD,2\r\n",
                     {NotSettings({{"X", 2}, {"Y", 1}}), OtherText(2)}},
        // Lines that no key names, which a save keeps only when asked: counted, blank ones not.
        FindingsCase{"comments, blank lines and other sentences",
                     "// comment\r\n\r\nLXWP0,Y,,,\r\n  // indented\n# $ sign in a remark\r\n" +
                         Line + "BAUD,2\r\n \t\r\n",
                     {Comments(2), OtherText(2)}},
        FindingsCase{"one of each, other text first",
                     "$GPRMC,1\r\n// comment $PFLAC,S,NOTE,1\r\n/ / not a comment\r\n" + Line +
                         "BAUD,2\r\n// comment\r\n",
                     {OtherText(2), NotSettings({{"NOTE", 1}}), Comments(1)}},
        // A wrong file.
        FindingsCase{"empty file", "", {NoSettings()}},
        FindingsCase{"no configuration lines",
                     "hello\r\n$GPRMC,1\r\n$pflac,s,baud,2\r\n",
                     {NoSettings(), OtherText(2), NotRead("BAUD", "baud", "2", LowerCase)}},
        // Lines meant as settings that the reader does not read; a longer keyword is a setting's
        // as the reader would read it.
        FindingsCase{"settings in other spellings",
                     "$pflac,s,baud,4\r\n $PFLAC, S, RANGE, 3000\r\nPFLAC,S,LOGINT,8\r\n" + Line +
                         "PILOT,Anna\r\n" + Line + "baud,4\r\n" + Line + "Baud2,1\r\n",
                     {NotRead("BAUD", "baud", "4", LowerCase),
                      NotRead("RANGE", "RANGE", " 3000", {.blanks = true}),
                      NotRead("LOGINT", "LOGINT", "8", {.noDollar = true}),
                      NotRead("BAUD", "baud", "4", LowerCase),
                      NotRead("BAUD", "Baud2", "1", {.otherCase = true})}},
        // Blanks anywhere in the line's first fields.
        FindingsCase{"blanks inside words",
                     "$PF LAC,S,BAUD,3\r\n$PFLAC,S,BA UD,3\r\n" + Line + "FREQ,0\r\n",
                     {NotRead("BAUD", "BAUD", "3", {.blanks = true}),
                      NotRead("BAUD", "BA UD", "3", {.blanks = true})}},
        FindingsCase{"unread line beside the read one",
                     Line + "RANGE,3000\r\n$PFLAC,S,range,4000\r\n",
                     {NotRead("RANGE", "range", "4000", LowerCase)}},
        FindingsCase{"keys beyond those a box names",
                     Line + "A,1\r\n" + Line + "B,1\r\n" + Line + "C,1\r\n" + Line + "D,1\r\n" +
                         Line + "E,1\r\n" + Line + "F,1\r\n" + Line + "G,1\r\n" + Line + "H,1\r\n" +
                         Line + "I,1\r\n" + Line + "J,1\r\n" + Line + "K,1\r\n" + Line + "A,2\r\n" +
                         Line + "L,1\r\n" + Line + "K,2\r\n" + Line + "BAUD,2\r\n",
                     {NotSettings({{"A", 2},
                                   {"B", 1},
                                   {"C", 1},
                                   {"D", 1},
                                   {"E", 1},
                                   {"F", 1},
                                   {"G", 1},
                                   {"H", 1},
                                   {"I", 1},
                                   {"J", 1}},
                                  3)}},
        // Texts a save would refuse as they are shown.
        FindingsCase{"text cut at the line limit",
                     Line + "BAUD,9\r\n" + Line + "PILOT," + std::string(400, 'n') + "\r\n",
                     {NotAnEntry("BAUD", "BAUD", "9", 2),
                      Long(FindingKind::CutAtLimit, "PILOT", std::string(240, 'n'), 240)}},
        FindingsCase{"text longer than a save keeps",
                     Line + "COMPID," + std::string(238, 'i') + "\r\n" + Line + "GLIDERID," +
                         std::string(235, 'g') + "\r\n",
                     {Long(FindingKind::TooLong, "COMPID", std::string(238, 'i'), 238)}},
        // UTF-8.
        FindingsCase{"UTF-8", Line + "PILOT,M\xc3\xbcller\r\n" + Line + "BAUD,2\r\n", {Utf8()}},
        FindingsCase{"UTF-8 with a character Windows-1252 cannot hold",
                     Line + "COMPCLASS,Club \xe2\x9c\x93\r\n" + Line + "PILOT,\xc3\xbc, x\r\n",
                     {Utf8(), Unencodable("COMPCLASS", "Club \u2713", "\u2713"),
                      Cut("PILOT", "\u00fc, x", "\u00fc")}},
        FindingsCase{"UTF-8 cut inside a character",
                     Line + "PILOT," + std::string(239, 'a') + "\xc3\xbc\r\n",
                     {Utf8(), Long(FindingKind::CutAtLimit, "PILOT", std::string(239, 'a'), 239)}},
        FindingsCase{"only a task",
                     Line + "NEWTASK,T\r\n" + Line + "ADDWP,1\r\n" + Line + "ADDWP,2\r\n",
                     {NoSettings(), NotSettings({{"NEWTASK", 1}, {"ADDWP", 2}})}}),
    test::CaseName{});

// The instantiated suite above is called Files/LoadFindings, so this plain test of the same name
// is a suite of its own and needs no parameter.
TEST(LoadFindings, LoadSettingsReportsThemFromTheFile) {
    const Result<Loaded> loaded =
        LoadSettings(std::string(VARNIX_TEST_DATA) + "/task_declaration.txt");
    // ASSERT and not EXPECT, because the lines below use value(), which a failed load does not
    // have. The error is streamed just when the check fails.
    ASSERT_TRUE(loaded) << loaded.error();
    // The same eight that the "task declaration" case lists one by one, so the count is enough
    // here.
    EXPECT_EQ(loaded.value().findings.size(), 8u);
    EXPECT_EQ(loaded.value().settings.infoRange, DefaultIndex(InfoRangeItems));
    // The file's "Muster, Hans" as cut at the comma.
    EXPECT_EQ(loaded.value().settings.logPilot, "Muster");
}

} // namespace
} // namespace varnix
