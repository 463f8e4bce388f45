// Where a save goes and what it keeps, as a pilot meets it: after a load the save proposes where
// that file's settings belong, not another card confirmed earlier; a card taken out is not
// written through its empty mount folder; the title names the file and marks unsaved changes; a
// save over a file with a task, comments or other keys asks before it leaves them out; a save
// after the pilot switched off the competition mode that the loaded file switched on writes the
// line that switches it off.

#include "fat_card.h"
#include "window_test.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace varnix;
using test::readFile;
using test::writeFile;
using namespace Qt::StringLiterals;

class SaveTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void init();
    void proposalAfterALoad_data();
    void proposalAfterALoad();
    void titleNamesTheFileAndMarksChanges();
    void realCardsOneAfterTheOther();
    void linesLeftOutAskFirst_data();
    void linesLeftOutAskFirst();
    void questionOnScreenKeepsOnReturn();
    void competitionModeSwitchedOff_data();
    void competitionModeSwitchedOff();

private:
    // Cards mounted as vfat below the test's media folder; the others taken out, their folders
    // left behind as a desktop leaves them.
    void plugIn(const QStringList& cards);
    // The file the Save dialog proposes now, cancelled.
    QString saveProposal();
    QString shownTitle() const { return window->windowHandle()->title(); }
};

void SaveTest::init() {
    WindowTest::init();
    useOwnHome();
    showPage(u"GeneralSettingsButton"_s);
}

void SaveTest::plugIn(const QStringList& cards) {
    QList<Volume> volumes{{u"/"_s, "ext4", false}};
    for (const QString& card : cards) {
        QVERIFY(QDir().mkpath(path(u"media/"_s + card)));
        volumes.append({path(u"media/"_s + card), "vfat", false});
    }
    desktop->setVolumes(volumes, {path(u"media"_s)});
}

QString SaveTest::saveProposal() {
    save(QString());
    return desktop->fileDialogs().constLast().selectedFiles.value(0);
}

void SaveTest::proposalAfterALoad_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("proposal");

    // Steps: "cards A B" plugs in those cards (and takes the others out), "load F" loads F,
    // "save F" saves to F; paths are below the test's folder.
    const auto row = [](const char* name, const QString& steps, const QString& proposal) {
        QTest::newRow(name) << steps.split(u';') << proposal;
    };
    // A technician saved glider 1's card, then loaded glider 3's.
    row("saved on one card, loaded from another",
        u"cards GLIDER1 GLIDER3;save media/GLIDER1/flarmcfg.txt;"
        "load media/GLIDER3/FLARMCFG.TXT"_s,
        u"media/GLIDER3/FLARMCFG.TXT"_s);
    row("loaded a file of another name on a card", u"cards CARD;load media/CARD/glider.cfg"_s,
        u"media/CARD/glider.cfg"_s);
    row("loaded a flarmcfg.txt off the cards", u"cards CARD;load home/club/FlarmCfg.TXT"_s,
        u"home/club/FlarmCfg.TXT"_s);
    row("a planner's file, one card", u"cards CARD;load home/Downloads/task_day3.txt"_s,
        u"media/CARD/flarmcfg.txt"_s);
    row("a planner's file, no card", u"cards;load home/Downloads/task_day3.txt"_s,
        u"home/Downloads/flarmcfg.txt"_s);
    row("a planner's file, two cards", u"cards CARD GLIDER1;load home/Downloads/task_day3.txt"_s,
        u"home/Downloads/flarmcfg.txt"_s);
    // Without a load since, what was confirmed last.
    row("loaded, then saved elsewhere", u"cards CARD;load media/CARD/glider.cfg;save home/a.txt"_s,
        u"home/a.txt"_s);
    row("a load that failed", u"cards CARD;save home/a.txt;load home/missing.txt"_s,
        u"home/a.txt"_s);
    // The card of the proposal was taken out: its empty folder is no place for a save.
    row("confirmed on a card taken out, another plugged in",
        u"cards GLIDER1;save media/GLIDER1/flarmcfg.txt;cards GLIDER3"_s,
        u"media/GLIDER3/flarmcfg.txt"_s);
    row("confirmed on a card taken out, none plugged in",
        u"cards GLIDER1;save media/GLIDER1/flarmcfg.txt;cards"_s, u"home/flarmcfg.txt"_s);
    row("loaded from a card taken out",
        u"cards GLIDER1;load media/GLIDER1/FLARMCFG.TXT;cards GLIDER3"_s,
        u"media/GLIDER3/FLARMCFG.TXT"_s);
    row("confirmed on a card taken out and plugged in again",
        u"cards GLIDER1;save media/GLIDER1/flarmcfg.txt;cards;cards GLIDER1"_s,
        u"media/GLIDER1/flarmcfg.txt"_s);
}

void SaveTest::proposalAfterALoad() {
    QFETCH(QStringList, steps);
    QFETCH(QString, proposal);
    const QByteArray planned = "$PFLAC,S,PILOT,Ann\r\n";
    for (const QString& file : {u"media/GLIDER3/FLARMCFG.TXT"_s, u"media/GLIDER1/FLARMCFG.TXT"_s,
                                u"media/CARD/glider.cfg"_s, u"home/club/FlarmCfg.TXT"_s,
                                u"home/Downloads/task_day3.txt"_s}) {
        QVERIFY(QDir().mkpath(QFileInfo(path(file)).path()));
        QVERIFY(writeFile(path(file), planned));
    }
    for (const QString& step : steps) {
        const QString verb = step.section(u' ', 0, 0);
        const QString rest = step.section(u' ', 1);
        if (verb == u"cards"_s) {
            plugIn(rest.split(u' ', Qt::SkipEmptyParts));
        } else if (verb == u"load"_s) {
            if (!QFile::exists(path(rest)))
                desktop->queueAnswer(QMessageBox::Ok);
            load(path(rest));
        } else if (verb == u"save"_s) {
            save(path(rest));
            QVERIFY(QFile::exists(path(rest)));
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(saveProposal(), path(proposal));
}

void SaveTest::titleNamesTheFileAndMarksChanges() {
    const QString caption = u"Varnix-Tool v1.2"_s;
    QCOMPARE(shownTitle(), caption);
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Erika"_s);
    QCOMPARE(shownTitle(), caption + u'*');
    control<QLineEdit>(u"LogPilotEdit"_s)->clear();
    QCOMPARE(shownTitle(), caption);

    plugIn({u"GLIDER3"_s});
    const QString onCard = path(u"media/GLIDER3/FLARMCFG.TXT"_s);
    QVERIFY(writeFile(onCard, "$PFLAC,S,PILOT,Ann\r\n"));
    load(onCard);
    QCOMPARE(shownTitle(), caption + u" \u2013 FLARMCFG.TXT (GLIDER3)"_s);
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Bob"_s);
    QCOMPARE(shownTitle(), caption + u" \u2013 FLARMCFG.TXT* (GLIDER3)"_s);
    QVERIFY(QDir().mkpath(path(u"home/a [*] b"_s)));
    save(path(u"home/a [*] b/mine.txt"_s));
    QCOMPARE(shownTitle(), caption + u" \u2013 mine.txt (a [*] b)"_s);
    // A save that fails leaves the title naming the file saved last, with the mark.
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Cid"_s);
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"missing/flarmcfg.txt"_s));
    QCOMPARE(shownTitle(), caption + u" \u2013 mine.txt* (a [*] b)"_s);
}

// Two real FAT cards, saved one after the other as a technician does with the keyboard: each save
// lands on the card loaded last.
void SaveTest::realCardsOneAfterTheOther() {
    const test::FatCard first(path(u"first.img"_s), path(u"media/GLIDER1"_s));
    QVERIFY2(first.error().isEmpty(), qPrintable(first.error()));
    const test::FatCard third(path(u"third.img"_s), path(u"media/GLIDER3"_s));
    QVERIFY2(third.error().isEmpty(), qPrintable(third.error()));
    desktop->useMountedVolumes({path(u"media"_s)});
    const QByteArray glider1 = "$PFLAC,S,GLIDERID,D-1111\r\n$PFLAC,S,NEWTASK,Day 3\r\n";
    const QByteArray glider3 = "$PFLAC,S,GLIDERID,D-3333\r\n";
    QVERIFY(writeFile(first.mountPoint() + u"/FLARMCFG.TXT"_s, glider1));
    QVERIFY(writeFile(third.mountPoint() + u"/FLARMCFG.TXT"_s, glider3));

    desktop->queueAnswer(QMessageBox::Ok); // the Load box, which names the task
    load(first.mountPoint() + u"/FLARMCFG.TXT"_s);
    QTRY_COMPARE(desktop->messages().size(), 1);
    desktop->queueAnswer(QMessageBox::Yes); // keep it
    save(first.mountPoint() + u"/flarmcfg.txt"_s);
    load(third.mountPoint() + u"/FLARMCFG.TXT"_s);
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Ann"_s);
    // Ctrl+S and Return: the dialog confirmed as it proposes.
    QCOMPARE(saveProposal(), third.mountPoint() + u"/FLARMCFG.TXT"_s);
    save(desktop->fileDialogs().constLast().selectedFiles.value(0));
    QVERIFY(readFile(third.mountPoint() + u"/FLARMCFG.TXT"_s).contains("PILOT,Ann"));
    const QByteArray onFirst = readFile(first.mountPoint() + u"/FLARMCFG.TXT"_s);
    QVERIFY(onFirst.contains("GLIDERID,D-1111") && onFirst.contains("NEWTASK,Day 3"));
    QVERIFY(!onFirst.contains("Ann"));
    QCOMPARE(shownTitle(), u"Varnix-Tool v1.2 \u2013 FLARMCFG.TXT (GLIDER3)"_s);
}

void SaveTest::linesLeftOutAskFirst_data() {
    QTest::addColumn<QByteArray>("before");    // the file saved over; empty: none
    QTest::addColumn<bool>("loadFirst");       // loaded from that file first
    QTest::addColumn<bool>("tick");            // the Load box's check box ticked
    QTest::addColumn<QString>("question");     // empty when none is asked
    QTest::addColumn<int>("answer");           // Yes keeps, No leaves out, Cancel
    QTest::addColumn<QByteArray>("keptBytes"); // what the file holds after the settings

    const QByteArray task = "$PFLAC,S,NEWTASK,Day 3\r\n$PFLAC,S,ADDWP,4700000N,00800000E,A\r\n"
                            "$PFLAC,S,ADDWP,4710000N,00810000E,B\r\n";
    const QByteArray others = "// club glider \xe9\n$PFLAC,S,PRIV,1\r\n$PFLAC,S,COPIL,Max\r\n";
    const QByteArray file = "$PFLAC,S,PILOT,Ann\r\n" + task + others;
    const QByteArray kept =
        task + "// club glider \xe9\r\n$PFLAC,S,PRIV,1\r\n$PFLAC,S,COPIL,Max\r\n";
    const QString asked =
        u"flarmcfg.txt holds the task \u201cDay 3\u201d with 2 waypoints, 2 lines "
        "of other keys (PRIV, COPIL) and 1 comment line, which a save of the "
        "settings alone leaves out. Keep them?"_s;
    QTest::newRow("loaded, unticked: Keep")
        << file << true << false << asked << int(QMessageBox::Yes) << kept;
    QTest::newRow("loaded, unticked: Leave Out")
        << file << true << false << asked << int(QMessageBox::No) << QByteArray();
    QTest::newRow("loaded, unticked: Cancel")
        << file << true << false << asked << int(QMessageBox::Cancel) << QByteArray();
    QTest::newRow("loaded, ticked") << file << true << true << QString() << 0 << kept;
    QTest::newRow("another program's file, never loaded")
        << file << false << false << asked << int(QMessageBox::Yes) << kept;
    QTest::newRow("a new file") << QByteArray() << false << false << QString() << 0 << QByteArray();
    QTest::newRow("a file of settings only")
        << QByteArray("$PFLAC,S,PILOT,Ann\r\n$PFLAC,S,BAUD,2\r\n") << true << false << QString()
        << 0 << QByteArray();
    QTest::newRow("only a comment")
        << QByteArray("// mine\r\n$PFLAC,S,PILOT,Ann\r\n") << true << false
        << u"flarmcfg.txt holds 1 comment line, which a save of the settings alone leaves out. "
           "Keep them?"_s
        << int(QMessageBox::Yes) << QByteArray("// mine\r\n");
}

void SaveTest::linesLeftOutAskFirst() {
    QFETCH(QByteArray, before);
    QFETCH(bool, loadFirst);
    QFETCH(bool, tick);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QByteArray, keptBytes);
    const QString file = path(u"home/flarmcfg.txt"_s);
    if (!before.isEmpty())
        QVERIFY(writeFile(file, before));
    if (loadFirst) {
        const bool box = tick || !question.isEmpty();
        if (box)
            desktop->queueAnswer(QMessageBox::Ok, tick);
        load(file);
        if (box)
            QTRY_COMPARE(desktop->messages().size(), 1);
    }
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Bob"_s);
    const qsizetype boxes = desktop->messages().size();
    if (!question.isEmpty())
        desktop->queueAnswer(static_cast<QMessageBox::StandardButton>(answer));
    save(file);

    if (question.isEmpty()) {
        QCOMPARE(desktop->messages().size(), boxes);
    } else {
        QCOMPARE(desktop->messages().size(), boxes + 1);
        const DesktopTestMode::Message& box = desktop->messages().constLast();
        QCOMPARE(box.text, question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QCOMPARE(box.buttonTexts, Desktop::ButtonTexts({{QMessageBox::Yes, u"Keep"_s},
                                                        {QMessageBox::No, u"Leave Out"_s}}));
    }
    const QByteArray written = readFile(file);
    if (answer == QMessageBox::Cancel) {
        QCOMPARE(written, before);
        return;
    }
    QVERIFY(written.startsWith("$PFLAC,S,BAUD,"));
    QVERIFY(written.contains("PILOT,Bob\r\n"));
    QVERIFY(written.endsWith("$PFLAC,S,COMPID,\r\n" + keptBytes));
}

// The real box: Return keeps the lines, and the buttons name what they do.
void SaveTest::questionOnScreenKeepsOnReturn() {
    const QString file = path(u"home/flarmcfg.txt"_s);
    QVERIFY(writeFile(file, "$PFLAC,S,NEWTASK,Day 3\r\n"));
    QStringList buttons;
    test::OnScreenAnswer answer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr);
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        QTest::keyClick(modal.windowHandle(), Qt::Key_Return);
    });
    save(file);
    QVERIFY(answer.answered());
    buttons.sort();
    QCOMPARE(buttons, QStringList({u"Cancel"_s, u"Keep"_s, u"Leave Out"_s}));
    QVERIFY(readFile(file).endsWith("$PFLAC,S,COMPID,\r\n$PFLAC,S,NEWTASK,Day 3\r\n"));
}

void SaveTest::competitionModeSwitchedOff_data() {
    QTest::addColumn<QByteArray>("loaded"); // empty: nothing loaded
    QTest::addColumn<bool>("switchOff");    // the pilot unticks competition mode
    QTest::addColumn<bool>("offLine");      // the save writes CFLAGS,0x00

    QTest::newRow("loaded on, switched off")
        << QByteArray("$PFLAC,S,CFLAGS,0x02\r\n") << true << true;
    QTest::newRow("loaded on, left on") << QByteArray("$PFLAC,S,CFLAGS,0x02\r\n") << false << false;
    QTest::newRow("loaded off") << QByteArray("$PFLAC,S,PILOT,Ann\r\n") << false << false;
    QTest::newRow("nothing loaded") << QByteArray() << false << false;
}

void SaveTest::competitionModeSwitchedOff() {
    QFETCH(QByteArray, loaded);
    QFETCH(bool, switchOff);
    QFETCH(bool, offLine);
    const QString file = path(u"home/flarmcfg.txt"_s);
    if (!loaded.isEmpty()) {
        QVERIFY(writeFile(file, loaded));
        load(file);
    }
    if (switchOff)
        control<QCheckBox>(u"CompModeCheckBox"_s)->setChecked(false);
    if (offLine)
        desktop->queueAnswer(QMessageBox::Ok);
    save(file);

    const QByteArray written = readFile(file);
    QCOMPARE(written.contains("$PFLAC,S,CFLAGS,0x00\r\n"), offLine);
    QCOMPARE(written.count("CFLAGS"),
             (offLine || (!loaded.isEmpty() && loaded.contains("CFLAGS"))) ? 1 : 0);
    if (offLine) {
        QCOMPARE(desktop->messages().size(), 1);
        const QString note = desktop->messages().constLast().text;
        QVERIFY2(note.contains(u"switches it off"_s) && !note.contains(u"stays"_s),
                 qPrintable(note));
        // Loaded again: off, and nothing to name.
        load(file);
        QVERIFY(!control<QCheckBox>(u"CompModeCheckBox"_s)->isChecked());
        QCOMPARE(desktop->messages().size(), 1);
    }
}

QTEST_MAIN(SaveTest)
#include "save_test.moc"
