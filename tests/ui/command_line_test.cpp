// The program started with a file, a file dropped on the window, and the command line answered
// without a window, also where there is no display.

#include "CommandLine.h"
#include "Desktop.h"
#include "FlyerForm.h"
#include "RunEnvironment.h"
#include "Version.h"
#include "fat_card.h"
#include "window_test_support.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <optional>
#include <utility>

using namespace varnix;
using namespace Qt::StringLiterals;

namespace {

// The build supplies the folder as a string literal, which is joined to the file name at compile
// time.
const QString EverySettingFile = QStringLiteral(VARNIX_UI_TEST_DATA "/every_setting.txt");

// The page buttons' pressed states and the pages shown, in one line.
QString pageState(const QWidget* window) {
    // The names are added in a fixed order, checked buttons before visible pages. "OverviewButton
    // OverviewPanel" thus says that exactly one button is down and one page shown; a second of
    // either would lengthen the line and fail the comparison.
    QStringList state;
    for (const char* name : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"}) {
        if (test::control<QToolButton>(window, QLatin1String(name))->isChecked())
            state.append(QLatin1String(name));
    }
    for (const char* name : {"OverviewPanel", "GeneralSettingsPanel", "LoggerSettingsPanel"}) {
        if (test::control<QWidget>(window, QLatin1String(name))->isVisible())
            state.append(QLatin1String(name));
    }
    return state.join(u' ');
}

// A drag carrying the data enters the window and is let go there, as the platform delivers it.
// Returns whether the window took the drag when it entered and when it was dropped.
std::pair<bool, bool> dragAndDrop(QWidget* window, const QMimeData& data) {
    const QPoint pos = window->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window, &enter);
    // The drop is sent whatever became of the enter event, so the window's answer to each is seen
    // separately.
    QDropEvent drop(pos, actions, &data, Qt::NoButton, {});
    QCoreApplication::sendEvent(window, &drop);
    // Work that a drop handler leaves to the event loop gets a turn here, before the caller looks
    // at the window.
    QCoreApplication::processEvents();
    return {enter.isAccepted(), drop.isAccepted()};
}

} // namespace

// Tests that look at the window open it in this process, where desktop answers and records the
// file dialogs and message boxes. Tests of printed answers start the built program through a
// QProcess and compare its output, and mostly its exit code. Both kinds work in the temporary
// folder that init makes anew for each run.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionNamesTheProductVersion();
    void fileAtStartIsLoadedOnGeneralSettings_data();
    void fileAtStartIsLoadedOnGeneralSettings();
    void missingFileAtStartShowsTheLoadErrorAndTheDefaults();
    void droppedFileIsLoaded();
    void refusedDropChangesNothing_data();
    void refusedDropChangesNothing();
    void answeredWithoutAWindow_data();
    void answeredWithoutAWindow();
    void checkAnswersWithoutADisplay_data();
    void checkAnswersWithoutADisplay();
    void checkPrintsOneSafeItemALine_data();
    void checkPrintsOneSafeItemALine();
    void checkGoesOnPastAStoppedCard();
    void answersInTheDesktopLanguage_data();
    void answersInTheDesktopLanguage();
    void acceptedCommandLineGoesOnToTheWindow_data();
    void acceptedCommandLineGoesOnToTheWindow();
    void qtsOwnOptionsAreThoseQApplicationTakes_data();
    void qtsOwnOptionsAreThoseQApplicationTakes();

private:
    // The defaults describe a run that failed. runProgram returns them untouched when the program
    // cannot be started, so a caller has to check finished before it reads the rest.
    struct ProgramRun {
        bool finished = false;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        int exitCode = -1;
        QString stdOut;
        QString stdErr;
    };
    // The program itself, with no display or on Qt's offscreen platform; extra holds further
    // NAME=VALUE settings of its environment.
    ProgramRun runProgram(const QStringList& arguments, bool display,
                          const QStringList& extra = {});
    // A window shown as main shows it, then given the file as main gives it.
    std::unique_ptr<TFlyerForm1> startWith(const QStringList& arguments);
    // What the Load button makes of the file in a window of its own: its settings and boxes.
    QStringList loadedByTheButton(const QString& fileName);
    // What the open dialog proposes next (on General Settings, from the overview).
    std::pair<QStringList, QString> openDialogProposal(TFlyerForm1* window);
    QString path(const QString& name) const { return files->filePath(name); }

    // Optional, so that init can build a new folder and a new record of dialogs for each run and
    // cleanup can destroy them at a chosen moment.
    std::optional<QTemporaryDir> files;
    std::optional<DesktopTestMode> desktop;
    QString workingFolder;
};

// QtTest runs this before every test function and every data row, but after the _data function.
// The rows therefore cannot name the temporary folder and write "@" in its place.
void CommandLineTest::init() {
    // The file dialogs' state stays out of the home folder, as the program keeps it.
    keepSettingsForThisRunOnly();
    files.emplace();
    QVERIFY(files->isValid());
    desktop.emplace();
    workingFolder = QDir::currentPath();
}

void CommandLineTest::cleanup() {
    // A test may have made the temporary folder the working folder. The process leaves it before
    // files.reset() removes it.
    QDir::setCurrent(workingFolder);
    desktop.reset();
    files.reset();
}

// The program's name is put in front because the command line expects the whole argument list,
// with the program as its first entry.
std::unique_ptr<TFlyerForm1> CommandLineTest::startWith(const QStringList& arguments) {
    const CommandLine commandLine(QStringList{u"varnix-tool"_s} + arguments);
    // This method returns a window, so QVERIFY, which returns without a value, cannot be used
    // here. qFatal ends the whole test program instead.
    if (commandLine.isAnswered())
        qFatal("the command line was answered");
    auto window = std::make_unique<TFlyerForm1>();
    // The window is shown and active before the file is loaded, so the page change and a possible
    // error box happen in a window that is already on screen.
    if (!test::showActive(window.get()))
        qFatal("the window did not become active");
    if (!commandLine.fileName().isEmpty())
        window->loadFile(commandLine.fileName());
    return window;
}

// Gives the expected result for the tests that load by another way: a file named at the start or
// dropped has to leave the same page contents as the Load button does. The window is separate, so
// the one under test stays untouched.
QStringList CommandLineTest::loadedByTheButton(const QString& fileName) {
    TFlyerForm1 window;
    if (!test::showActive(&window))
        qFatal("the window did not become active");
    auto* general = test::control<QToolButton>(&window, u"GeneralSettingsButton"_s);
    test::clickAt(&window, general, general->rect().center());
    // desktop records boxes for the whole test. Remembering the count lets mid(boxes) below pick
    // out only those that this load put up.
    const qsizetype boxes = desktop->messages().size();
    // The answer is queued before the click, because the click is what opens the dialog that uses
    // it.
    desktop->queueFileName(fileName);
    auto* load = test::control<QToolButton>(&window, u"LoadButton"_s);
    test::clickAt(&window, load, load->rect().center());
    QStringList result = test::pagesState(&window);
    // Each box becomes one line behind the page contents.
    // missingFileAtStartShowsTheLoadErrorAndTheDefaults builds the same line for its own box, so a
    // change to this layout has to be made in both places.
    for (const DesktopTestMode::Message& box : desktop->messages().mid(boxes))
        result.append(u"box: "_s + box.caption + u" / "_s + box.text + u" / "_s +
                      QString::number(box.buttons.toInt()) + u" / "_s + QString::number(box.icon));
    return result;
}

// Opens the dialog for real and reads what was recorded of it. On the overview this moves the
// window to General Settings, so callers check pageState before they call it.
std::pair<QStringList, QString> CommandLineTest::openDialogProposal(TFlyerForm1* window) {
    auto* load = test::control<QToolButton>(window, u"LoadButton"_s);
    if (!load->isVisible()) {
        auto* general = test::control<QToolButton>(window, u"GeneralSettingsButton"_s);
        test::clickAt(window, general, general->rect().center());
    }
    const qsizetype opened = desktop->fileDialogs().size();
    // The empty name lets the dialog end without a file, so asking for the proposal loads nothing.
    desktop->queueFileName(QString());
    test::clickAt(window, load, load->rect().center());
    // The count is compared first: it proves that this click opened a dialog, and that the list
    // has a last entry to look at.
    if (desktop->fileDialogs().size() != opened + 1 ||
        desktop->fileDialogs().constLast().objectName != u"OpenDialog"_s)
        qFatal("the Load button opened no open dialog");
    return {desktop->fileDialogs().constLast().selectedFiles,
            desktop->fileDialogs().constLast().selectedNameFilter};
}

// The caption is fixed text; this keeps the project's version from drifting away from it.
void CommandLineTest::captionNamesTheProductVersion() {
    TFlyerForm1 window;
    // "[*]" is where the title marks unsaved changes.
    const QString caption = window.windowTitle().remove(u"[*]"_s);
    // The first comparison pins the literal caption, the second ties it to ProductVersion.
    // Together they hold the version at 1.2, so a new version means changing the caption and this
    // line as well.
    QCOMPARE(caption, u"Varnix-Tool v1.2"_s);
    QCOMPARE(caption, u"Varnix-Tool v"_s + QLatin1String(ProductVersion));
    // The dot belongs to the comparison: with product version 1.2, a file version has to begin
    // with "1.2.", and 1.20.0 would fail.
    QVERIFY(QLatin1String(FileVersion).startsWith(QLatin1String(ProductVersion) + u'.'));
}

void CommandLineTest::fileAtStartIsLoadedOnGeneralSettings_data() {
    // stored is the name the file gets in the temporary folder, arguments is the command line with
    // "@" for that folder, and filter is the name filter that the open dialog should propose
    // afterwards.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("filter");
    QTest::newRow("flarmcfg.txt in the working folder")
        << u"flarmcfg.txt"_s << QStringList{u"flarmcfg.txt"_s} << u"flarmcfg.txt"_s;
    // The filter is chosen without regard to case: the upper-case name still selects the
    // "flarmcfg.txt" filter, while the names in the rows below fall to "*.*".
    QTest::newRow("FLARMCFG.TXT as a FAT card shows it")
        << u"FLARMCFG.TXT"_s << QStringList{u"FLARMCFG.TXT"_s} << u"flarmcfg.txt"_s;
    QTest::newRow("another name by its whole path")
        << u"glider.cfg"_s << QStringList{u"@/glider.cfg"_s} << u"*.*"_s;
    // Without the "--" in front, "-v" would be answered with the version and no window would come.
    QTest::newRow("a name like an option after --")
        << u"-v"_s << QStringList{u"--"_s, u"-v"_s} << u"*.*"_s;
}

void CommandLineTest::fileAtStartIsLoadedOnGeneralSettings() {
    QFETCH(QString, stored);
    QFETCH(QStringList, arguments);
    QFETCH(QString, filter);
    QVERIFY(QFile::copy(EverySettingFile, path(stored)));
    // Only the row with a whole path holds an "@"; the others stay relative and depend on the
    // change of folder below.
    arguments.replaceInStrings(u"@"_s, files->path());
    const QStringList expected = loadedByTheButton(path(stored));
    const QStringList defaults = test::pagesState(std::make_unique<TFlyerForm1>().get());
    // Were the file's contents equal to the defaults, the comparison below would pass even if
    // nothing had been loaded.
    QVERIFY(expected != defaults);

    // The relative names are looked up from here. The reference above was loaded by its whole path
    // and does not need the change.
    QDir::setCurrent(files->path());
    const auto window = startWith(arguments);

    QCOMPARE(pageState(window.get()), u"GeneralSettingsButton GeneralSettingsPanel"_s);
    QCOMPARE(test::pagesState(window.get()), expected);
    QVERIFY(desktop->messages().isEmpty());
    // The proposal is the whole path even when the argument was a bare name. This check comes last
    // because opening the dialog can change the page.
    QCOMPARE(openDialogProposal(window.get()), std::pair(QStringList{path(stored)}, filter));
}

void CommandLineTest::missingFileAtStartShowsTheLoadErrorAndTheDefaults() {
    const QString missing = path(u"flarmcfg.txt"_s);
    // Two loads fail in this test, first by the button and then at the start. Each puts up one
    // box, so each gets its own queued answer.
    desktop->queueAnswer(QMessageBox::Ok);
    const QStringList byTheButton = loadedByTheButton(missing);

    desktop->queueAnswer(QMessageBox::Ok);
    // The button's load has already left a box in the record, so the start is measured as one more
    // than this count.
    const qsizetype boxes = desktop->messages().size();
    const auto window = startWith({missing});

    QCOMPARE(desktop->messages().size(), boxes + 1);
    const DesktopTestMode::Message box = desktop->messages().constLast();
    QCOMPARE(box.caption, u"Load"_s);
    QVERIFY2(box.text.contains(missing) && box.text.contains(u"No such file"_s),
             qPrintable(box.text));
    // The list is built as loadedByTheButton builds its result, page contents first and then the
    // box, so that one comparison covers both.
    QStringList shown = test::pagesState(window.get());
    shown.append(u"box: "_s + box.caption + u" / "_s + box.text + u" / "_s +
                 QString::number(box.buttons.toInt()) + u" / "_s + QString::number(box.icon));
    // The defaults, and the same box as the Load button shows.
    QCOMPARE(shown, byTheButton);
    QCOMPARE(pageState(window.get()), u"GeneralSettingsButton GeneralSettingsPanel"_s);
    // The name that failed is still what the dialog proposes next, with the filter that belongs to
    // it.
    QCOMPARE(openDialogProposal(window.get()), std::pair(QStringList{missing}, u"flarmcfg.txt"_s));
}

void CommandLineTest::droppedFileIsLoaded() {
    const QString fileName = path(u"from the card.txt"_s);
    QVERIFY(QFile::copy(EverySettingFile, fileName));
    const QStringList expected = loadedByTheButton(fileName);
    const auto window = startWith({});
    // The window begins on the overview, which is what makes the change to General Settings after
    // the drop visible.
    QCOMPARE(pageState(window.get()), u"OverviewButton OverviewPanel"_s);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileName)});
    QCOMPARE(dragAndDrop(window.get(), data), std::pair(true, true));

    QCOMPARE(test::pagesState(window.get()), expected);
    QCOMPARE(pageState(window.get()), u"GeneralSettingsButton GeneralSettingsPanel"_s);
    QVERIFY(desktop->messages().isEmpty());
    QCOMPARE(openDialogProposal(window.get()), std::pair(QStringList{fileName}, u"*.*"_s));

    // On the logger page a second drop keeps that page.
    auto* logger = test::control<QToolButton>(window.get(), u"LoggerSettingsButton"_s);
    test::clickAt(window.get(), logger, logger->rect().center());
    const QString other = path(u"flarmcfg.txt"_s);
    // The file holds a single setting, the pilot, which the logger page shows. The edit there
    // proves the load without leaving the page.
    QVERIFY(test::writeFile(other, "$PFLAC,S,PILOT,Ann\r\n"));
    data.setUrls({QUrl::fromLocalFile(other)});
    QCOMPARE(dragAndDrop(window.get(), data), std::pair(true, true));
    QCOMPARE(pageState(window.get()), u"LoggerSettingsButton LoggerSettingsPanel"_s);
    QCOMPARE(test::control<QLineEdit>(window.get(), u"LogPilotEdit"_s)->text(), u"Ann"_s);

    // A dropped file's other lines are offered for keeping as by the Load button, and kept.
    const QString task = path(u"task.txt"_s);
    // NEWTASK is no setting of the editor, so this is the first file in the test that makes the
    // program ask a question.
    QVERIFY(test::writeFile(task, "$PFLAC,S,PILOT,Bea\r\n$PFLAC,S,NEWTASK,T\r\n"));
    // The second argument goes to the box's check box, whose text is checked below. The saved file
    // ends in the NEWTASK line only if the lines are kept.
    desktop->queueAnswer(QMessageBox::Ok, true);
    data.setUrls({QUrl::fromLocalFile(task)});
    QCOMPARE(dragAndDrop(window.get(), data), std::pair(true, true));
    // The box may come up only after the drop event has returned, so this runs the event loop
    // until it is recorded. A count of 1 also shows that the second drop brought no box.
    QTRY_COMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().constFirst().checkBoxText, u"Keep these lines when saving"_s);
    desktop->queueFileName(path(u"saved.txt"_s));
    auto* save = test::control<QToolButton>(window.get(), u"SaveButton"_s);
    test::clickAt(window.get(), save, save->rect().center());
    // The kept line follows the program's own settings, and settings without a value are written
    // with an empty one, as in "$PFLAC,S,GLIDERID,".
    QVERIFY(test::readFile(path(u"saved.txt"_s))
                .endsWith("$PFLAC,S,PILOT,Bea\r\n$PFLAC,S,GLIDERID,\r\n$PFLAC,S,GLIDERTYPE,\r\n"
                          "$PFLAC,S,COMPCLASS,\r\n$PFLAC,S,COMPID,\r\n$PFLAC,S,NEWTASK,T\r\n"));
}

void CommandLineTest::refusedDropChangesNothing_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    // Each would load settings if taken: the files hold more than the defaults.
    const auto local = [](const QString& name) { return QUrl::fromLocalFile(u"@/"_s + name); };
    // Each of the two files would load if dropped alone; it is the number that is refused, rather
    // than the first being picked.
    QTest::newRow("two files") << QList<QUrl>{local(u"a.txt"_s), local(u"flarmcfg.txt"_s)}
                               << QString();
    QTest::newRow("a folder") << QList<QUrl>{local(u"card"_s)} << QString();
    QTest::newRow("a file that is not there") << QList<QUrl>{local(u"gone.txt"_s)} << QString();
    QTest::newRow("a web address")
        << QList<QUrl>{QUrl(u"https://varnix.example/flarmcfg.txt"_s)} << QString();
    QTest::newRow("a file on a remote share")
        << QList<QUrl>{QUrl(u"sftp://card.example/flarmcfg.txt"_s)} << QString();
    // The drag carries the path of an existing file, but as text and not as a URL, which is not
    // enough.
    QTest::newRow("a path as text") << QList<QUrl>{} << u"@/flarmcfg.txt"_s;
}

void CommandLineTest::refusedDropChangesNothing() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    // The files named by the rows are really there, "gone.txt" excepted, so a refusal comes from
    // the kind of drop and not from a failed load. The folder even holds a flarmcfg.txt that must
    // not be picked up.
    QVERIFY(QFile::copy(EverySettingFile, path(u"a.txt"_s)));
    QVERIFY(QFile::copy(EverySettingFile, path(u"flarmcfg.txt"_s)));
    QVERIFY(QDir(files->path()).mkdir(u"card"_s));
    QVERIFY(QFile::copy(EverySettingFile, path(u"card/flarmcfg.txt"_s)));
    for (QUrl& url : urls) {
        // Only local URLs carry the "@" placeholder; the web and sftp addresses are dropped as
        // written.
        if (url.isLocalFile())
            url = QUrl::fromLocalFile(url.toLocalFile().replace(u"@"_s, files->path()));
    }
    QMimeData data;
    data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text.replace(u"@"_s, files->path()));

    const auto window = startWith({});
    const QStringList before = test::pagesState(window.get());
    // A drop taken by mistake would fail at once instead of waiting on a load's box.
    const test::OnScreenAnswer unexpected([](QWidget&) {});
    // Refused both on entering, when the user would see it, and on the drop itself.
    QCOMPARE(dragAndDrop(window.get(), data), std::pair(false, false));
    QVERIFY(!unexpected.answered());

    QCOMPARE(test::pagesState(window.get()), before);
    QCOMPARE(pageState(window.get()), u"OverviewButton OverviewPanel"_s);
    QVERIFY(desktop->messages().isEmpty());
    // The proposal is still flarmcfg.txt in the home folder, so the refused drop did not leave its
    // name behind as the file last used.
    QCOMPARE(openDialogProposal(window.get()),
             std::pair(QStringList{QDir::home().absoluteFilePath(u"flarmcfg.txt"_s)},
                       u"flarmcfg.txt"_s));
}

// An out text that ends in a newline is the whole expected output, as in the version rows; other
// texts only have to occur in it. An empty out or error means that nothing may be printed on that
// stream.
void CommandLineTest::answeredWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");
    const QString version = u"Varnix-Tool "_s + QLatin1String(FileVersion) + u'\n';
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"[FILE]"_s << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << u"--version"_s << QString();
    QTest::newRow("--help after a file")
        << QStringList{u"flarmcfg.txt"_s, u"--help"_s} << 0 << u"Usage:"_s << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{u"-v"_s} << 0 << version << QString();
    QTest::newRow("--version after Qt's own")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s} << 0 << version << QString();
    QTest::newRow("unknown option")
        << QStringList{u"--frobnicate"_s} << 1 << QString()
        << u"varnix-tool: Unknown option 'frobnicate'.\nTry 'varnix-tool --help'"_s;
    // "fusion" belongs to -style, so it counts neither as a FILE nor as a mistake, and only x is
    // named.
    QTest::newRow("unknown option after Qt's own") << QStringList{u"-style"_s, u"fusion"_s, u"-x"_s}
                                                   << 1 << QString() << u"Unknown option 'x'."_s;
    // Mixes the ways Qt's options are written: the value joined by "=", no value at all, and the
    // value as the next argument. If ":9" were not taken by --display, it would be left over as a
    // FILE.
    QTest::newRow("unknown option after Qt's own with two dashes and =")
        << QStringList{u"--style=fusion"_s, u"-reverse"_s, u"--display"_s, u":9"_s, u"-q"_s} << 1
        << QString() << u"Unknown option 'q'."_s;
    QTest::newRow("two unknown options")
        << QStringList{u"-x"_s, u"--frobnicate"_s} << 1 << QString()
        << u"varnix-tool: Unknown options: x, frobnicate.\n"_s;
    QTest::newRow("a value to --help") << QStringList{u"--help=all"_s} << 1 << QString()
                                       << u"varnix-tool: Unexpected value after '--help'.\n"_s;
    QTest::newRow("a value to -v") << QStringList{u"-v=1"_s} << 1 << QString()
                                   << u"varnix-tool: Unexpected value after '-v'.\n"_s;
    QTest::newRow("two files") << QStringList{u"a.txt"_s, u"b.txt"_s} << 1 << QString()
                               << u"Only one FILE"_s;
    // Qt's option takes the name that follows it; two remain all the same.
    QTest::newRow("two files around Qt's own")
        << QStringList{u"a.txt"_s, u"-qwindowtitle"_s, u"T"_s, u"b.txt"_s} << 1 << QString()
        << u"Only one FILE"_s;
    // An argument that is there but empty is a mistake, unlike no argument at all, which opens the
    // window.
    QTest::newRow("an empty name")
        << QStringList{QString()} << 1 << QString() << u"The FILE name is empty."_s;
    // A mistake wins over a request for help: exit code 1 and nothing on standard output,
    // whichever order the two options stand in a user's mind.
    QTest::newRow("mistake beside --help") << QStringList{u"--frobnicate"_s, u"--help"_s} << 1
                                           << QString() << u"Unknown option 'frobnicate'."_s;
}

// Answered the same with no display at all (no DISPLAY, no WAYLAND_DISPLAY) and with one, where
// the windowed application has taken Qt's own options out first.
void CommandLineTest::answeredWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, error);

    // The run without a display comes first; the second gets the offscreen platform, on which a
    // window could open and wait.
    for (const bool display : {false, true}) {
        const ProgramRun run = runProgram(arguments, display);
        QVERIFY2(run.finished, "still running: a window was shown");
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        // The error output is the message here, so that a wrong exit code shows what the program
        // complained about.
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.stdErr));
        if (out.isEmpty())
            QCOMPARE(run.stdOut, QString());
        else
            QVERIFY2(out.endsWith(u'\n') ? run.stdOut == out : run.stdOut.contains(out),
                     qPrintable(run.stdOut));
        if (error.isEmpty())
            QCOMPARE(run.stdErr, QString());
        else
            QVERIFY2(run.stdErr.contains(error), qPrintable(run.stdErr));
    }
}

void CommandLineTest::acceptedCommandLineGoesOnToTheWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("a file") << QStringList{u"flarmcfg.txt"_s};
    // Options with and without values stand before the file. -reverse takes none, so flarmcfg.txt
    // after it has to remain the FILE.
    QTest::newRow("Qt's own options and a file") << QStringList{
        u"-style"_s, u"fusion"_s, u"--platformtheme"_s, u"x"_s, u"-reverse"_s, u"flarmcfg.txt"_s};
    QTest::newRow("a name like an option after --") << QStringList{u"--"_s, u"-x"_s};
}

// With no display, an accepted command line reaches the windowed application, which cannot start
// there: the command line itself printed nothing.
void CommandLineTest::acceptedCommandLineGoesOnToTheWindow() {
    QFETCH(QStringList, arguments);
    const ProgramRun run = runProgram(arguments, false);
    QVERIFY(run.finished);
    // Qt's own complaint about its platform plugin is the proof that the command line let the
    // start go on. The exit code is not compared, because Qt ends the process itself at that
    // point.
    QVERIFY2(run.stdErr.contains(u"Qt platform plugin"_s), qPrintable(run.stdErr));
    QVERIFY2(!run.stdErr.contains(u"varnix-tool:"_s), qPrintable(run.stdErr));
    QCOMPARE(run.stdOut, QString());
}

// The names come from the program's own list, so an option added there is tested without a new row
// here.
void CommandLineTest::qtsOwnOptionsAreThoseQApplicationTakes_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("arguments");
    // A value that each option takes without stopping the application; others take any.
    const QHash<QString, QString> values{
        {u"platform"_s, u"offscreen"_s},
        {u"display"_s, qEnvironmentVariable("DISPLAY")},
        {u"visual"_s, u"0"_s},
        {u"qwindowgeometry"_s, u"100x100+0+0"_s},
        {u"geometry"_s, u"100x100+0+0"_s},
        {u"style"_s, u"fusion"_s},
    };
    const QString file = u"flarmcfg.txt"_s;
    // Each option is tried with its value as the next argument, with the value joined by "=", and
    // last with nothing after it. The file name behind the value shows whether too much was taken:
    // "-style fusion flarmcfg.txt" leaves flarmcfg.txt, while an option without a value leaves its
    // "x" as well.
    for (const QString& name : toolkitOptionNames()) {
        const QString value = values.value(name, u"x"_s);
        QTest::addRow("-%s value", qPrintable(name))
            << name << QStringList{u'-' + name, value, file};
        QTest::addRow("--%s=value", qPrintable(name))
            << name << QStringList{u"--"_s + name + u'=' + value, file};
        QTest::addRow("-%s last", qPrintable(name)) << name << QStringList{file, u'-' + name};
    }
    // The counterpart: neither option is Qt's, so all three arguments have to be left. The empty
    // option name keeps this row from being skipped below.
    QTest::newRow("not Qt's") << QString() << QStringList{u"-x"_s, u"--check"_s, file};
}

// Qt publishes no list of the options it takes out of argv: a bare QApplication shows which it
// takes, with or without their values, and the command line leaves out the same.
void CommandLineTest::qtsOwnOptionsAreThoseQApplicationTakes() {
    QFETCH(QString, option);
    QFETCH(QStringList, arguments);
    // Taken only on X: by the X platform itself, or by Qt as the X names of its own options.
    const QStringList xOptions{u"display"_s, u"name"_s,     u"visual"_s, u"nograb"_s,
                               u"dograb"_s,  u"geometry"_s, u"title"_s,  u"icon"_s};
    // Off X a bare QApplication leaves these options in place, so there would be nothing right to
    // compare with.
    if (xOptions.contains(option) && QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("the X platform takes this option, and this run is not on X");

    QProcess probe;
    // The probe runs as a process of its own because the options are taken out while a
    // QApplication is built, and this test already has one. It prints what is left, one argument a
    // line.
    probe.start(QStringLiteral(VARNIX_TOOLKIT_OPTIONS_PROBE), arguments);
    QVERIFY(probe.waitForFinished(20000));
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             probe.readAllStandardError().constData());
    const QStringList left =
        QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The first entry is dropped on both sides, as it is the program's name: "probe" here, the
    // started path there.
    QCOMPARE(withoutToolkitOptions(QStringList{u"probe"_s} + arguments).mid(1), left.mid(1));
}

// Starts the built program in the temporary folder and waits for it to end, for 20 seconds at
// most. The arguments go to the process directly, without a shell, so names with spaces or line
// breaks arrive as they are.
CommandLineTest::ProgramRun CommandLineTest::runProgram(const QStringList& arguments, bool display,
                                                        const QStringList& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment stays, but these three could each give the program a display,
    // and the run without one would then depend on where the tests are run.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    if (display)
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Split at the first "=" only: "ASAN_OPTIONS=detect_leaks=0" sets ASAN_OPTIONS to
    // "detect_leaks=0". The settings are applied last, so they win over those above.
    for (const QString& setting : extra)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(files->path());
    process.start(QStringLiteral(VARNIX_TOOL_EXECUTABLE), arguments);
    ProgramRun run;
    if (!process.waitForStarted())
        return run;
    // A window would wait for the user.
    run.finished = process.waitForFinished(20000);
    if (!run.finished) {
        // kill() only asks for the end. The second wait makes sure the process is gone before its
        // state and output are read.
        process.kill();
        process.waitForFinished();
    }
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The exit codes rise with the severity: 0 for notes and warnings alone, 1 for a mistake on the
// command line, 2 for a broken rule, 3 for a file that cannot be read. With several files the
// highest one counts.
void CommandLineTest::checkAnswersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("error");
    const QStringList good{u"good.txt: note: nothing to name"_s};
    // The lines expected for the bad.txt that the test writes, in the order they are printed. The
    // name has 48 letters, one more than the device reads, and 5060000N puts 60 where the minutes
    // stand, of which 59 is the last.
    const QStringList bad{
        u"bad.txt: note: 3 lines of keys that are no setting of this editor: NEWTASK, ADDWP, "
        u"CLEARLOGS; a save does not write them"_s,
        u"bad.txt: error: PILOT \"%1\": The device reads at most 47 characters; this name has "
        u"48."_s.arg(QString(48, u'p')),
        u"bad.txt: note: Task declaration \"300 km FAI\": one waypoint, 31 of 192 bytes"_s,
        u"bad.txt: error: ADDWP 5060000N: 60 is not a minute."_s,
        u"bad.txt: warning: CLEARLOGS: the device deletes all of its flight logs at its next "
        u"start"_s,
    };
    // Once a run, however many files hold a declaration.
    const QStringList declaration{
        u"varnix-tool: note: A task declaration takes effect only on a device with an "
        u"IGC-approved flight recorder, and only after the device is switched off and on "
        u"again."_s};
    QTest::newRow("no file") << QStringList{u"--check"_s} << 1 << QStringList{}
                             << u"varnix-tool: --check needs at least one FILE.\n"_s;
    QTest::newRow("a file the device takes")
        << QStringList{u"--check"_s, u"good.txt"_s} << 0 << good << QString();
    // The reports follow the order of the files on the command line, and the remark about
    // declarations comes after all of them.
    QTest::newRow("a file with a rule broken, and one without")
        << QStringList{u"--check"_s, u"bad.txt"_s, u"good.txt"_s} << 2 << bad + good + declaration
        << QString();
    QTest::newRow("two files with a declaration")
        << QStringList{u"--check"_s, u"bad.txt"_s, u"bad.txt"_s} << 2 << bad + bad + declaration
        << QString();
    // --check stands between the files here, and bad.txt in front of it is checked all the same.
    // Code 3 replaces the 2 that bad.txt alone would give.
    QTest::newRow("a file that cannot be read outranks a rule broken")
        << QStringList{u"bad.txt"_s, u"--check"_s, u"gone.txt"_s} << 3
        << bad +
               QStringList{u"gone.txt: error: Could not load \"gone.txt\": No such file or "
                           u"directory."_s} +
               declaration
        << QString();
}

// Loaded as the window loads them, and checked, with no display and no window.
void CommandLineTest::checkAnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, error);
    QVERIFY(test::writeFile(path(u"good.txt"_s), "$PFLAC,S,PILOT,Ann\r\n"));
    // gone.txt is deliberately not written. Of the four lines here, the last three are the keys
    // that the first note of the expected output counts.
    QVERIFY(test::writeFile(path(u"bad.txt"_s), "$PFLAC,S,PILOT," + QByteArray(48, 'p') +
                                                    "\r\n$PFLAC,S,NEWTASK,300 km FAI\r\n"
                                                    "$PFLAC,S,ADDWP,5060000N,00800000E,Start\r\n"
                                                    "$PFLAC,S,CLEARLOGS\r\n"));
    const ProgramRun run = runProgram(arguments, false);
    QVERIFY2(run.finished, "still running: a window was shown");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, exitCode);
    // The whole list is compared, so an extra, missing or misplaced line fails as well as a wrong
    // one.
    QCOMPARE(run.stdOut.split(u'\n', Qt::SkipEmptyParts), out);
    // A row with an error text needs only the beginning of the error output to match; the hint to
    // --help that follows a mistake is not repeated in the rows.
    QVERIFY2(error.isEmpty() ? run.stdErr.isEmpty() : run.stdErr.startsWith(error),
             qPrintable(run.stdErr));
}

void CommandLineTest::checkPrintsOneSafeItemALine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("parts");
    // The length is given because the text holds a NUL byte, at which a QByteArray built from the
    // bare pointer would end. It counts 18 bytes to the end of "Ann", the NUL, "Bee", CR and LF:
    // 24.
    QTest::newRow("a NUL byte in a value")
        << u"n.txt"_s << QByteArray("$PFLAC,S,PILOT,Ann\0Bee\r\n", 24) << 2
        << QStringList{u"n.txt: error: PILOT \"Ann\\x00Bee\": "_s};
    // Control characters come out as \x and two digits, ESC as \x1B and the tab as \x09, while the
    // quote and the backslash get a backslash in front. The closing quote of the value thus stays
    // recognizable.
    QTest::newRow("terminal escapes, a tab, a quote and a backslash")
        << u"e.txt"_s << QByteArray("$PFLAC,S,GLIDERID,\x1b[2J\"a\\b\tc\r\n") << 2
        << QStringList{u"e.txt: error: GLIDERID \"\\x1B[2J\\\"a\\\\b\\x09c\": "_s};
    QTest::newRow("letters beyond ASCII by their UTF-8 bytes")
        << u"u.txt"_s << QByteArray("$PFLAC,S,PILOT,M\xc3\xbcller\r\n") << 2
        << QStringList{u"u.txt: error: PILOT \"M\\xC3\\xBCller\": "_s};
    // A line of binary data: each rule names it once, cut short, with the mark of the cut.
    QByteArray binary("$PFLAC,S,");
    // ESC alternates with bytes from 0x81 to 0xE3, none of them printable ASCII or a line end.
    // Written as four characters each, 472 bytes would make 1888, far above the 400 the test
    // allows, so the line has to be cut.
    for (int i = 0; i < 472; ++i)
        binary.append(static_cast<char>(i % 2 == 0 ? 0x1b : 0x80 + i % 100));
    QTest::newRow("a long binary line")
        << u"b.txt"_s << binary + "\r\n"
        << 2 << QStringList{u"b.txt: error: \"$PFLAC,S,\\x1B\\x"_s, u"\u2026\""_s};
    QTest::newRow("a line break in the file's name")
        << u"two\nlines.txt"_s << QByteArray("$PFLAC,S,PILOT,Ann\r\n") << 0
        << QStringList{u"two\\x0Alines.txt: note: nothing to name"_s};
    // The device reads the card as it is: these are problems even though a save would mend them.
    QTest::newRow("an ID of five digits") << u"i.txt"_s << QByteArray("$PFLAC,S,ID,12345\r\n") << 2
                                          << QStringList{u"i.txt: error: ID \"12345\": "_s};
    // The file holds no LF at all. What has to be reported is that the PILOT entry, which stands
    // after a CR, is not read.
    QTest::newRow("lines ended by CR alone")
        << u"r.txt"_s << QByteArray("$PFLAC,S,BAUD,5\r$PFLAC,S,PILOT,Ann\r$PFLAC,S,LOGINT,8\r") << 2
        << QStringList{u"r.txt: error: PILOT \"Ann\" is not read: "_s};
    QTest::newRow("a value that no list holds") << u"l.txt"_s << QByteArray("$PFLAC,S,LOGINT,5\r\n")
                                                << 2 << QStringList{u"l.txt: error: "_s};
    // A warning alone leaves the exit code at 0, unlike the errors in the rows above.
    QTest::newRow("a value the window shows otherwise, which the device takes")
        << u"f.txt"_s << QByteArray("$PFLAC,S,CFLAGS,0x06\r\n") << 0
        << QStringList{u"f.txt: warning: CFLAGS \"0x06\": "_s};
}

// Whatever a file or its name holds, each item is one line of printable text that begins with
// the file's name and a severity word that a script can match.
void CommandLineTest::checkPrintsOneSafeItemALine() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(QStringList, parts);
    QVERIFY(test::writeFile(path(name), content));
    const ProgramRun run = runProgram({u"--check"_s, name}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.stdErr, QString());
    QVERIFY(run.stdOut.endsWith(u'\n'));
    // The line break is the only character in these rows' names that needs escaping, so this one
    // replacement gives the expected beginning of a line.
    QString escapedName = name;
    escapedName.replace(u"\n"_s, u"\\x0A"_s);
    // Space to tilde is printable ASCII; the ellipsis is let through in the message only, as the
    // mark of a cut.
    static const QRegularExpression item(u"^[ -~]+: (error|warning|note): [ -~\u2026]+$"_s);
    // Removing the last newline first keeps split from making an empty last entry. Empty entries
    // elsewhere are kept on purpose: a blank line in the output fails the pattern.
    const QStringList lines = run.stdOut.chopped(1).split(u'\n');
    for (const QString& line : lines) {
        QVERIFY2(item.match(line).hasMatch() && line.startsWith(escapedName + u": "_s),
                 qPrintable(line));
        QVERIFY2(line.size() < 400, qPrintable(line));
    }
    const QString out = run.stdOut;
    for (const QString& part : parts)
        QVERIFY2(out.contains(part), qPrintable(part + u"\nnot in\n"_s + out));
}

// A card whose file system stops answering holds the check no longer than a moment for each of
// its files; the files elsewhere are checked all the same.
void CommandLineTest::checkGoesOnPastAStoppedCard() {
    const QString root = path(u"media/CARD"_s);
    const test::FatCard card(path(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    // Written while the card still answers. other.txt is never made, yet it has to be reported as
    // not answering and not as missing, since the stopped card cannot say which it is.
    QVERIFY(test::writeFile(root + u"/FLARMCFG.TXT"_s, "$PFLAC,S,PILOT,Ann\r\n"));
    QVERIFY(test::writeFile(path(u"good.txt"_s), "$PFLAC,S,PILOT,Ann\r\n"));
    // Declared after the card and so destroyed before it.
    const test::StoppedCard stopped(card);
    QVERIFY(stopped.stopped());
    QElapsedTimer clock;
    clock.start();
    // The leak check of a sanitizer build stops every thread as the program ends, and waits for
    // the one still asking the stopped card until its own timeout: that wait is the tool's.
    const QString asanOptions = qEnvironmentVariable("ASAN_OPTIONS");
    // Leak detection is switched off behind whatever ASAN_OPTIONS already holds, joined by ":", so
    // the other settings of the build stay in force.
    const ProgramRun run = runProgram(
        {u"--check"_s, root + u"/FLARMCFG.TXT"_s, root + u"/other.txt"_s, u"good.txt"_s}, false,
        {u"ASAN_OPTIONS="_s + asanOptions + (asanOptions.isEmpty() ? u""_s : u":"_s) +
         u"detect_leaks=0"_s});
    QVERIFY(run.finished);
    // The limit covers the whole run, with both files on the stopped card, and lies far below the
    // 20 seconds that runProgram would wait.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // A file on a card that does not answer counts as one that cannot be read.
    QCOMPARE(run.exitCode, 3);
    const QStringList lines = run.stdOut.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    for (const QString& file : {u"/FLARMCFG.TXT"_s, u"/other.txt"_s}) {
        // The first two lines belong to the card's files in the order given; the third is the file
        // outside it.
        const QString line = lines.at(file == u"/FLARMCFG.TXT"_s ? 0 : 1);
        QVERIFY2(line.startsWith(root + file + u": error: "_s) &&
                     line.contains(u"does not answer"_s),
                 qPrintable(line));
    }
    QCOMPARE(lines.at(2), u"good.txt: note: nothing to name"_s);
}

// The program as started from a desktop: its language comes from the environment alone.
void CommandLineTest::answersInTheDesktopLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");
    const QStringList help{u"--help"_s};
    // The usage line names the program as it was started, here by its whole path.
    const QString germanHelp = u"/varnix-tool [Optionen] [DATEI]\n"_s
                               u"Bearbeitet die Konfigurationsdatei des Varnix-Geräts, "
                               u"flarmcfg.txt.\n\nOptionen:\n"_s;
    const QString englishHelp = u"/varnix-tool [options] [FILE]\n"_s
                                u"Edits the configuration file of the Varnix device, "
                                u"flarmcfg.txt.\n\nOptions:\n"_s;
    QTest::newRow("LANGUAGE=de") << QStringList{u"LANGUAGE=de"_s} << help << germanHelp
                                 << QString();
    QTest::newRow("LANG=de_DE.UTF-8")
        << QStringList{u"LANG=de_DE.UTF-8"_s} << help << germanHelp << QString();
    QTest::newRow("LC_ALL over LANG") << QStringList{u"LANG=en_US.UTF-8"_s, u"LC_ALL=de_CH.UTF-8"_s}
                                      << help << germanHelp << QString();
    QTest::newRow("Swiss German") << QStringList{u"LANGUAGE=de_CH"_s} << help << germanHelp
                                  << QString();
    QTest::newRow("LANG with a modifier")
        << QStringList{u"LANG=de_DE.UTF-8@euro"_s} << help << germanHelp << QString();
    // A language list decides even when LC_ALL names the C locale. Without such a list, LC_ALL=C
    // gives English over a German LANG, as a row below expects.
    QTest::newRow("LANGUAGE over LC_ALL=C")
        << QStringList{u"LANGUAGE=de"_s, u"LC_ALL=C.UTF-8"_s} << help << germanHelp << QString();
    // The text before the colon is empty. It must neither end the search nor count as English.
    QTest::newRow("an empty entry skipped")
        << QStringList{u"LANGUAGE=:de"_s} << help << germanHelp << QString();
    // Qt's own texts in the program's language, not in French, which Qt has and the program not.
    QTest::newRow("German after a language not carried")
        << QStringList{u"LANGUAGE=fr:de"_s} << help << germanHelp << QString();
    QTest::newRow("English before German")
        << QStringList{u"LANGUAGE=en:de"_s, u"LANG=de_DE.UTF-8"_s} << help << englishHelp
        << QString();
    QTest::newRow("British English before German")
        << QStringList{u"LANGUAGE=en_GB:de_DE"_s} << help << englishHelp << QString();
    QTest::newRow("LC_ALL=C over LANG")
        << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_ALL=C"_s} << help << englishHelp << QString();
    QTest::newRow("no language carried")
        << QStringList{u"LANGUAGE=fr:it"_s} << help << englishHelp << QString();
    // "den" begins with "de", so a comparison of the first two letters would wrongly give German.
    QTest::newRow("a longer name is no match")
        << QStringList{u"LANGUAGE=den"_s} << help << englishHelp << QString();
    QTest::newRow("LANG=C.UTF-8") << QStringList{u"LANG=C.UTF-8"_s} << help << englishHelp
                                  << QString();
    QTest::newRow("LANG=POSIX") << QStringList{u"LANG=POSIX"_s} << help << englishHelp << QString();
    QTest::newRow("LANG=en_GB.UTF-8")
        << QStringList{u"LANG=en_GB.UTF-8"_s} << help << englishHelp << QString();
    QTest::newRow("nothing set") << QStringList{} << help << englishHelp << QString();
    // The mistakes with file names and unknown options get the offscreen platform, so the windowed
    // application can start if it is reached. The 2 in the text is the number of files given.
    QTest::newRow("a German mistake")
        << QStringList{u"LANGUAGE=de"_s, u"QT_QPA_PLATFORM=offscreen"_s}
        << QStringList{u"a.txt"_s, u"b.txt"_s} << QString()
        << u"varnix-tool: Es kann nur eine DATEI geöffnet werden; 2 wurden angegeben.\n"_s
           u"Weitere Informationen mit „varnix-tool --help“.\n"_s;
    QTest::newRow("an unknown option in German")
        << QStringList{u"LANGUAGE=de"_s, u"QT_QPA_PLATFORM=offscreen"_s}
        << QStringList{u"--frobnicate"_s} << QString()
        << u"varnix-tool: Unbekannte Option „frobnicate“.\n"_s
           u"Weitere Informationen mit „varnix-tool --help“.\n"_s;
    QTest::newRow("--check without a file in German")
        << QStringList{u"LANGUAGE=de"_s} << QStringList{u"--check"_s} << QString()
        << u"varnix-tool: --check braucht mindestens eine DATEI.\n"_s
           u"Weitere Informationen mit „varnix-tool --help“.\n"_s;
    QTest::newRow("a value to --version in German")
        << QStringList{u"LANGUAGE=de"_s} << QStringList{u"--version=2"_s} << QString()
        << u"varnix-tool: Unerwarteter Wert nach „--version“.\n"_s
           u"Weitere Informationen mit „varnix-tool --help“.\n"_s;
}

void CommandLineTest::answersInTheDesktopLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, error);

    // The environment is built here and not by runProgram, which leaves the language variables in
    // place. Those of the person running the tests would otherwise decide rows such as "nothing
    // set".
    QProcessEnvironment started = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES", "LANG"})
        started.remove(QLatin1String(name));
    for (const QString& setting : environment)
        started.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(started);
    process.setWorkingDirectory(files->path());
    process.start(QStringLiteral(VARNIX_TOOL_EXECUTABLE), arguments);
    QVERIFY(process.waitForStarted());
    const bool finished = process.waitForFinished(20000);
    // Killed before the check, because a failing QVERIFY2 leaves the function at once.
    if (!finished)
        process.kill();
    QVERIFY2(finished, "still running: a window was shown");
    // Read as UTF-8 whatever locale the row sets, since the German texts hold umlauts and
    // quotation marks beyond ASCII.
    const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(process.readAllStandardError());
    // The first word is Qt's own text and the rest the program's. Choosing it by the "[Optionen]"
    // in the expected help makes sure that both are in the same language.
    if (out.isEmpty())
        QCOMPARE(stdOut, QString());
    else
        QVERIFY2(stdOut.startsWith(out.contains(u"[Optionen]"_s) ? u"Aufruf: "_s : u"Usage: "_s) &&
                     stdOut.contains(out),
                 qPrintable(stdOut));
    // The windowed application may warn about the environment first.
    if (error.isEmpty())
        QCOMPARE(stdErr, QString());
    else
        QVERIFY2(stdErr.endsWith(error), qPrintable(stdErr));
}

// Builds the QApplication that the windows in these tests need. The .moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
