// The lines that a load's box shows for each finding, word for word, and the box's cap.

#include "setting_table.h"
#include "words/LoadFindingText.h"

#include <QTest>

using namespace varnix;
using namespace Qt::StringLiterals;

// Passes hand-built Finding values to the functions that word a load's box and compares the result
// with literals; no file is read. The table in lines_data() pins the wording of single findings
// through findingLines(), one row at a time in lines(). The other two tests call
// loadFindingsText() for the whole box: its heading, its cap and the place of the encoding notice.
// They all share Names, which stands in for the window's labels.
Q_DECLARE_METATYPE(varnix::Finding)

namespace {

// As the window names its controls.
const FindingNames Names{
    .label =
        [](const SettingRow& row) {
            // Compares addresses, not contents: the caller must pass the table's own row, not a
            // copy of it.
            if (&row == &RowOf(&Settings::infoRange))
                return u"Traffic Information Range"_s;
            if (&row == &RowOf(&Settings::competitionMode))
                return u"Competition Mode"_s;
            // Every other setting gets this label too. That does no harm while the rows for other
            // settings expect the keyword, such as PILOT or BAUD; a new row that expects another
            // setting's label needs its own case above.
            return u"Logging Interval"_s;
        },
    .automatic = u"Automatic"_s,
};

// "K0", "K1", ...: keys of no setting. Appended, since GCC 12 warns, wrongly, of an overlapping
// copy in "K" + std::to_string(i) when it optimises (-Wrestrict).
std::string unknownKey(int i) {
    std::string key = "K";
    key += std::to_string(i);
    return key;
}

// Key number i stands on i + 1 lines, so the counts differ and a mixed-up one shows: ten keys give
// K0 once up to K9 ten times, 55 lines in all.
Finding notSettings(int keys) {
    Finding f{.kind = FindingKind::NotSettings};
    for (int i = 0; i < keys; ++i)
        f.keys.push_back({unknownKey(i), static_cast<std::size_t>(i + 1)});
    return f;
}

} // namespace

class LoadFindingTextTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before lines() because of its name, and supplies the rows on which that test is
    // repeated.
    void lines_data();
    void lines();
    void boxShowsTwelveLinesThenHowManyMore();
    void encodingStandsBeforeTheHeading();
};

// A row sets just the fields that matter to its kind. Those left out keep their defaults, and
// several pairs of rows differ in one flag to pin both wordings.
void LoadFindingTextTest::lines_data() {
    QTest::addColumn<Finding>("finding");
    QTest::addColumn<QString>("line");

    const SettingRow* range = &RowOf(&Settings::infoRange);
    const SettingRow* interval = &RowOf(&Settings::logInterval);
    const SettingRow* flags = &RowOf(&Settings::competitionMode);
    const SettingRow* id = &RowOf(&Settings::deviceId);
    const SettingRow* pilot = &RowOf(&Settings::logPilot);
    const SettingRow* baud = &RowOf(&Settings::baudRate);

    QTest::newRow("no settings")
        << Finding{.kind = FindingKind::NoSettings}
        << u"The file holds none of the settings of this editor; every setting shows its "
           "default."_s;
    // The finding carries no list of choices: they come from the setting's row, so changing that
    // table's entries changes this sentence. shownRow counts from 0, hence 2000m.
    QTest::newRow("range that is no entry")
        << Finding{.kind = FindingKind::NotAnEntry,
                   .setting = range,
                   .keyword = "RANGE",
                   .value = "65535",
                   .shownRow = 0}
        << u"Traffic Information Range: \"65535\" is none of its choices (2000m, 2500m, 3000m, "
           "3500m, 4000m, 5000m); shown as 2000m"_s;
    // shownRow 2 is the third of 1, 2, 4 and 8 sec, so 4 sec. A missing value is worded as such
    // instead of being shown as a pair of quotes.
    QTest::newRow("interval without a value")
        << Finding{.kind = FindingKind::NotAnEntry,
                   .setting = interval,
                   .keyword = "LOGINT",
                   .value = "",
                   .shownRow = 2}
        << u"Logging Interval: (no value) is none of its choices (1 sec, 2 sec, 4 sec, 8 sec); "
           "shown as 4 sec"_s;
    // The line starts with the keyword rather than a label, and ends with the word that Names
    // gives as automatic.
    QTest::newRow("device ID")
        << Finding{.kind = FindingKind::NotAnAddress,
                   .setting = id,
                   .keyword = "ID",
                   .value = "4B1A2"}
        << u"ID \"4B1A2\": not a valid aircraft address; shown as Automatic"_s;
    // flagShown tells whether Competition Mode is on; the next row leaves it out and expects
    // "off". The value is quoted as the file has it, 0x03 and not 3.
    QTest::newRow("flags with competition mode")
        << Finding{.kind = FindingKind::OtherFlags,
                   .setting = flags,
                   .keyword = "CFLAGS",
                   .value = "0x03",
                   .flagShown = true}
        << u"CFLAGS \"0x03\": only \"Competition Mode\" is kept"_s;
    QTest::newRow("flags without competition mode")
        << Finding{.kind = FindingKind::OtherFlags,
                   .setting = flags,
                   .keyword = "CFLAGS",
                   .value = "4"}
        << u"CFLAGS \"4\": \"Competition Mode\" is off, and the other flags are not kept"_s;
    QTest::newRow("flags that are no number")
        << Finding{.kind = FindingKind::NotANumber,
                   .setting = flags,
                   .keyword = "CFLAGS",
                   .value = "on"}
        << u"CFLAGS \"on\": not a number; \"Competition Mode\" is off"_s;
    // value is the whole text from the file and shown the part before the comma, so the user can
    // see what was lost.
    QTest::newRow("text cut at a comma")
        << Finding{.kind = FindingKind::CutAtComma,
                   .setting = pilot,
                   .keyword = "PILOT",
                   .value = "M\u00fcller, Hans",
                   .shown = "M\u00fcller"}
        << u"PILOT \"M\u00fcller, Hans\": read as \"M\u00fcller\""_s;
    // keyword is what the file says, BAUD2, while the plain BAUD comes from the setting. With read
    // set, the line was used; the next row leaves it out, as a later line won.
    QTest::newRow("longer key that was read")
        << Finding{.kind = FindingKind::LongerKey,
                   .setting = baud,
                   .keyword = "BAUD2",
                   .keywordLines = 1,
                   .read = true}
        << u"BAUD2: read as BAUD, since it begins with that key; a save writes it as BAUD"_s;
    // The count in brackets appears from two lines on; the single line of the row above has none.
    QTest::newRow("longer key overridden")
        << Finding{.kind = FindingKind::LongerKey,
                   .setting = &RowOf(&Settings::messages),
                   .keyword = "NMEAOUT1",
                   .keywordLines = 2}
        << u"NMEAOUT1 (2 lines): begins with NMEAOUT, but a later line is read for NMEAOUT; a "
           "save does not write it"_s;
    // The total adds up lines, not keys: 1 + 5 + 1 + 1 = 8. A key with one line is named without a
    // count.
    QTest::newRow("task declaration")
        << Finding{.kind = FindingKind::NotSettings,
                   .keys = {{"NEWTASK", 1}, {"ADDWP", 5}, {"PRIV", 1}, {"NOTRACK", 1}}}
        << u"8 lines of keys that are no setting of this editor: NEWTASK, 5 lines of ADDWP, PRIV, "
           "NOTRACK; a save does not write them"_s;
    QTest::newRow("one key") << Finding{.kind = FindingKind::NotSettings, .keys = {{"PRIV", 1}}}
                             << u"PRIV: not a setting of this editor; a save does not write it"_s;
    // Three lines of a single key take the long sentence: the short one of the row above is for a
    // total of one line, not for one key.
    QTest::newRow("one key, many lines")
        << Finding{.kind = FindingKind::NotSettings, .keys = {{"ADDWP", 3}}}
        << u"3 lines of keys that are no setting of this editor: 3 lines of ADDWP; a save does "
           "not write them"_s;
    // The ten named keys hold 55 lines and the further ones 21, which makes the 76 expected.
    // Further keys are known by their number of lines alone, so the sentence cannot say how many
    // keys they are.
    Finding further = notSettings(10);
    further.furtherLines = 21;
    QTest::newRow("more keys than a line names")
        << further
        << u"76 lines of keys that are no setting of this editor: K0, 2 lines of K1, 3 lines of "
           "K2, 4 lines of K3, 5 lines of K4, 6 lines of K5, 7 lines of K6, 8 lines of K7, 9 "
           "lines of K8, 10 lines of K9 and 21 lines of further keys; a save does not write "
           "them"_s;
    // 1 + 1 = 2 lines, with the singular "one line of another key". The key holds "%2" to prove
    // that text from a file is not taken for a placeholder when the counts are filled in.
    QTest::newRow("one line beyond the keys named")
        << Finding{.kind = FindingKind::NotSettings, .keys = {{"K%2", 1}}, .furtherLines = 1}
        << u"2 lines of keys that are no setting of this editor: K%2 and one line of another key; "
           "a save does not write them"_s;
    QTest::newRow("UTF-8")
        << Finding{.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf8}
        << u"The file is written in UTF-8: its texts show as written, and a save writes them in "
           "Windows-1252."_s;
    // The keyword is shown in upper case, as it ought to be written, and the words after it say
    // what was wrong. otherCase with lowerCase gives "in lower case"; otherCase alone, as in the
    // row with every reason, gives "in mixed case".
    QTest::newRow("keyword in lower case")
        << Finding{.kind = FindingKind::NotRead,
                   .setting = baud,
                   .keyword = "baud",
                   .value = "4",
                   .otherCase = true,
                   .lowerCase = true}
        << u"BAUD \"4\" in lower case is not read: only upper-case keywords are read"_s;
    QTest::newRow("blanks, no value")
        << Finding{.kind = FindingKind::NotRead,
                   .setting = range,
                   .keyword = "RANGE",
                   .blanks = true}
        << u"RANGE (no value) with blanks is not read: blanks are not skipped"_s;
    // Faults and reasons come in the same fixed order: case, blanks, then the missing "$". The
    // value keeps its leading blank inside the quotes, since that blank is part of what the user
    // has to find.
    QTest::newRow("every reason, value with blanks")
        << Finding{.kind = FindingKind::NotRead,
                   .setting = interval,
                   .keyword = "LogInt",
                   .value = " 8",
                   .otherCase = true,
                   .blanks = true,
                   .noDollar = true}
        << u"LOGINT \" 8\" in mixed case, with blanks, without \"$\" is not read: only "
           "upper-case keywords are read; blanks are not skipped; a line is read only from its "
           "\"$\""_s;
    // Two different numbers meet here: 240 characters survived the cut, but a save takes 238, so
    // even the cut text would be refused. The 255 is not in the finding; the wording brings it
    // along. "%2" in the value must again come through untouched.
    QTest::newRow("text cut at the line limit")
        << Finding{.kind = FindingKind::CutAtLimit,
                   .setting = pilot,
                   .keyword = "PILOT",
                   .value = "n%2n",
                   .length = 240,
                   .limit = 238}
        << u"PILOT \"n%2n\": cut at the line limit of 255 characters to 240 characters; a save "
           "keeps at most 238 and refuses longer"_s;
    // The tags have to come out as they stand: the function returns plain text and neither escapes
    // nor interprets them. One character over the limit, 239 against 238, is enough for this
    // finding.
    QTest::newRow("text too long")
        << Finding{.kind = FindingKind::TooLong,
                   .setting = pilot,
                   .keyword = "PILOT",
                   .value = "<b>x</b>",
                   .length = 239,
                   .limit = 238}
        << u"PILOT \"<b>x</b>\": 239 characters; a save keeps at most 238 and refuses longer"_s;
    QTest::newRow("character outside Windows-1252")
        << Finding{.kind = FindingKind::Unencodable,
                   .setting = pilot,
                   .keyword = "PILOT",
                   .value = "Club \u2713",
                   .character = "\u2713"}
        << u"PILOT \"Club \u2713\": holds \"\u2713\", which Windows-1252 cannot hold; a save "
           "refuses it"_s;
    QTest::newRow("UTF-16")
        << Finding{.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf16}
        << u"The file is written in UTF-16: its texts show as written, and a save writes them "
           "in Windows-1252."_s;
    // lines counts all lines of the key, the one read included, and value is that of the last.
    QTest::newRow("key set twice") << Finding{.kind = FindingKind::Duplicate,
                                              .setting = baud,
                                              .keyword = "BAUD",
                                              .value = "1",
                                              .lines = 2}
                                   << u"BAUD (2 lines): only the last one is read, \"1\""_s;
    // Hidden has two causes with different advice: afterCr blames the line end before it, and
    // without it, as in the next row, the line is said to stand after other text.
    QTest::newRow("after a CR alone")
        << Finding{.kind = FindingKind::Hidden,
                   .setting = range,
                   .keyword = "RANGE",
                   .value = "3000",
                   .afterCr = true}
        << u"RANGE \"3000\" is not read: the line before it ends in CR alone, which does not "
           "end a line"_s;
    QTest::newRow("after another sentence")
        << Finding{.kind = FindingKind::Hidden, .setting = baud, .keyword = "BAUD", .value = "4"}
        << u"BAUD \"4\" is not read: it stands after other text on its line, which is read "
           "only from its first \"$\""_s;
    // Comment lines and other text each have a plural and a singular row, because the verb's
    // object changes with the count as well: "them" against "it", with "One" spelled out.
    QTest::newRow("comment lines") << Finding{.kind = FindingKind::CommentLines, .lines = 3}
                                   << u"3 comment lines: a save does not write them"_s;
    QTest::newRow("one comment line") << Finding{.kind = FindingKind::CommentLines, .lines = 1}
                                      << u"One comment line: a save does not write it"_s;
    QTest::newRow("lines of other text") << Finding{.kind = FindingKind::OtherText, .lines = 2}
                                         << u"2 lines of other text: a save does not write them"_s;
    QTest::newRow("one line of other text")
        << Finding{.kind = FindingKind::OtherText, .lines = 1}
        << u"One line of other text: a save does not write it"_s;
}

// Comparing whole lists also checks that one finding gives exactly one line, which the box's cap
// of twelve relies on.
void LoadFindingTextTest::lines() {
    QFETCH(Finding, finding);
    QFETCH(QString, line);
    QCOMPARE(findingLines({finding}, Names), QStringList{line});
}

void LoadFindingTextTest::boxShowsTwelveLinesThenHowManyMore() {
    const QString heading =
        u"\"/card/flarmcfg.txt\" holds what the window cannot show as it is; a save will not "
        "write it back:"_s;
    // 12 is the largest count shown in full and 13 the first that is cut; 1 and 20 stand for the
    // cases well to either side.
    for (const int count : {1, 12, 13, 20}) {
        std::vector<Finding> findings;
        QStringList expected{heading};
        for (int i = 0; i < count; ++i) {
            // Each finding has a key of its own, so a line that is dropped, repeated or out of
            // order shows in the comparison.
            findings.push_back({.kind = FindingKind::NotSettings, .keys = {{unknownKey(i), 1}}});
            if (i < 12)
                expected.append(
                    u"K%1: not a setting of this editor; a save does not write it"_s.arg(i));
        }
        // For 13 findings the box holds the heading, K0 to K11 and "and 1 more", 14 lines in all;
        // the closing line comes on top of the twelve. For 12 there is none, never "and 0 more".
        if (count > 12)
            expected.append(u"and %1 more"_s.arg(count - 12));
        QCOMPARE(loadFindingsText(u"/card/flarmcfg.txt"_s, findings, Names), expected.join(u'\n'));
    }
}

// The encoding notice does not fit under a heading of what a save will not write back.
void LoadFindingTextTest::encodingStandsBeforeTheHeading() {
    const Finding encoding{.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf8};
    // Takes the notice from findingLines() instead of spelling it out, as the table already pins
    // its words; what is checked here is where it stands.
    const QString utf8 = findingLines({encoding}, Names).constFirst();
    // With nothing but the notice there is no heading at all, since no content is left out of a
    // save.
    QCOMPARE(loadFindingsText(u"f.txt"_s, {encoding}, Names), utf8);
    // Both findings give the notice, a blank line, and then the heading followed by the remaining
    // line.
    QCOMPARE(loadFindingsText(u"f.txt"_s,
                              {encoding, {.kind = FindingKind::CommentLines, .lines = 1}}, Names),
             utf8 + u"\n\n\"f.txt\" holds what the window cannot show as it is; a save will not "
                    "write it back:\nOne comment line: a save does not write it"_s);
}

// Wording needs no widgets, so the test runs without a display. The moc include stays below the
// class it belongs to.
QTEST_GUILESS_MAIN(LoadFindingTextTest)
#include "load_finding_text_test.moc"
