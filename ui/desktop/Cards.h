#pragma once

// The device's card as the desktop shows it: a mounted removable volume. The file dialogs list
// the cards among their places and start on the card when there is only one.
//
// Nothing here waits on a card: a card whose file system does not answer (a FUSE process that
// hangs or is stopped) would hold the window with it. The volumes come from the kernel's mount
// table and sysfs, which no file system takes part in; whether a card answers is asked on a
// thread of its own, for a short time.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>

namespace varnix {

// A mounted file system as the system describes it.
struct Volume {
    QString rootPath;
    QByteArray fileSystemType;
    // The system marks the volume's disk as removable.
    bool removable = false;
};

// Where desktops mount what the user plugs in (udisks: /media/USER/LABEL or /run/media/...).
inline const QStringList DesktopMountFolders{QStringLiteral("/media"),
                                             QStringLiteral("/run/media")};

// Every mounted volume listed in the mount table (the format of /proc/PID/mountinfo), with the
// removable flag of its disk from sysfs. A table that cannot be read lists none.
QList<Volume> mountedVolumes(const QString& mountTable = QStringLiteral("/proc/self/mountinfo"));

// The root folders of the volumes that are cards, sorted: a FAT-like file system mounted below
// one of the mount folders, or any volume on a disk marked removable. The system's root never
// counts, whatever its disk says.
QStringList cardFolders(const QList<Volume>& volumes,
                        const QStringList& mountFolders = DesktopMountFolders);

// The card among cards (root folders) that holds path, or empty for a path on none. The path is
// taken as written: a symbolic link to a card is not followed, which would ask the card.
QString cardHolding(const QStringList& cards, const QString& path);

// How long a click waits, at most, for the cards to answer.
constexpr std::chrono::milliseconds CardAnswerTime{250};

// The folders whose file system answers (statfs succeeds) within the time, in their order. Each
// is asked on a thread of its own; one still asked from an earlier call is not asked again and
// has not answered.
QStringList answeringFolders(const QStringList& folders,
                             std::chrono::milliseconds time = CardAnswerTime);

// Whether path lies in a folder that answeringFolders asked and that has not answered yet.
bool inSilentFolder(const QString& path);

} // namespace varnix
