// Where the file dialogs start before the user has confirmed them, the cards among their places,
// a real FAT card, a card that hangs, and a click on Save right after a name was typed in the
// save dialog.

#include "Cards.h"
#include "fat_card.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QWindow>

using namespace varnix;
using test::readFile;
using test::writeFile;
using namespace Qt::StringLiterals;

class FileDialogsTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void init();
    void startFoldersBeforeAConfirmation_data();
    void startFoldersBeforeAConfirmation();
    void cardsAmongThePlaces();
    void realFatCard();
    void dialogsOpenAtOnceBesideAStoppedCard();
    void oneClickOnSaveAfterATypedName();
    void columnsShowInFull();

private:
    // Which file each dialog proposes when it is opened now, both cancelled.
    std::pair<QString, QString> proposals();
    QFileDialog* dialog(const QString& name) const { return window->findChild<QFileDialog*>(name); }
    // Cards mounted as vfat below the test's media folder.
    void plugIn(const QStringList& cards);
};

// A home of the test's own, so that "the home folder" is a known place.
void FileDialogsTest::init() {
    // Each part of Qt's dialog that the program works on is found where it looks for it.
    QTest::failOnWarning(QRegularExpression(u"the file dialog has no"_s));
    WindowTest::init();
    useOwnHome();
    showPage(u"GeneralSettingsButton"_s);
}

std::pair<QString, QString> FileDialogsTest::proposals() {
    const qsizetype opened = desktop->fileDialogs().size();
    load(QString());
    save(QString());
    if (desktop->fileDialogs().size() != opened + 2)
        qFatal("Load and Save opened no dialogs");
    return {desktop->fileDialogs()[opened].selectedFiles.value(0),
            desktop->fileDialogs()[opened + 1].selectedFiles.value(0)};
}

void FileDialogsTest::plugIn(const QStringList& cards) {
    QList<Volume> volumes{{u"/"_s, "ext4", false}};
    for (const QString& card : cards) {
        QVERIFY(QDir().mkpath(path(u"media/"_s + card)));
        volumes.append({path(u"media/"_s + card), "vfat", false});
    }
    desktop->setVolumes(volumes, {path(u"media"_s)});
}

void FileDialogsTest::startFoldersBeforeAConfirmation_data() {
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("openProposal");
    QTest::addColumn<QString>("saveProposal");
    const QStringList one{u"CARD"_s};
    const QStringList two{u"CARD"_s, u"OTHER"_s};
    QTest::newRow("no card") << QStringList{} << QString() << u"home/flarmcfg.txt"_s
                             << u"home/flarmcfg.txt"_s;
    QTest::newRow("one card") << one << QString() << u"media/CARD/flarmcfg.txt"_s
                              << u"media/CARD/flarmcfg.txt"_s;
    QTest::newRow("two cards: no guess")
        << two << QString() << u"home/flarmcfg.txt"_s << u"home/flarmcfg.txt"_s;
    // After a load the open dialog proposes the loaded file, as it did before; the save dialog
    // proposes where its settings belong: a planner's file's on the only card, else beside it.
    QTest::newRow("loaded through Load, one card")
        << one << u"dialog: logs/glider.cfg"_s << u"logs/glider.cfg"_s
        << u"media/CARD/flarmcfg.txt"_s;
    QTest::newRow("loaded from the card, two cards")
        << two << u"dialog: media/OTHER/FLARMCFG.TXT"_s << u"media/OTHER/FLARMCFG.TXT"_s
        << u"media/OTHER/FLARMCFG.TXT"_s;
    QTest::newRow("loaded from the command line")
        << QStringList{} << u"command line: logs/glider.cfg"_s << u"logs/glider.cfg"_s
        << u"logs/flarmcfg.txt"_s;
    QTest::newRow("dropped on the window") << one << u"drop: logs/glider.cfg"_s
                                           << u"logs/glider.cfg"_s << u"media/CARD/flarmcfg.txt"_s;
    // A file that could not be loaded was not loaded: the save dialog does not go there.
    QTest::newRow("a load that failed") << one << u"dialog: logs/missing.cfg"_s
                                        << u"logs/missing.cfg"_s << u"media/CARD/flarmcfg.txt"_s;
}

void FileDialogsTest::startFoldersBeforeAConfirmation() {
    QFETCH(QStringList, cards);
    QFETCH(QString, loaded);
    QFETCH(QString, openProposal);
    QFETCH(QString, saveProposal);
    plugIn(cards);
    QVERIFY(QDir().mkpath(path(u"logs"_s)));
    QVERIFY(writeFile(path(u"logs/glider.cfg"_s), "$PFLAC,S,PILOT,Ann\r\n"));
    QVERIFY(QDir().mkpath(path(u"media/OTHER"_s)));
    QVERIFY(writeFile(path(u"media/OTHER/FLARMCFG.TXT"_s), "$PFLAC,S,PILOT,Ann\r\n"));

    if (!loaded.isEmpty()) {
        const QString how = loaded.section(u": "_s, 0, 0);
        const QString file = path(loaded.section(u": "_s, 1));
        if (how == u"dialog"_s) {
            if (!QFile::exists(file))
                desktop->queueAnswer(QMessageBox::Ok);
            load(file);
        } else if (how == u"command line"_s) {
            window->loadFile(file);
        } else {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            const QPoint at = window->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.get(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, {});
            QCoreApplication::sendEvent(window.get(), &drop);
            QVERIFY(drop.isAccepted());
            QTRY_COMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Ann"_s);
        }
        if (QFile::exists(file))
            QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Ann"_s);
    }

    QCOMPARE(proposals(), std::pair(path(openProposal), path(saveProposal)));
}

// The cards join the places that Qt's dialog lists (home and the computer), in both dialogs,
// and follow the cards plugged in when the dialog opens. A place the user added stays.
void FileDialogsTest::cardsAmongThePlaces() {
    plugIn({u"CARD"_s, u"OTHER"_s});
    proposals();
    const QUrl card = QUrl::fromLocalFile(path(u"media/CARD"_s));
    const QUrl other = QUrl::fromLocalFile(path(u"media/OTHER"_s));
    const QUrl home = QUrl::fromLocalFile(QDir::homePath());
    for (const QString& name : {u"OpenDialog"_s, u"SaveDialog"_s}) {
        const QList<QUrl> places = dialog(name)->sidebarUrls();
        QVERIFY2(places.contains(home) &&
                     places.mid(places.size() - 2) == QList<QUrl>({card, other}),
                 qPrintable(QUrl::toStringList(places).join(u' ')));
    }
    const QList<QUrl> usual = dialog(u"OpenDialog"_s)->sidebarUrls().mid(0, 2);
    const QUrl added = QUrl::fromLocalFile(path(u"logs"_s));
    dialog(u"OpenDialog"_s)->setSidebarUrls(dialog(u"OpenDialog"_s)->sidebarUrls() << added);

    plugIn({u"OTHER"_s});
    proposals();
    QCOMPARE(dialog(u"OpenDialog"_s)->sidebarUrls(), usual + QList<QUrl>({added, other}));
    QCOMPARE(dialog(u"SaveDialog"_s)->sidebarUrls(), usual + QList<QUrl>({other}));

    plugIn({});
    proposals();
    QCOMPARE(dialog(u"SaveDialog"_s)->sidebarUrls(), usual);
}

// A FAT image mounted through FUSE, found through the system's list of volumes: both dialogs
// start on it and list it, and after a load from it the save dialog proposes the card; a save
// there over a planner's newer file asks first.
void FileDialogsTest::realFatCard() {
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    desktop->useMountedVolumes({path(u"media"_s)});

    const QString onCard = root + u"/flarmcfg.txt"_s;
    QCOMPARE(proposals(), std::pair(onCard, onCard));
    QVERIFY(dialog(u"OpenDialog"_s)->sidebarUrls().contains(QUrl::fromLocalFile(root)));
    QVERIFY(dialog(u"SaveDialog"_s)->sidebarUrls().contains(QUrl::fromLocalFile(root)));

    // As the device leaves it: upper case.
    QVERIFY(writeFile(root + u"/FLARMCFG.TXT"_s, "$PFLAC,S,PILOT,Ann\r\n"));
    load(root + u"/FLARMCFG.TXT"_s);
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Ann"_s);
    QCOMPARE(proposals(), std::pair(root + u"/FLARMCFG.TXT"_s, root + u"/FLARMCFG.TXT"_s));
    QVERIFY(desktop->messages().isEmpty());

    // A planner writes the card's file; a save to the name proposed, the same file on FAT, asks.
    const QByteArray planned = "$PFLAC,S,PILOT,Ann\r\n$PFLAC,S,NEWTASK,Today\r\n";
    QVERIFY(writeFile(root + u"/FLARMCFG.TXT"_s, planned));
    desktop->queueAnswer(QMessageBox::Cancel);
    save(onCard);
    QCOMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().constLast().text,
             u"FLARMCFG.TXT was changed by another program since it was loaded. Replace it?"_s);
    QCOMPARE(readFile(root + u"/FLARMCFG.TXT"_s), planned);
}

// Two FAT cards; the dialogs are shown on the one loaded from, and then that one stops answering
// (its FUSE process is stopped). Load and Save each show their dialog within a second, the
// window's events running meanwhile: they list the card that answers, and propose at home what
// they proposed on the stopped one.
void FileDialogsTest::dialogsOpenAtOnceBesideAStoppedCard() {
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    const test::FatCard other(path(u"other.img"_s), path(u"media/OTHER"_s));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    desktop->useMountedVolumes({path(u"media"_s)});
    QVERIFY(writeFile(root + u"/FLARMCFG.TXT"_s, "$PFLAC,S,PILOT,Ann\r\n"));
    load(root + u"/FLARMCFG.TXT"_s);
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Ann"_s);

    // Each dialog shown for real, from the click until it is on the screen, and cancelled.
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QList<QUrl> places;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shownAfter >= 0 || fileDialog == nullptr || fileDialog->windowHandle() == nullptr ||
            !fileDialog->windowHandle()->isExposed())
            return;
        shownAfter = clock.elapsed();
        places = fileDialog->sidebarUrls();
        fileDialog->reject();
    });
    answerer.start(5);
    const auto open = [&](const QString& button) {
        shownAfter = -1;
        clock.start();
        click(button);
        return QTest::qWaitFor([&] { return shownAfter >= 0; }, 10000);
    };
    const QUrl cardPlace = QUrl::fromLocalFile(root);
    const QUrl otherPlace = QUrl::fromLocalFile(path(u"media/OTHER"_s));
    const QString buttons[] = {u"LoadButton"_s, u"SaveButton"_s};
    for (const QString& button : buttons) {
        QVERIFY(open(button));
        QVERIFY(places.contains(cardPlace) && places.contains(otherPlace));
        QVERIFY(desktop->fileDialogs().constLast().selectedFiles.value(0).startsWith(root));
    }

    const test::StoppedCard stopped(card);
    QVERIFY(stopped.stopped());
    const QString home = path(u"home/"_s);
    const QString proposals[] = {home + u"FLARMCFG.TXT"_s, home + u"FLARMCFG.TXT"_s};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(open(buttons[i]));
        QVERIFY2(shownAfter < 1000, qPrintable(u"%1: %2 ms"_s.arg(buttons[i]).arg(shownAfter)));
        QVERIFY2(places.contains(otherPlace) && !places.contains(cardPlace),
                 qPrintable(QUrl::toStringList(places).join(u' ')));
        QCOMPARE(desktop->fileDialogs().constLast().selectedFiles.value(0), proposals[i]);
    }
    answerer.stop();
    QVERIFY(desktop->messages().isEmpty());
}

// The save dialog shown for real: a name typed while its completion list shows (it begins an
// existing file's name) and the dialog confirmed; then one click on Save opens the dialog again.
// The list used to stay open after the dialog had closed, and took that click to close itself.
void FileDialogsTest::oneClickOnSaveAfterATypedName() {
    QVERIFY(writeFile(path(u"glider-a.txt"_s), "a"));
    QVERIFY(writeFile(path(u"glider-b.txt"_s), "b"));
    const QString typed = path(u"glider-a"_s);

    int shown = 0;
    bool completionShown = false;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (fileDialog == nullptr || !fileDialog->isVisible())
            return;
        ++shown;
        if (shown > 1) {
            fileDialog->reject();
            return;
        }
        // The waits below run the event loop: no second round meanwhile.
        answerer.stop();
        const auto restart = qScopeGuard([&answerer] { answerer.start(); });
        fileDialog->selectNameFilter(u"*.* (*)"_s);
        auto* name = fileDialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(name != nullptr && name->completer() != nullptr);
        // As typing leaves it: the name in the field and the list offering "glider-a.txt", once
        // the dialog's model has read the folder.
        name->setText(typed);
        name->completer()->setCompletionPrefix(typed);
        completionShown = QTest::qWaitFor([name] {
            name->completer()->complete();
            return name->completer()->popup()->isVisible();
        });
        // Confirmed while the list shows, as Return does on a desktop where the name field
        // takes it; keys sent here go to the list first and only close it.
        static_cast<QDialog*>(fileDialog)->accept();
    });
    answerer.start(20);

    click(u"SaveButton"_s);
    QTRY_VERIFY(QFile::exists(typed));
    QVERIFY(completionShown);
    QCOMPARE(shown, 1);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    // A click through the window system, as the mouse gives it.
    click(u"SaveButton"_s);
    QTRY_COMPARE(shown, 2);
    answerer.stop();
    QVERIFY(desktop->messages().isEmpty());
}

// Each dialog opens wide enough that a file's size, type and date show whole, with their
// headings, beside its name, in the desktop's language.
void FileDialogsTest::columnsShowInFull() {
    const QString loaded = path(u"home/flarmcfg.txt"_s);
    QVERIFY(writeFile(loaded, "$PFLAC,S,BAUD,3\r\n$PFLAC,S,PILOT,Max\r\n"));
    load(loaded);
    for (const QString& button : {u"LoadButton"_s, u"SaveButton"_s}) {
        QStringList cut;
        test::OnScreenAnswer look([&cut](QWidget& modal) {
            auto* list = modal.findChild<QTreeView*>(u"treeView"_s);
            if (list == nullptr) {
                cut.append(u"no list"_s);
                return;
            }
            // The folder is listed from a thread of its own.
            if (!QTest::qWaitFor(
                    [list] { return list->model()->rowCount(list->rootIndex()) > 0; })) {
                cut.append(u"no file listed"_s);
                return;
            }
            QTest::qWait(50);
            const QHeaderView* header = list->header();
            int total = 0;
            for (int column = 0; column < header->count(); ++column) {
                const int needed =
                    std::max(static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column),
                             header->sectionSizeHint(column));
                total += header->sectionSize(column);
                if (header->sectionSize(column) < needed)
                    cut.append(
                        u"%1: %2 of %3"_s.arg(column).arg(header->sectionSize(column)).arg(needed));
            }
            if (total > list->viewport()->width())
                cut.append(u"%1 wide in %2"_s.arg(total).arg(list->viewport()->width()));
            QTest::keyClick(modal.windowHandle(), Qt::Key_Escape);
        });
        click(button);
        QVERIFY(look.answered());
        QVERIFY2(cut.isEmpty(), qPrintable(button + u": "_s + cut.join(u", "_s)));
    }
}

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
