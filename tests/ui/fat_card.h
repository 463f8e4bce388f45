#pragma once

// A FAT card as a card reader gives it: an image formatted by mkfs.vfat and mounted through FUSE
// by fusefat, unmounted again when the object goes. Needs /dev/fuse (the test runs as root).
// A StoppedCard makes it a card that hangs, as a FUSE process that waits or is stopped does.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace varnix::test {

class FatCard {
public:
    // Makes the image beside the mount point and mounts it there; error() says why not.
    FatCard(const QString& image, const QString& mountPoint)
        : image_(QFileInfo(image).absoluteFilePath()), mountPoint_(mountPoint) {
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
            // A window that showed the card may still watch it, which keeps it busy: then it is
            // detached at once and goes when the last user lets go of it.
            if (!run(QStringLiteral("fusermount"), {QStringLiteral("-u"), mountPoint_}).isEmpty())
                run(QStringLiteral("fusermount"),
                    {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint_});
        }
    }
    FatCard(const FatCard&) = delete;
    FatCard& operator=(const FatCard&) = delete;

    QString error() const { return error_; }
    QString mountPoint() const { return mountPoint_; }

    // The fusefat process that serves the card, found by its image among the running processes;
    // 0 when there is none.
    pid_t serverPid() const {
        const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& process : processes) {
            QFile commandLine(QStringLiteral("/proc/") + process + QStringLiteral("/cmdline"));
            if (!commandLine.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> arguments = commandLine.readAll().split('\0');
            if (arguments.value(0).endsWith("fusefat") &&
                arguments.contains(QFile::encodeName(image_)))
                return static_cast<pid_t>(process.toInt());
        }
        return 0;
    }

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

    QString image_;
    QString mountPoint_;
    QString error_;
    bool mounted_ = false;
};

// Stops the card's fusefat process, so that every question to its file system waits, and lets it
// go on when the object goes. A watcher outside the test lets it go on after a few seconds as
// well, and unmounts it once the test has ended: a test that hangs or dies must not leave a card
// behind that holds whatever asks the system's volumes.
class StoppedCard {
public:
    explicit StoppedCard(const FatCard& card, int seconds = 8) : pid_(card.serverPid()) {
        if (pid_ == 0 || ::kill(pid_, SIGSTOP) != 0) {
            pid_ = 0;
            return;
        }
        // The signal reaches the process's threads in their own time; one that has not stopped
        // yet may still answer.
        if (!QTest::qWaitFor([this] { return allThreadsStopped(); }, 5000)) {
            ::kill(pid_, SIGCONT);
            pid_ = 0;
            return;
        }
        const QString watcher = QStringLiteral(
            "i=0; while kill -0 $1 2>/dev/null && [ $i -lt $4 ]; do sleep 0.1; i=$((i+1)); done; "
            "kill -CONT $2; while kill -0 $1 2>/dev/null; do sleep 0.2; done; "
            "fusermount -u -z \"$3\" 2>/dev/null");
        QProcess::startDetached(QStringLiteral("sh"),
                                {QStringLiteral("-c"), watcher, QStringLiteral("watcher"),
                                 QString::number(QCoreApplication::applicationPid()),
                                 QString::number(pid_), card.mountPoint(),
                                 QString::number(seconds * 10)});
    }
    ~StoppedCard() {
        if (pid_ != 0)
            ::kill(pid_, SIGCONT);
    }
    StoppedCard(const StoppedCard&) = delete;
    StoppedCard& operator=(const StoppedCard&) = delete;

    bool stopped() const { return pid_ != 0; }

private:
    // The state in /proc/PID/task/TID/stat follows the command name in parentheses.
    bool allThreadsStopped() const {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid_);
        const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& thread : threads) {
            QFile stat(tasks + u'/' + thread + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = stat.readAll();
            if (line.mid(line.lastIndexOf(')') + 2, 1) != "T")
                return false;
        }
        return !threads.isEmpty();
    }

    pid_t pid_;
};

} // namespace varnix::test
