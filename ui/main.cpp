#include "CommandLine.h"
#include "FlyerForm.h"
#include "Version.h"

#include <QApplication>
#include <QIcon>
#include <csignal>

int main(int argc, char* argv[]) {
    // A save that meets the file-size limit must fail with an error, not end the program.
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));

    // No display name: Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Varnix-Tool"));
    QCoreApplication::setApplicationVersion(QLatin1String(varnix::FileVersion));

    // Help and the version need no display; the windowed application would fail without one.
    // Qt's own options (-platform, -style, ...) are known to the windowed application only,
    // which takes them out of the arguments before the rest are read.
    if (varnix::asksOnlyForAnAnswer(argc, argv)) {
        const QCoreApplication app(argc, argv);
        return varnix::readCommandLine(QCoreApplication::arguments()).exitCode.value_or(0);
    }

    QApplication app(argc, argv);
    const varnix::StartRequest request = varnix::readCommandLine(QApplication::arguments());
    if (request.exitCode)
        return *request.exitCode;
    QApplication::setDesktopFileName(QStringLiteral("example.varnix.VarnixTool"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/artwork/varnix-tool.png")));

    varnix::TFlyerForm1 FlyerForm1;
    FlyerForm1.show();
    // Loaded once the window is shown, so that an error box has it to stand over.
    if (!request.fileName.isEmpty())
        FlyerForm1.LoadFile(request.fileName);
    return QApplication::exec();
}
