// Takes screenshots of the main window's pages and of the help window as the screen shows them,
// window frame included, for a person to look at (scripts/screenshots.sh runs it on an X server
// with a window manager at several scales). Not a test: it checks nothing.
//
//   varnix_screenshots PREFIX
//
// writes PREFIX-overview.png, PREFIX-general.png, PREFIX-general-address.png, PREFIX-logger.png,
// PREFIX-logger-marked.png (a pilot name the device cuts),
// PREFIX-help.png, PREFIX-load.png and PREFIX-save.png, the file dialogs on a folder that holds
// the file just loaded, and PREFIX-device.png, the Device window with what a simulated device
// reports. With VARNIX_SCREENSHOT_PALETTE=dark it first sets the Fusion style with a
// dark palette, as a dark desktop theme would; the program itself reads no environment.

#include "AircraftAddressHelpForm.h"
#include "ControlEdges.h"
#include "DeviceWindow.h"
#include "FlyerForm.h"
#include "pty_device.h"
#include "simulated_device.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QPalette darkPalette() {
    QPalette palette;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    const QColor disabled(127, 127, 127);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    // Light enough for normal text on the dark window (5.8:1).
    palette.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, disabled);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// What the screen shows of the window, its frame included.
bool save(const QWidget& window, const QString& fileName) {
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || !shot.save(fileName)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(fileName));
        return false;
    }
    return true;
}

// Painting reaches the screen in the event loop; a short wait lets the X server show it.
void settle() {
    QTest::qWait(200);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PREFIX\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    if (qgetenv("VARNIX_SCREENSHOT_PALETTE") == "dark") {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setPalette(darkPalette());
    }
    // As the program does.
    varnix::ControlEdges::installForFusion();
    QApplication::setApplicationName(u"Varnix-Tool"_s);

    varnix::TFlyerForm1 window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    const auto page = [&window](const char* button) {
        window.findChild<QToolButton*>(QLatin1String(button))->click();
        settle();
    };

    bool saved = true;
    settle();
    saved &= save(window, prefix + u"-overview.png"_s);
    page("GeneralSettingsButton");
    saved &= save(window, prefix + u"-general.png"_s);
    window.findChild<QRadioButton*>(u"DeviceIdRadioButtonAddress"_s)->click();
    settle();
    saved &= save(window, prefix + u"-general-address.png"_s);
    page("LoggerSettingsButton");
    saved &= save(window, prefix + u"-logger.png"_s);
    // A pilot name longer than the device reads, as typed: the field's warning mark shows.
    window.findChild<QLineEdit*>(u"LogPilotEdit"_s)->setText(QString(60, u'x'));
    settle();
    saved &= save(window, prefix + u"-logger-marked.png"_s);

    // The help window as the "?" button opens it: modal, centred on the main window.
    // The modal window that opens next, as it shows, then closed.
    const auto shootModal = [&window](const QString& fileName, bool& shown) {
        QTimer::singleShot(0, &window, [&shown, fileName] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && QTest::qWaitForWindowActive(modal)) {
                // A file dialog lists its folder from a thread of its own.
                QTest::qWait(500);
                shown = save(*modal, fileName);
            }
            if (modal != nullptr)
                modal->close();
        });
    };
    bool helpShown = false;
    shootModal(prefix + u"-help.png"_s, helpShown);
    varnix::TAircraftAddressHelpForm::showModalFor(&window);
    saved &= helpShown;

    // The dialogs on a folder with the loaded file and a text file beside it.
    QTemporaryDir folder;
    const QString loaded = QDir(folder.path()).filePath(u"flarmcfg.txt"_s);
    saved &= QFile::copy(QStringLiteral(VARNIX_UI_TEST_DATA "/every_setting.txt"), loaded);
    saved &= QFile::copy(QStringLiteral(VARNIX_UI_TEST_DATA "/every_setting.txt"),
                         QDir(folder.path()).filePath(u"task-2024-07-14.txt"_s));
    window.loadFile(loaded);
    settle();
    for (const auto& [button, name] :
         {std::pair{"LoadButton", u"-load.png"_s}, std::pair{"SaveButton", u"-save.png"_s}}) {
        bool dialogShown = false;
        shootModal(prefix + name, dialogShown);
        window.findChild<QToolButton*>(QLatin1String(button))->click();
        saved &= dialogShown;
    }

    // The Device window after Show Information: an expired firmware and a reported error marked.
    varnix::test::SimulatedDevice simulated;
    simulated.info["SWEXP"] = "2020-01-31";
    simulated.errors = {{2, 0x42}};
    varnix::test::PtyDevice pty(simulated);
    window.findChild<QAction*>(u"DeviceAction"_s)->trigger();
    auto* device = window.findChild<varnix::DeviceWindow*>();
    if (device != nullptr && QTest::qWaitForWindowActive(device)) {
        device->findChild<QComboBox*>(u"PortComboBox"_s)
            ->setEditText(QString::fromStdString(pty.path()));
        auto* info = device->findChild<QPushButton*>(u"InfoButton"_s);
        info->click();
        saved &= QTest::qWaitFor([info] { return info->isEnabled(); }, 12000);
        settle();
        saved &= save(*device, prefix + u"-device.png"_s);
        device->close();
    } else {
        saved = false;
    }

    window.sessionEnding();
    window.close();
    return saved ? 0 : 1;
}
