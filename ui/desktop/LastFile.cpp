#include "desktop/LastFile.h"

#include "file_io.h"
#include "flarm_dataport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace varnix {

void LastFile::remember(const QString& fileName, std::string bytes, Use use) {
    fileName_ = QDir::cleanPath(fileName);
    bytes_ = std::move(bytes);
    use_ = use;
    struct stat figures {};
    identified_ = ::stat(QFile::encodeName(fileName_).constData(), &figures) == 0;
    dev_ = figures.st_dev;
    ino_ = figures.st_ino;
}

// Names that differ only in letter case are one file where the folder lists only one of them (a
// FAT card, whose FUSE server may give each spelling its own inode number). Only the target is
// asked: the remembered file is known by the identity it had.
bool LastFile::sameFile(const QString& target) const {
    if (fileName_ == target) {
        return true;
    }
    struct stat figures {};
    if (!identified_ || ::stat(QFile::encodeName(target).constData(), &figures) != 0 ||
        figures.st_dev != dev_) {
        return false;
    }
    if (figures.st_ino == ino_) {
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
    const Result<std::string> now =
        ReadRegularFile(QFile::encodeName(fileName_).toStdString(), MaxReadFileSize);
    if (!now) {
        return !(now.error().kind == ErrorKind::System && now.error().errnum == ENOENT);
    }
    return now.value() != bytes_;
}

QString LastFile::name() const {
    return QFileInfo(fileName_).fileName();
}

} // namespace varnix
