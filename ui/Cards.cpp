/*
 * Picks out of the mounted file systems those that are cards. mountedVolumes() does all the
 * reading of the system, through Qt and sysfs. cardFolders() decides from the list and the mount
 * folders it is given and looks at nothing else, so it can be run on made-up volumes.
 */
#include "Cards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

// What cameras, card readers and the device itself write; "fuseblk" is exFAT (or NTFS) mounted
// through FUSE, "fuse.fusefat" a FAT image mounted by fusefat.
bool isFatLike(const QByteArray& type) {
    static const QList<QByteArray> Types{"vfat",    "msdos",        "fat",       "exfat",
                                         "fuseblk", "fuse.fusefat", "fuse.exfat"};
    return Types.contains(type.toLower());
}

// /sys/class/block/NAME leads to the partition's folder inside its disk's; the disk's folder
// holds the flag.
bool isMarkedRemovable(const QByteArray& device) {
    if (!device.startsWith("/dev/")) {
        return false;
    }
    // Follows links such as those under /dev/disk to the real node, whose name is the one sysfs
    // uses. The result is empty if the node does not exist.
    const QString node = QFileInfo(QFile::decodeName(device)).canonicalFilePath();
    if (node.isEmpty()) {
        return false;
    }
    QString folder =
        QFileInfo(u"/sys/class/block/"_s + QFileInfo(node).fileName()).canonicalFilePath();
    if (folder.isEmpty()) {
        return false;
    }
    // Only a partition's folder holds an entry named partition. For sda1 the path ends in
    // sda/sda1, and one step up is sda, which has the flag; a disk mounted without partitions is
    // already there.
    if (QFileInfo::exists(folder + u"/partition"_s)) {
        folder = QFileInfo(folder).path();
    }
    QFile flag(folder + u"/removable"_s);
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

// The closing slash in the prefix keeps /mediacenter/x from passing as below /media. The folder
// itself does not count as below itself, with or without that slash.
bool isBelow(const QString& path, const QString& folder) {
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

} // namespace

QList<Volume> mountedVolumes() {
    QList<Volume> volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& storage : mounted) {
        if (!storage.isValid() || !storage.isReady()) {
            continue;
        }
        volumes.append(
            {storage.rootPath(), storage.fileSystemType(), isMarkedRemovable(storage.device())});
    }
    return volumes;
}

QStringList cardFolders(const QList<Volume>& volumes, const QStringList& mountFolders) {
    QStringList cards;
    for (const Volume& volume : volumes) {
        const QString root = QDir::cleanPath(volume.rootPath);
        if (root == u"/"_s || cards.contains(root)) {
            continue;
        }
        const bool mountedAsCard =
            isFatLike(volume.fileSystemType) &&
            std::any_of(mountFolders.begin(), mountFolders.end(),
                        [&root](const QString& folder) { return isBelow(root, folder); });
        if (mountedAsCard || volume.removable) {
            cards.append(root);
        }
    }
    cards.sort();
    return cards;
}

} // namespace varnix
