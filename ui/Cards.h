#pragma once

// The device's card as the desktop shows it: a mounted removable volume. The file dialogs list
// the cards among their places and start on the card when there is only one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

// Every mounted, readable volume, from QStorageInfo and the kernel's description of its disk.
QList<Volume> mountedVolumes();

// The root folders of the volumes that are cards, sorted: a FAT-like file system mounted below
// one of the mount folders, or any volume on a disk marked removable. The system's root never
// counts, whatever its disk says.
QStringList cardFolders(const QList<Volume>& volumes,
                        const QStringList& mountFolders = DesktopMountFolders);

} // namespace varnix
