#include "Version.h"
#include "commandline/CommandLine.h"
#include "commandline/DeviceCommandLine.h"
#include "desktop/Language.h"
#include "desktop/RunEnvironment.h"
#include "look/ControlEdges.h"
#include "window/FlyerForm.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QWindow>
#include <csignal>
#include <functional>

namespace {

// Runs the action once, when the window is first exposed.
class OnFirstExpose : public QObject {
public:
    OnFirstExpose(QWindow* window, std::function<void()> action)
        : QObject(window), action_(std::move(action)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    action_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

void whenExposed(QWindow* window, std::function<void()> action) {
    new OnFirstExpose(window, std::move(action));
}

} // namespace

int main(int argc, char* argv[]) {
    // A save that meets the file-size limit must fail with an error, not end the program.
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));

    // No display name: Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Varnix-Tool"));
    QCoreApplication::setApplicationVersion(QLatin1String(varnix::FileVersion));

    // Read before any application object: help, the version and mistakes need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (varnix::isDeviceCommandLine(arguments)) {
        QCoreApplication app(argc, argv);
        varnix::installTranslations(app);
        return varnix::runDeviceCommandLine(arguments);
    }
    const varnix::CommandLine commandLine(arguments);
    if (commandLine.isAnswered()) {
        QCoreApplication app(argc, argv);
        varnix::installTranslations(app);
        return commandLine.answer();
    }
    varnix::keepSettingsForThisRunOnly();

    // Set only while the application picks its platform: programs that it starts, such as the
    // mail program, choose for themselves.
    const QByteArray platform =
        varnix::preferredPlatform(QProcessEnvironment::systemEnvironment(), arguments);
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    QApplication app(argc, argv);
    varnix::installTranslations(app);
    if (!platform.isEmpty()) {
        qunsetenv("QT_QPA_PLATFORM");
    }
    varnix::ControlEdges::installForFusion();
    QApplication::setDesktopFileName(QStringLiteral("example.varnix.VarnixTool"));
    // Named as PNG and never guessed: guessing loads every image plugin Qt has.
    QImageReader icon(QStringLiteral(":/artwork/varnix-tool.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));

    varnix::TFlyerForm1 FlyerForm1;
    FlyerForm1.show();
    // Loaded once the window is on the screen where the window manager put it, so that an error
    // box stands over it.
    if (!commandLine.fileName().isEmpty()) {
        whenExposed(FlyerForm1.windowHandle(),
                    [&] { FlyerForm1.loadFile(commandLine.fileName()); });
    }
    return QApplication::exec();
}
