// The sentences that the user reads for each error the library reports, word for word.

#include "setting_table.h"
#include "words/ErrorText.h"

#include <QTest>
#include <cerrno>

using namespace varnix;
using namespace Qt::StringLiterals;

// Feeds hand-built Error values to errorText() and errorsText() and compares what comes back with
// literals. sentences_data() fills a table that sentences() reads row by row, while
// refusalsOneSentenceEach() passes whole lists. Paths, sizes and errno values are plain data here:
// no file is opened and no save is run. The metatype declarations let Command and Error travel
// through the test table, which stores its cells by metatype.
Q_DECLARE_METATYPE(varnix::Error)
Q_DECLARE_METATYPE(varnix::Command)

class ErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest finds this slot by its name: the test's name plus "_data". Renaming one without the
    // other leaves sentences() without its rows.
    void sentences_data();
    void sentences();
    void refusalsOneSentenceEach();
};

void ErrorTextTest::sentences_data() {
    // Each row below must stream its four values in this column order and with these exact types;
    // QtTest stops the run on a mismatch.
    QTest::addColumn<Command>("command");
    QTest::addColumn<Error>("error");
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<QString>("sentence");

    const SettingRow* pilot = &RowOf(&Settings::logPilot);
    QTest::newRow("value too long")
        << Command::Save
        << Error{.kind = ErrorKind::TooLong, .setting = pilot, .length = 239, .limit = 238}
        << u"Pilot Name"_s
        << u"Cannot save: the Pilot Name is 239 characters long, but its line of the "
           "configuration file holds at most 238."_s;
    // The narrow literals in Error and the UTF-16 literal expected must meet as the same
    // character, so this row also checks the decoding.
    QTest::newRow("character outside Windows-1252")
        << Command::Save
        << Error{.kind = ErrorKind::Unencodable, .setting = pilot, .character = "\u2713"}
        << u"Pilot Name"_s
        << u"Cannot save: the Pilot Name holds the character \"\u2713\", which a configuration "
           "file (Windows-1252) cannot hold."_s;
    // The setting is the pilot's row, yet the sentence says Competition Id: the name comes from
    // the caller's settingName, not from the row.
    QTest::newRow("line break")
        << Command::Save << Error{.kind = ErrorKind::LineBreak, .setting = pilot}
        << u"Competition Id"_s
        << u"Cannot save: the Competition Id holds a line break, which would split its line of "
           "the configuration file."_s;
    // The part after the colon is the system's own wording for ENOENT, so the row relies on that
    // English text. No setting is involved, hence the empty name.
    QTest::newRow("save into a missing folder")
        << Command::Save
        << Error{.kind = ErrorKind::System, .file = "/no/such/flarmcfg.txt", .errnum = ENOENT}
        << QString() << u"Could not save \"/no/such/flarmcfg.txt\": No such file or directory."_s;
    QTest::newRow("save onto a folder")
        << Command::Save << Error{.kind = ErrorKind::Folder, .file = "/tmp"} << QString()
        << u"Could not save \"/tmp\": it is a folder, not a file."_s;
    QTest::newRow("load of a device")
        << Command::Load << Error{.kind = ErrorKind::NotRegular, .file = "/dev/zero"} << QString()
        << u"Could not load \"/dev/zero\": it is not a regular file."_s;
    // 1 << 20 is 1048576 bytes, which the sentence turns into 1 MiB; the next row's limit of 10 is
    // no whole MiB and stays in bytes.
    QTest::newRow("load of a file over 1 MiB")
        << Command::Load
        << Error{.kind = ErrorKind::TooLarge, .file = "big.txt", .limit = std::size_t{1} << 20}
        << QString() << u"Could not load \"big.txt\": it is larger than 1 MiB."_s;
    QTest::newRow("limit that is no whole MiB")
        << Command::Load << Error{.kind = ErrorKind::TooLarge, .file = "f", .limit = 10}
        << QString() << u"Could not load \"f\": it is larger than 10 bytes."_s;
    QTest::newRow("kept line of a UTF-16 file")
        << Command::Save
        << Error{.kind = ErrorKind::Unencodable,
                 .keptLine = "$PFLAC,S,ADDWP,\u0141\u00F3d\u017A",
                 .character = "\u0141"}
        << QString()
        << u"Cannot save: the kept line \"$PFLAC,S,ADDWP,\u0141\u00F3d\u017A\" holds the character "
           "\"\u0141\", which a configuration file (Windows-1252) cannot hold."_s;
    // The limit is 2097152 bytes, so this length is 48 over. The length is printed in exact bytes,
    // since "2 MiB, more than 2 MiB" would tell the user nothing.
    QTest::newRow("save with kept lines over 2 MiB")
        << Command::Save
        << Error{.kind = ErrorKind::TooLarge,
                 .file = "flarmcfg.txt",
                 .length = 2097200,
                 .limit = std::size_t{2} << 20}
        << QString()
        << u"Could not save \"flarmcfg.txt\": the kept lines would take 2097200 bytes, more than "
           "the 2 MiB that a load takes."_s;
    // The same kind and command as the load over 1 MiB, but with a length given: that selects the
    // sentence about the lines a save would have to write.
    QTest::newRow("load of a file whose other lines a save could not write")
        << Command::Load
        << Error{.kind = ErrorKind::TooLarge,
                 .file = "tasks.txt",
                 .length = 2359296,
                 .limit = std::size_t{2} << 20}
        << QString()
        << u"Could not load \"tasks.txt\": its lines besides the settings would take 2359296 "
           "bytes in a save, more than 2 MiB."_s;
    QTest::newRow("no permission, name in UTF-8")
        << Command::Load
        << Error{.kind = ErrorKind::System, .file = "Z\u00fcrich.txt", .errnum = EACCES}
        << QString() << u"Could not load \"Z\u00fcrich.txt\": Permission denied."_s;
    // ReadOnly has its own sentence: errnum is EACCES here as in the row above, but "Permission
    // denied" does not appear.
    QTest::newRow("save onto a read-only file")
        << Command::Save
        << Error{.kind = ErrorKind::ReadOnly, .file = "flarmcfg.txt", .errnum = EACCES} << QString()
        << u"Could not save \"flarmcfg.txt\": the file is read-only."_s;
    QTest::newRow("save onto a read-only card")
        << Command::Save
        << Error{.kind = ErrorKind::System, .file = "/media/card/flarmcfg.txt", .errnum = EROFS}
        << QString() << u"Could not save \"/media/card/flarmcfg.txt\": Read-only file system."_s;
    QTest::newRow("full disk") << Command::Save
                               << Error{.kind = ErrorKind::System, .file = "f", .errnum = EFBIG}
                               << QString() << u"Could not save \"f\": File too large."_s;
}

void ErrorTextTest::sentences() {
    QFETCH(Command, command);
    QFETCH(Error, error);
    QFETCH(QString, settingName);
    QFETCH(QString, sentence);
    QCOMPARE(errorText(command, error, settingName), sentence);
}

// A save that refuses several values says so of each, in their order, one per line.
void ErrorTextTest::refusalsOneSentenceEach() {
    const SettingRow* pilot = &RowOf(&Settings::logPilot);
    const SettingRow* compId = &RowOf(&Settings::logCompetitionId);
    // Rows are told apart by address, which works because RowOf() refers to the same row each
    // time. A null row, as in the Folder error below, would get an empty name.
    const auto name = [&](const SettingRow* row) {
        return row == pilot ? u"Pilot Name"_s : row == compId ? u"Competition Id"_s : QString();
    };
    // The character is the text "%1" on purpose: if values were filled in by chained arg() calls,
    // a later call would replace it, and the sentence would lose what the user typed.
    const Errors errors{
        Error{.kind = ErrorKind::TooLong, .setting = pilot, .length = 240, .limit = 238},
        Error{.kind = ErrorKind::Unencodable, .setting = compId, .character = "%1"},
    };
    // The sentences are joined by a line break, with none after the last one, and each repeats
    // "Cannot save".
    QCOMPARE(errorsText(Command::Save, errors, name),
             u"Cannot save: the Pilot Name is 240 characters long, but its line of the "
             "configuration file holds at most 238.\n"
             "Cannot save: the Competition Id holds the character \"%1\", which a configuration "
             "file (Windows-1252) cannot hold."_s);
    QCOMPARE(errorsText(Command::Load, {Error{.kind = ErrorKind::Folder, .file = "/tmp"}}, name),
             u"Could not load \"/tmp\": it is a folder, not a file."_s);
}

// The wording needs no widgets, so a QCoreApplication without a display is enough. The moc include
// has to follow the class, which is declared in this source file.
QTEST_GUILESS_MAIN(ErrorTextTest)
#include "error_text_test.moc"
