// Another program (a flight planner, a second window) writes the file that the window loaded or
// saved last: a save over it asks first, Cancel leaving that program's file as it is. A file the
// window never read or wrote is replaced without a question.

#include "window_test.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace varnix;
using test::readFile;
using test::writeFile;
using namespace Qt::StringLiterals;

namespace {

const QByteArray Planned = "$PFLAC,S,PILOT,Ann\r\n";
const QByteArray Replanned = "$PFLAC,S,PILOT,Dora\r\n";

} // namespace

class OtherProgramTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void init();
    void saveOverAnotherProgramsFile_data();
    void saveOverAnotherProgramsFile();
    void twoWindowsOnOneFile();
    void questionOnScreenCancelsOnReturn();
};

void OtherProgramTest::init() {
    WindowTest::init();
    showPage(u"GeneralSettingsButton"_s);
}

void OtherProgramTest::saveOverAnotherProgramsFile_data() {
    QTest::addColumn<QString>("before");   // how the window last used flarmcfg.txt
    QTest::addColumn<QString>("other");    // what the other program then did
    QTest::addColumn<QString>("target");   // the file the save is confirmed on
    QTest::addColumn<QString>("question"); // empty when none is to be asked
    QTest::addColumn<bool>("replace");     // the answer, when asked

    const QString sinceLoaded =
        u"flarmcfg.txt was changed by another program since it was loaded. Replace it?"_s;
    const QString sinceSaved =
        u"flarmcfg.txt was changed by another program since it was saved. Replace it?"_s;
    QTest::newRow("loaded, rewritten: Cancel")
        << u"load"_s << u"rewrite"_s << u"flarmcfg.txt"_s << sinceLoaded << false;
    QTest::newRow("loaded, rewritten: OK")
        << u"load"_s << u"rewrite"_s << u"flarmcfg.txt"_s << sinceLoaded << true;
    QTest::newRow("saved, rewritten: Cancel")
        << u"save"_s << u"rewrite"_s << u"flarmcfg.txt"_s << sinceSaved << false;
    QTest::newRow("loaded, rewritten, saved through a link")
        << u"load"_s << u"rewrite"_s << u"link.txt"_s << sinceLoaded << false;
    QTest::newRow("loaded, grown past what a load reads")
        << u"load"_s << u"grow"_s << u"flarmcfg.txt"_s << sinceLoaded << false;
    // The time changes, the bytes do not: nothing would be lost.
    QTest::newRow("loaded, written again with the same bytes")
        << u"load"_s << u"same bytes"_s << u"flarmcfg.txt"_s << QString() << true;
    QTest::newRow("loaded, removed")
        << u"load"_s << u"remove"_s << u"flarmcfg.txt"_s << QString() << true;
    QTest::newRow("another file, which the window never read")
        << u"load"_s << u"rewrite other"_s << u"other.txt"_s << QString() << true;
    // On this file system the other spelling is another file, which does not exist yet.
    QTest::newRow("loaded, rewritten, saved in other letters")
        << u"load"_s << u"rewrite"_s << u"FLARMCFG.TXT"_s << QString() << true;
}

void OtherProgramTest::saveOverAnotherProgramsFile() {
    QFETCH(QString, before);
    QFETCH(QString, other);
    QFETCH(QString, target);
    QFETCH(QString, question);
    QFETCH(bool, replace);
    const QString file = path(u"flarmcfg.txt"_s);
    QVERIFY(writeFile(file, Planned));
    QVERIFY(writeFile(path(u"other.txt"_s), Planned));
    QVERIFY(QFile::link(file, path(u"link.txt"_s)));
    if (before == u"load"_s) {
        load(file);
        QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Ann"_s);
    } else {
        save(file);
    }
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Bob"_s);

    QByteArray othersBytes;
    if (other == u"rewrite"_s) {
        othersBytes = Replanned;
    } else if (other == u"grow"_s) {
        othersBytes = Replanned + QByteArray(1024 * 1024, ' ');
    } else if (other == u"same bytes"_s) {
        othersBytes = readFile(file);
    }
    if (!othersBytes.isEmpty())
        QVERIFY(writeFile(file, othersBytes));
    if (other == u"remove"_s)
        QVERIFY(QFile::remove(file));
    if (other == u"rewrite other"_s)
        QVERIFY(writeFile(path(u"other.txt"_s), Replanned));

    const qsizetype boxes = desktop->messages().size();
    if (!question.isEmpty())
        desktop->queueAnswer(replace ? QMessageBox::Ok : QMessageBox::Cancel);
    save(path(target));

    if (question.isEmpty()) {
        QCOMPARE(desktop->messages().size(), boxes);
    } else {
        QCOMPARE(desktop->messages().size(), boxes + 1);
        const DesktopTestMode::Message& box = desktop->messages().constLast();
        QCOMPARE(box.caption, u"Save"_s);
        QCOMPARE(box.text, question);
        QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.buttonTexts, Desktop::ButtonTexts({{QMessageBox::Ok, u"Replace"_s}}));
        QCOMPARE(box.defaultButton, QMessageBox::Cancel);
    }
    const QByteArray written = readFile(path(target));
    QCOMPARE(written.contains("PILOT,Bob"), replace);
    if (!replace)
        QCOMPARE(written, othersBytes);
}

// Each window saves over what the other saved; the second save of each asks.
void OtherProgramTest::twoWindowsOnOneFile() {
    const QString file = path(u"flarmcfg.txt"_s);
    QVERIFY(writeFile(file, Planned));
    load(file);
    TFlyerForm1 second;
    QVERIFY(test::showActive(&second));
    auto* general = test::control<QToolButton>(&second, u"GeneralSettingsButton"_s);
    test::clickAt(&second, general, general->rect().center());
    desktop->queueFileName(file);
    auto* loadButton = test::control<QToolButton>(&second, u"LoadButton"_s);
    test::clickAt(&second, loadButton, loadButton->rect().center());
    test::control<QLineEdit>(&second, u"LogPilotEdit"_s)->setText(u"Second"_s);
    desktop->queueFileName(file);
    auto* saveButton = test::control<QToolButton>(&second, u"SaveButton"_s);
    test::clickAt(&second, saveButton, saveButton->rect().center());
    QVERIFY(readFile(file).contains("PILOT,Second"));
    QVERIFY(desktop->messages().isEmpty());

    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"First"_s);
    desktop->queueAnswer(QMessageBox::Cancel);
    save(file);
    QCOMPARE(desktop->messages().size(), 1);
    QVERIFY(readFile(file).contains("PILOT,Second"));
    desktop->queueAnswer(QMessageBox::Ok);
    save(file);
    QVERIFY(readFile(file).contains("PILOT,First"));
    // Saved by this window now, and unchanged since: no question.
    save(file);
    QCOMPARE(desktop->messages().size(), 2);
    second.sessionEnding();
}

// The real box: Return takes Cancel, whatever the theme, and the other program's file stays. The
// button that replaces it says so.
void OtherProgramTest::questionOnScreenCancelsOnReturn() {
    const QString file = path(u"flarmcfg.txt"_s);
    QVERIFY(writeFile(file, Planned));
    load(file);
    QVERIFY(writeFile(file, Replanned));

    QString defaultButton;
    QString replace;
    test::OnScreenAnswer answer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr);
        QVERIFY(box->text().contains(u"changed by another program"_s));
        replace = box->button(QMessageBox::Ok)->text();
        defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
        QTest::keyClick(modal.windowHandle(), Qt::Key_Return);
    });
    save(file);
    QVERIFY(answer.answered());
    QCOMPARE(replace, u"Replace"_s);
    QCOMPARE(defaultButton,
             QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text());
    QCOMPARE(readFile(file), Replanned);
}

QTEST_MAIN(OtherProgramTest)
#include "other_program_test.moc"
