#include "FlyerForm.h"

#include <QApplication>
#include <QIcon>
#include <csignal>

int main(int argc, char* argv[]) {
    // A save that meets the file-size limit must fail with an error, not end the program.
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));

    QApplication app(argc, argv);
    // No display name: Qt would append it to every window caption.
    QApplication::setApplicationName(QStringLiteral("Varnix-Tool"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setDesktopFileName(QStringLiteral("example.varnix.VarnixTool"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/artwork/varnix-tool.png")));

    varnix::TFlyerForm1 FlyerForm1;
    FlyerForm1.show();
    return QApplication::exec();
}
