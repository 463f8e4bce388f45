// A FAT card whose FUSE process stops, after both file dialogs were confirmed on it: no path of
// the window waits for it. The dialogs show at once with their "Look in" lists, a load or save of
// its file says that the card does not answer and touches nothing, a file from the command line
// or dropped on the window likewise, the pages switch meanwhile; once the card goes on, everything
// works again.

#include "desktop/Cards.h"
#include "fat_card.h"
#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <optional>

using namespace varnix;
using test::readFile;
using test::writeFile;
using namespace Qt::StringLiterals;

class StoppedCardTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void init();
    void noPathWaitsForTheCard();
    void cardStopsBetweenLoadAndSave_data();
    void cardStopsBetweenLoadAndSave();
    void openDialogOnTheCardWhenItStops();
    void typingAPathOnTheStoppedCard();

private:
    // Clicks the button and answers the file dialog it shows for real, once it is on the screen:
    // its "Look in" list opened and closed, then fileName typed and confirmed, or the dialog
    // cancelled when fileName is empty. The time from the click until the dialog showed, in ms;
    // -1 when none showed.
    qint64 answerDialog(const QString& button, const QString& fileName);
};

void StoppedCardTest::init() {
    WindowTest::init();
    useOwnHome();
    showPage(u"GeneralSettingsButton"_s);
}

qint64 StoppedCardTest::answerDialog(const QString& button, const QString& fileName) {
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shownAfter >= 0 || dialog == nullptr || dialog->windowHandle() == nullptr ||
            !dialog->windowHandle()->isExposed())
            return;
        shownAfter = clock.elapsed();
        auto* lookIn = dialog->findChild<QComboBox*>(u"lookInCombo"_s);
        lookIn->showPopup();
        lookIn->hidePopup();
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(fileName);
        static_cast<QDialog*>(dialog)->accept();
    });
    answerer.start(5);
    clock.start();
    click(button);
    static_cast<void>(QTest::qWaitFor([&] { return shownAfter >= 0; }, 10000));
    return shownAfter;
}

void StoppedCardTest::noPathWaitsForTheCard() {
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    desktop->useMountedVolumes({path(u"media"_s)});
    const QString onCard = root + u"/FLARMCFG.TXT"_s;
    const QByteArray planned = "$PFLAC,S,PILOT,Ann\r\n";
    QVERIFY(writeFile(onCard, planned));

    // Both dialogs confirmed on the card: each proposes it, and its "Look in" list holds it.
    QVERIFY(answerDialog(u"LoadButton"_s, onCard) >= 0);
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Ann"_s);
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Bob"_s);
    // Saved under the name the device reads in any case; read back through that name, since
    // fusefat's kernel cache keeps the other spelling's old size for a second.
    const QString savedOnCard = root + u"/flarmcfg.txt"_s;
    QVERIFY(answerDialog(u"SaveButton"_s, savedOnCard) >= 0);
    const QByteArray saved = readFile(savedOnCard);
    QVERIFY(saved.contains("PILOT,Bob"));
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Cid"_s);
    const QStringList before = controlState();

    std::optional<test::StoppedCard> stopped(std::in_place, card);
    QVERIFY(stopped->stopped());
    for (const QString& button : {u"LoadButton"_s, u"SaveButton"_s}) {
        const qint64 shownAfter = answerDialog(button, QString());
        QVERIFY2(shownAfter >= 0 && shownAfter < 1000,
                 qPrintable(u"%1: %2 ms"_s.arg(button).arg(shownAfter)));
        QVERIFY(!desktop->fileDialogs().constLast().selectedFiles.value(0).startsWith(root));
    }

    // The file on the card, through each path: one box each, naming the card and the file.
    QElapsedTimer clock;
    const auto boxAfter = [&](const std::function<void()>& act, const QString& caption) {
        desktop->queueAnswer(QMessageBox::Ok);
        const qsizetype boxes = desktop->messages().size();
        clock.start();
        act();
        const qint64 elapsed = clock.elapsed();
        if (desktop->messages().size() != boxes + 1)
            return QString(u"no box"_s);
        const DesktopTestMode::Message& box = desktop->messages().constLast();
        if (box.caption != caption)
            return QString(u"box "_s + box.caption);
        if (!box.text.contains(root) || !box.text.contains(u"does not answer"_s))
            return box.text;
        return elapsed < 1000 ? QString() : u"%1 ms"_s.arg(elapsed);
    };
    QCOMPARE(boxAfter([&] { load(onCard); }, u"Load"_s), QString());
    QCOMPARE(boxAfter([&] { save(onCard); }, u"Save"_s), QString());
    QCOMPARE(controlState(), before);

    // From the command line, in a window of its own, shown as the program shows it.
    QElapsedTimer started;
    started.start();
    TFlyerForm1 second;
    QVERIFY(test::showActive(&second));
    QCOMPARE(boxAfter([&] { second.loadFile(onCard); }, u"Load"_s), QString());
    QVERIFY2(started.elapsed() < 2000, qPrintable(QString::number(started.elapsed())));
    second.sessionEnding();
    second.close();

    // Dropped on the window.
    QCOMPARE(boxAfter(
                 [&] {
                     QMimeData data;
                     data.setUrls({QUrl::fromLocalFile(onCard)});
                     const QPoint at = window->rect().center();
                     QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                     QCoreApplication::sendEvent(window.get(), &enter);
                     QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, {});
                     QCoreApplication::sendEvent(window.get(), &drop);
                     QCoreApplication::processEvents();
                 },
                 u"Load"_s),
             QString());
    QCOMPARE(controlState(), before);

    // The pages switch as ever.
    for (const QString& page :
         {u"LoggerSettingsButton"_s, u"OverviewButton"_s, u"GeneralSettingsButton"_s}) {
        click(page);
        QVERIFY(control<QToolButton>(page)->isChecked());
    }
    QVERIFY(control<QWidget>(u"GeneralSettingsPanel"_s)->isVisible());

    stopped.reset();
    QTRY_VERIFY(!inSilentFolder(root));
    QCOMPARE(readFile(savedOnCard), saved);
    QVERIFY(answerDialog(u"SaveButton"_s, QString()) >= 0);
    // What was confirmed last, on the card again.
    QCOMPARE(desktop->fileDialogs().constLast().selectedFiles.value(0), onCard);
    save(savedOnCard);
    QVERIFY(readFile(savedOnCard).contains("PILOT,Cid"));
    control<QLineEdit>(u"LogPilotEdit"_s)->clear();
    load(savedOnCard);
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Cid"_s);
    QCOMPARE(desktop->messages().size(), 4);
}

void StoppedCardTest::cardStopsBetweenLoadAndSave_data() {
    QTest::addColumn<QString>("when"); // when the card stops
    QTest::newRow("after the load, the save going home") << u"before home"_s;
    QTest::newRow("while \"Replace it?\" shows") << u"replace"_s;
    QTest::newRow("while \"Keep them?\" shows") << u"keep"_s;
}

// The card stops after the load: a save elsewhere asks nothing of it; a save to it that was
// waiting for an answer asks the card again after the answer, and writes nothing.
void StoppedCardTest::cardStopsBetweenLoadAndSave() {
    QFETCH(QString, when);
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    desktop->useMountedVolumes({path(u"media"_s)});
    const QString onCard = root + u"/FLARMCFG.TXT"_s;
    const QByteArray planned = "$PFLAC,S,PILOT,Ann\r\n";
    const QByteArray withTask = "$PFLAC,S,PILOT,Ann\r\n$PFLAC,S,NEWTASK,Day 3\r\n";
    QVERIFY(writeFile(onCard, when == u"keep"_s ? withTask : planned));
    if (when == u"keep"_s)
        desktop->queueAnswer(QMessageBox::Ok); // the Load box, which names the task
    load(onCard);
    QTRY_COMPARE(desktop->messages().size(), when == u"keep"_s ? 1 : 0);
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Bob"_s);

    std::optional<test::StoppedCard> stopped;
    QElapsedTimer clock;
    if (when == u"before home"_s) {
        stopped.emplace(card);
        QVERIFY(stopped->stopped());
        clock.start();
        save(path(u"home/flarmcfg.txt"_s));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(readFile(path(u"home/flarmcfg.txt"_s)).contains("PILOT,Bob"));
        return;
    }
    // Another program's change makes the save ask whether to replace it.
    const QByteArray before =
        when == u"replace"_s ? QByteArray("$PFLAC,S,PILOT,Dora\r\n") : withTask;
    if (when == u"replace"_s)
        QVERIFY(writeFile(onCard, before));
    const qsizetype boxes = desktop->messages().size();
    test::OnScreenAnswer answer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr);
        stopped.emplace(card);
        QVERIFY(stopped->stopped());
        desktop->queueAnswer(QMessageBox::Ok); // "does not answer"
        clock.start();
        box->button(when == u"replace"_s ? QMessageBox::Ok : QMessageBox::Yes)->click();
    });
    save(onCard);
    QVERIFY(answer.answered());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // The question, shown for real, then the card's box.
    QCOMPARE(desktop->messages().size(), boxes + 2);
    QVERIFY(desktop->messages().constLast().text.contains(u"does not answer"_s));
    stopped.reset();
    QTRY_VERIFY(!inSilentFolder(root));
    QCOMPARE(readFile(onCard), before);
}

// The Load dialog shows the card, its name field holding the file, when the card stops; Return
// closes it at once, and the load names the card.
void StoppedCardTest::openDialogOnTheCardWhenItStops() {
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    desktop->useMountedVolumes({path(u"media"_s)});
    QVERIFY(writeFile(root + u"/FLARMCFG.TXT"_s, "$PFLAC,S,PILOT,Ann\r\n"));
    std::optional<test::StoppedCard> stopped;
    QElapsedTimer clock;
    qint64 closedAfter = -1;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (stopped || dialog == nullptr || dialog->windowHandle() == nullptr ||
            !dialog->windowHandle()->isExposed())
            return;
        answerer.stop();
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"FLARMCFG.TXT"_s);
        QCoreApplication::processEvents();
        stopped.emplace(card);
        QVERIFY(stopped->stopped());
        desktop->queueAnswer(QMessageBox::Ok); // "does not answer"
        clock.start();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        closedAfter = clock.elapsed();
    });
    answerer.start(5);
    click(u"LoadButton"_s);
    QVERIFY(stopped.has_value() && stopped->stopped());
    QVERIFY2(closedAfter >= 0 && clock.elapsed() < 1000,
             qPrintable(u"%1 ms, %2 ms"_s.arg(closedAfter).arg(clock.elapsed())));
    QCOMPARE(desktop->messages().size(), 1);
    QVERIFY(desktop->messages().constLast().text.contains(root + u"/FLARMCFG.TXT"_s));
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), QString());
}

// The Save dialog open at home while the card is stopped: a path on the card typed into its name
// field, key by key, is refused at the key that would name the card, with a beep; no key waits.
void StoppedCardTest::typingAPathOnTheStoppedCard() {
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    desktop->useMountedVolumes({path(u"media"_s)});
    const test::StoppedCard stopped(card);
    QVERIFY(stopped.stopped());
    QString typed;
    qint64 slowest = -1;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->windowHandle() == nullptr ||
            !dialog->windowHandle()->isExposed())
            return;
        answerer.stop();
        auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        edit->clear();
        QElapsedTimer clock;
        for (const QChar character : root + u"/flarmcfg.txt"_s) {
            clock.start();
            QTest::keyClick(edit, character.toLatin1());
            slowest = std::max(slowest, clock.elapsed());
        }
        typed = edit->text();
        dialog->reject();
    });
    answerer.start(5);
    click(u"SaveButton"_s);
    QVERIFY(!typed.isEmpty());
    QVERIFY2(slowest < 1000, qPrintable(QString::number(slowest)));
    QVERIFY(desktop->beeps() > 0);
    QVERIFY2(Desktop::mountedCardHolding(typed).isEmpty(), qPrintable(typed));
}

QTEST_MAIN(StoppedCardTest)
#include "stopped_card_test.moc"
