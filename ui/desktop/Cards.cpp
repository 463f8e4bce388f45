#include "desktop/Cards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/vfs.h>
#include <system_error>
#include <thread>
#include <vector>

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

// A partition's folder in sysfs lies inside its disk's, which holds the flag.
bool isRemovableInSysfs(const QString& blockFolder) {
    QString folder = QFileInfo(blockFolder).canonicalFilePath();
    if (folder.isEmpty()) {
        return false;
    }
    if (QFileInfo::exists(folder + u"/partition"_s)) {
        folder = QFileInfo(folder).path();
    }
    QFile flag(folder + u"/removable"_s);
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

// By the mount's device number; a file system that numbers its mounts itself (btrfs) is found
// through its device node instead.
bool isMarkedRemovable(const QByteArray& deviceNumber, const QByteArray& source) {
    if (isRemovableInSysfs(u"/sys/dev/block/"_s + QString::fromLatin1(deviceNumber))) {
        return true;
    }
    if (!source.startsWith("/dev/")) {
        return false;
    }
    const QString node = QFileInfo(QFile::decodeName(source)).canonicalFilePath();
    return !node.isEmpty() &&
           isRemovableInSysfs(u"/sys/class/block/"_s + QFileInfo(node).fileName());
}

// The table writes a blank, tab, line feed and backslash in a path as \040, \011, \012, \134.
QByteArray unescaped(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&field](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool isBelow(const QString& path, const QString& folder) {
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

// The folders asked and not answered yet. Never destroyed: a thread still waiting for a card
// may outlive main().
struct Silence {
    std::mutex mutex;
    std::set<std::string> folders;
};

Silence& silence() {
    static auto* const state = new Silence;
    return *state;
}

// One call's questions: how many are still open, and which folders answered.
struct Questions {
    std::mutex mutex;
    std::condition_variable answered;
    int open = 0;
    std::set<std::string> answering;
};

// Runs on a thread of its own, which a card that never answers keeps for good.
void ask(const std::shared_ptr<Questions>& questions, const std::string& path) {
    struct statfs figures {};
    const bool answers = ::statfs(path.c_str(), &figures) == 0;
    {
        const std::lock_guard silent(silence().mutex);
        silence().folders.erase(path);
    }
    const std::lock_guard lock(questions->mutex);
    if (answers) {
        questions->answering.insert(path);
    }
    --questions->open;
    questions->answered.notify_all();
}

} // namespace

// A line: ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE OPTIONS.
QList<Volume> mountedVolumes(const QString& mountTable) {
    QFile table(mountTable);
    if (!table.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Volume> volumes;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-", 6);
        if (separator < 0 || fields.size() < separator + 3) {
            continue;
        }
        const QByteArray source = unescaped(fields[separator + 2]);
        volumes.append({QFile::decodeName(unescaped(fields[4])), fields[separator + 1],
                        isMarkedRemovable(fields[2], source)});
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

QString cardHolding(const QStringList& cards, const QString& path) {
    const QString cleanPath = QDir::cleanPath(path);
    QString holder;
    for (const QString& card : cards) {
        const QString root = QDir::cleanPath(card);
        if ((cleanPath == root || isBelow(cleanPath, root)) && root.size() > holder.size()) {
            holder = root;
        }
    }
    return holder;
}

QStringList answeringFolders(const QStringList& folders, std::chrono::milliseconds time) {
    std::vector<std::string> asked;
    {
        const std::lock_guard silent(silence().mutex);
        for (const QString& folder : folders) {
            std::string path = QFile::encodeName(folder).toStdString();
            if (silence().folders.insert(path).second) {
                asked.push_back(std::move(path));
            }
        }
    }
    auto questions = std::make_shared<Questions>();
    questions->open = static_cast<int>(asked.size());
    for (const std::string& path : asked) {
        try {
            std::thread(ask, questions, path).detach();
        } catch (const std::system_error&) {
            // No thread to ask it on: the folder is left out this time.
            {
                const std::lock_guard silent(silence().mutex);
                silence().folders.erase(path);
            }
            const std::lock_guard lock(questions->mutex);
            --questions->open;
        }
    }
    std::unique_lock lock(questions->mutex);
    questions->answered.wait_for(lock, time, [&questions] { return questions->open == 0; });
    QStringList answering;
    for (const QString& folder : folders) {
        if (questions->answering.count(QFile::encodeName(folder).toStdString()) != 0) {
            answering.append(folder);
        }
    }
    return answering;
}

bool inSilentFolder(const QString& path) {
    const QString cleanPath = QDir::cleanPath(path);
    const std::lock_guard silent(silence().mutex);
    return std::any_of(silence().folders.begin(), silence().folders.end(),
                       [&cleanPath](const std::string& folder) {
                           const QString silentFolder = QFile::decodeName(folder.c_str());
                           return cleanPath == silentFolder || isBelow(cleanPath, silentFolder);
                       });
}

} // namespace varnix
