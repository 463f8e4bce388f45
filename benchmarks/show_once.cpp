// Starts as the editor does, shows its main window (or, built with VARNIX_SHOW_EMPTY, an empty
// window of the same size), paints it once and exits, so that /usr/bin/time can take the peak
// memory and wall time of a start-up. Run it with QT_QPA_PLATFORM=offscreen or on a display.

#include "DesignScale.h"
#include "FlyerForm.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnix-Tool"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setDesktopFileName(QStringLiteral("example.varnix.VarnixTool"));
#ifdef VARNIX_SHOW_EMPTY
    // The main window's designed client size, scaled as it scales it; creating the main window
    // to ask would add its pictures to this program's peak memory.
    QWidget window;
    window.setFixedSize(varnix::DesignScale::ofScreen(nullptr).size(QSize(624, 572)));
#else
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/artwork/varnix-tool.png")));
    varnix::TFlyerForm1 window;
#endif
    window.show();
    QApplication::processEvents();
    return 0;
}
