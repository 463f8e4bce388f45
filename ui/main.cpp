#include "FlyerForm.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <csignal>

int main(int argc, char* argv[]) {
    // A save that meets the file-size limit must fail with an error, not end the program.
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));

    QApplication app(argc, argv);
    // No display name: Qt would append it to every window caption.
    QApplication::setApplicationName(QStringLiteral("Varnix-Tool"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setDesktopFileName(QStringLiteral("example.varnix.VarnixTool"));
    // Named as PNG and never guessed: guessing loads every image plugin Qt has.
    QImageReader icon(QStringLiteral(":/artwork/varnix-tool.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));

    varnix::TFlyerForm1 FlyerForm1;
    FlyerForm1.show();
    return QApplication::exec();
}
