#pragma once

// A FAT card as a card reader gives it: an image formatted by mkfs.vfat and mounted through FUSE
// by fusefat, unmounted again when the object goes. Needs /dev/fuse (the test runs as root).

#include <QDir>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QTest>

namespace varnix::test {

class FatCard {
public:
    // Makes the image beside the mount point and mounts it there; error() says why not.
    FatCard(const QString& image, const QString& mountPoint) : mountPoint_(mountPoint) {
        if (!QDir().mkpath(mountPoint)) {
            error_ = QStringLiteral("cannot make ") + mountPoint;
            return;
        }
        if (const QString failed = run(QStringLiteral("mkfs.vfat"),
                                       {QStringLiteral("-C"), image, QStringLiteral("4096")});
            !failed.isEmpty()) {
            error_ = failed;
            return;
        }
        if (const QString failed =
                run(QStringLiteral("fusefat"),
                    {QStringLiteral("-o"), QStringLiteral("rw+"), image, mountPoint});
            !failed.isEmpty()) {
            error_ = failed;
            return;
        }
        mounted_ = true;
        // fusefat returns once it serves the mount; the mount table may show it a moment later.
        if (!QTest::qWaitFor([this] {
                return QStorageInfo(mountPoint_).rootPath() == QDir(mountPoint_).absolutePath();
            })) {
            error_ = QStringLiteral("fusefat did not mount ") + mountPoint;
        }
    }
    ~FatCard() {
        if (mounted_) {
            run(QStringLiteral("fusermount"), {QStringLiteral("-u"), mountPoint_});
        }
    }
    FatCard(const FatCard&) = delete;
    FatCard& operator=(const FatCard&) = delete;

    QString error() const { return error_; }

private:
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return program + QStringLiteral(": ") + process.errorString() + u' ' +
                   QString::fromLocal8Bit(process.readAllStandardError());
        }
        return {};
    }

    QString mountPoint_;
    QString error_;
    bool mounted_ = false;
};

} // namespace varnix::test
