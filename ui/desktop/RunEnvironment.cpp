#include "desktop/RunEnvironment.h"

#include <QSettings>
#include <algorithm>

namespace varnix {

using namespace Qt::StringLiterals;

void keepSettingsForThisRunOnly() {
    // No one can make a folder below a file that is no folder, root included.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, u"/dev/null/varnix-tool"_s);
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
