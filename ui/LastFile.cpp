#include "LastFile.h"

#include "file_io.h"
#include "flarm_dataport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace varnix {

namespace {

// Names that differ only in letter case are one file where the folder lists only one of them (a
// FAT card, whose FUSE server may give each spelling its own inode number).
bool sameFile(const QString& remembered, const QString& target) {
    if (remembered == target) {
        return true;
    }
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(remembered).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(target).constData(), &second) != 0 ||
        first.st_dev != second.st_dev) {
        return false;
    }
    if (first.st_ino == second.st_ino) {
        return true;
    }
    const QFileInfo one(remembered);
    const QFileInfo other(target);
    if (one.path() != other.path() ||
        one.fileName().compare(other.fileName(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QStringList listed =
        QDir(one.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    return !(listed.contains(one.fileName()) && listed.contains(other.fileName()));
}

} // namespace

void LastFile::remember(const QString& fileName, std::string bytes, Use use) {
    fileName_ = QDir::cleanPath(fileName);
    bytes_ = std::move(bytes);
    use_ = use;
}

bool LastFile::changedBeforeReplacing(const QString& fileName) const {
    if (fileName_.isEmpty() || !sameFile(fileName_, QDir::cleanPath(fileName))) {
        return false;
    }
    // Through the name it was read or written by: a FUSE card may cache each spelling apart.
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
