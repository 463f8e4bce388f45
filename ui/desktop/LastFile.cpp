#include "desktop/LastFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnix {

void LastFile::remember(const QString& fileName, std::string bytes, Use use) {
    fileName_ = QDir::cleanPath(fileName);
    bytes_ = std::move(bytes);
    use_ = use;
    identity_ = IdentifyFile(QFile::encodeName(fileName_).toStdString());
}

// Names that differ only in letter case are one file where the folder lists only one of them (a
// FAT card, whose FUSE server may give each spelling its own inode number). Only the target is
// asked: the remembered file is known by the identity it had.
bool LastFile::sameFile(const QString& target) const {
    if (fileName_ == target) {
        return true;
    }
    if (!identity_) {
        return false;
    }
    const std::optional<FileIdentity> now = IdentifyFile(QFile::encodeName(target).toStdString());
    if (!now || now->device != identity_->device) {
        return false;
    }
    if (now->inode == identity_->inode) {
        return true;
    }
    const QFileInfo one(fileName_);
    const QFileInfo other(target);
    if (one.path() != other.path() ||
        one.fileName().compare(other.fileName(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QStringList listed =
        QDir(other.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    return !(listed.contains(one.fileName()) && listed.contains(other.fileName()));
}

bool LastFile::changedBeforeReplacing(const QString& fileName) const {
    if (fileName_.isEmpty() || !sameFile(QDir::cleanPath(fileName))) {
        return false;
    }
    // Through the name it was read or written by: a FUSE card may cache each spelling apart. The
    // same file system as the target's, which answered.
    return ChangedSince(QFile::encodeName(fileName_).toStdString(), bytes_);
}

QString LastFile::name() const {
    return QFileInfo(fileName_).fileName();
}

} // namespace varnix
