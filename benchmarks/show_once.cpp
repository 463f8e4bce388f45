// Starts as the editor does, shows its main window, waits until the window has been painted and
// handed to the screen once, and exits, so that a whole-process timer can take the wall time and
// peak memory of a start-up. Built with VARNIX_SHOW_EMPTY it shows an empty window of the same
// size instead, and with VARNIX_SHOW_CAPTION that window with one line of text, which tells what
// drawing any text at all costs. With VARNIX_SHOW_PAGE it goes on, once painted, as a user's
// first click does: it shows the General Settings page and paints the window again, so that the
// difference from the main window alone is what that click costs. Run it with
// QT_QPA_PLATFORM=offscreen or on a display.
//
// On a real display the window is exposed only after the window manager maps it, well after
// show() returns; a program that left then would never paint (nor load its fonts) and so be
// compared unlike with unlike. Exits with 1 when no paint came.

#include "look/DesignScale.h"
#include "window/FlyerForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// Quits once the window's first expose has been handled: Qt paints the window and flushes it to
// the screen while it handles that event, so the quit is queued behind it.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            painted = true;
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
    bool painted = false;
};

#if defined(VARNIX_SHOW_PAGE)
// Shows the page as its side button does and paints the window before returning.
void showGeneralSettings(varnix::TFlyerForm1& window) {
    window.ShowPageFor(window.findChild<QAbstractButton*>(QStringLiteral("GeneralSettingsButton")));
    window.repaint();
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnix-Tool"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setDesktopFileName(QStringLiteral("example.varnix.VarnixTool"));
#if defined(VARNIX_SHOW_EMPTY)
    QWidget window;
#elif defined(VARNIX_SHOW_CAPTION)
    QLabel window(QStringLiteral("Varnix-Tool v1.2"));
    window.setFont(varnix::designFont(varnix::TextFontFamily, 13));
#else
    // Named as PNG and never guessed: guessing loads every image plugin Qt has.
    QImageReader icon(QStringLiteral(":/artwork/varnix-tool.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));
    varnix::TFlyerForm1 window;
#endif
#if defined(VARNIX_SHOW_EMPTY) || defined(VARNIX_SHOW_CAPTION)
    // The main window's designed client size, scaled as it scales it; creating the main window
    // to ask would add its pictures to this program's peak memory.
    window.setFixedSize(varnix::DesignScale::ofScreen(nullptr).size(QSize(624, 572)));
#endif
    // The native window exists before it is shown, so that an expose delivered while show()
    // runs is seen as well.
    window.winId();
    FirstPaint firstPaint;
    window.windowHandle()->installEventFilter(&firstPaint);
    window.show();
    // exit(), not quit(): quitting closes the windows, and the main window asks "Quit?" first.
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(1); });
    QApplication::exec();
    if (!firstPaint.painted) {
        std::fputs("the window was never painted\n", stderr);
        return 1;
    }
#if defined(VARNIX_SHOW_PAGE)
    showGeneralSettings(window);
#endif
    return 0;
}
