#include "RunEnvironment.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

namespace varnix {

using namespace Qt::StringLiterals;

void keepSettingsForThisRunOnly() {
    // Static, so that it outlives the application and its dialogs, which write when destroyed;
    // removed when the program ends. Should no folder be made, a path below a file that is no
    // folder cannot be made by anyone, root included: Qt then writes nothing at all.
    static QTemporaryDir folder(QDir::tempPath() + u"/varnix-tool-XXXXXX"_s);
    const QString path = folder.isValid() ? folder.path() : u"/dev/null/varnix-tool"_s;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, path);
    }
}

QByteArray preferredPlatform(const QProcessEnvironment& environment, const QStringList& arguments) {
    if (!environment.value(u"QT_QPA_PLATFORM"_s).isEmpty()) {
        return {};
    }
    // Qt takes its options with one dash or two.
    const bool platformArgument =
        std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(),
                    [](const QString& argument) {
                        return argument == u"-platform"_s || argument == u"--platform"_s;
                    });
    if (platformArgument || environment.value(u"DISPLAY"_s).isEmpty()) {
        return {};
    }
    const bool wayland = !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty() ||
                         environment.value(u"XDG_SESSION_TYPE"_s) == u"wayland"_s;
    return wayland ? "xcb;wayland" : QByteArray();
}

} // namespace varnix
