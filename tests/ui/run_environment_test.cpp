// What a run leaves behind: nothing in the user's home, temporary or runtime folder after both file
// dialogs were confirmed and the window closed through "Quit?" (leaves_nothing_test.sh runs the
// program itself, also killed). And the platform the program prefers under Wayland.
//
// The folders are checked after the application object is gone, since the dialogs write their
// state when they are destroyed; hence a main of its own, which gives the run fresh folders.

#include "Desktop.h"
#include "FlyerForm.h"
#include "RunEnvironment.h"
#include "window_test_support.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <optional>

using namespace varnix;
using namespace Qt::StringLiterals;

class RunEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    void preferredPlatformUnderWayland_data();
    void preferredPlatformUnderWayland();
    void dialogsConfirmedAndQuit();
};

void RunEnvironmentTest::preferredPlatformUnderWayland_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");
    const QString x = u"DISPLAY=:0"_s;
    const QString wayland = u"WAYLAND_DISPLAY=wayland-0"_s;
    QTest::newRow("X and Wayland: X first")
        << QStringList{x, wayland} << QStringList{} << QByteArray("xcb;wayland");
    QTest::newRow("a Wayland session with X") << QStringList{x, u"XDG_SESSION_TYPE=wayland"_s}
                                              << QStringList{} << QByteArray("xcb;wayland");
    QTest::newRow("a choice left empty is none") << QStringList{x, wayland, u"QT_QPA_PLATFORM="_s}
                                                 << QStringList{} << QByteArray("xcb;wayland");
    QTest::newRow("X only: Qt takes it anyway") << QStringList{x} << QStringList{} << QByteArray();
    QTest::newRow("Wayland without X") << QStringList{wayland} << QStringList{} << QByteArray();
    QTest::newRow("the user's QT_QPA_PLATFORM")
        << QStringList{x, wayland, u"QT_QPA_PLATFORM=wayland"_s} << QStringList{} << QByteArray();
    QTest::newRow("the user's -platform")
        << QStringList{x, wayland} << QStringList{u"-platform"_s, u"wayland"_s} << QByteArray();
    QTest::newRow("the user's --platform")
        << QStringList{x, wayland} << QStringList{u"flarmcfg.txt"_s, u"--platform"_s, u"wayland"_s}
        << QByteArray();
}

void RunEnvironmentTest::preferredPlatformUnderWayland() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    QProcessEnvironment given;
    for (const QString& variable : environment)
        given.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(preferredPlatform(given, QStringList{u"varnix-tool"_s} + arguments), platform);
}

// Real dialogs and a real "Quit?", answered with the keyboard. The Load dialog proposes an
// existing file on the card; the name put in its field is what it loads.
void RunEnvironmentTest::dialogsConfirmedAndQuit() {
    const QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString loaded = files.filePath(u"loaded.txt"_s);
    const QString saved = files.filePath(u"saved.txt"_s);
    QVERIFY(test::writeFile(loaded, "$PFLAC,S,PILOT,Ann\r\n"));
    // The test's own cards, not the machine's: one, whose file the Load dialog proposes and lists.
    const QString card = files.filePath(u"media/CARD"_s);
    QVERIFY(QDir().mkpath(card));
    QVERIFY(test::writeFile(card + u"/flarmcfg.txt"_s, "$PFLAC,S,PILOT,Max Mustermann\r\n"));
    DesktopTestMode desktop;
    desktop.setVolumes({{card, "vfat", false}}, {files.filePath(u"media"_s)});

    TFlyerForm1 window;
    QVERIFY(test::showActive(&window));
    const auto press = [&window](const QString& name) {
        auto* button = test::control<QToolButton>(&window, name);
        test::clickAt(&window, button, button->rect().center());
    };
    press(u"GeneralSettingsButton"_s);

    QStringList answered;
    QString next;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || answered.contains(modal->objectName()))
            return;
        // The name is put in the field as an assistive tool does, without giving it the focus,
        // whatever the window manager has activated yet.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            name->clearFocus();
            name->setText(next);
        }
        answered.append(modal->objectName());
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
    });
    answerer.start(20);

    next = loaded;
    press(u"LoadButton"_s);
    QCOMPARE(test::control<QLineEdit>(&window, u"LogPilotEdit"_s)->text(), u"Ann"_s);
    next = saved;
    press(u"SaveButton"_s);
    QVERIFY(QFile::exists(saved));
    press(u"QuitButton"_s);
    answerer.stop();

    QCOMPARE(answered, (QStringList{u"OpenDialog"_s, u"SaveDialog"_s, QString()}));
    QVERIFY(!window.isVisible());
}

// Everything under the folder, hidden files included.
static QStringList everythingUnder(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

int main(int argc, char* argv[]) {
    // Fresh folders for the run, as a desktop session gives them.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return 2;
    QStringList folders;
    for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const QString folder = scratch.filePath(QLatin1String(variable));
        if (!QDir().mkdir(folder) ||
            !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return 2;
        qputenv(variable, QFile::encodeName(folder));
        folders.append(folder);
    }
    qunsetenv("XDG_CONFIG_HOME");
    keepSettingsForThisRunOnly();

    int status = 0;
    {
        QApplication app(argc, argv);
        RunEnvironmentTest test;
        status = QTest::qExec(&test, argc, argv);
    }

    // The dialogs' state was to go where nothing can be written.
    QSettings settings(QSettings::UserScope, u"QtProject"_s);
    settings.setValue(u"written"_s, true);
    settings.sync();
    if (settings.status() != QSettings::AccessError) {
        std::fprintf(stderr, "FAIL: Qt's settings can be written to %s\n",
                     qPrintable(settings.fileName()));
        return 1;
    }
    for (const QString& folder : folders) {
        if (const QStringList left = everythingUnder(folder); !left.isEmpty()) {
            std::fprintf(stderr, "FAIL: the run left behind: %s\n", qPrintable(left.join(u", "_s)));
            return 1;
        }
    }
    return status;
}

#include "run_environment_test.moc"
