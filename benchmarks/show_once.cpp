// Starts as the editor does, shows its main window, paints it once and exits, so that
// /usr/bin/time can take the peak memory and wall time of a start-up. Built with
// VARNIX_SHOW_EMPTY it shows an empty window of the same size instead, and with
// VARNIX_SHOW_CAPTION that window with one line of text, which tells what drawing any text at
// all costs. Run it with QT_QPA_PLATFORM=offscreen or on a display.

#include "DesignScale.h"
#include "FlyerForm.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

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
    window.show();
    QApplication::processEvents();
    return 0;
}
