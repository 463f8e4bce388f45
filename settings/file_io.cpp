#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace varnix {

namespace {

Error SystemError(const std::string& path, int errnum) {
    return Error{.kind = ErrorKind::System, .file = path, .errnum = errnum};
}

Error FileError(const std::string& path, ErrorKind kind) {
    return Error{.kind = kind, .file = path};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close (a late write error) can be reported.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the name that is not one (it may not exist yet).
// Returns the errno that stopped it, or 0.
int ResolveLinks(std::string& path) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(st.st_mode)) {
            return 0;
        }
        if (hops == 40) {
            return ELOOP;
        }
        // The stated size may be 0 (kernel files) or stale: grow until the text fits with room.
        std::string link(std::max<std::size_t>(static_cast<std::size_t>(st.st_size), 255) + 1,
                         '\0');
        for (;;) {
            const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
            if (length < 0) {
                return errno;
            }
            if (static_cast<std::size_t>(length) < link.size()) {
                link.resize(static_cast<std::size_t>(length));
                break;
            }
            if (link.size() > PATH_MAX) {
                return ENAMETOOLONG;
            }
            link.resize(2 * link.size());
        }
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
}

// Returns the errno that stopped the write, or 0.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// For a file that may be written in a folder that takes no new file: the old content is gone
// as soon as the file is truncated, so a failure part-way leaves it short.
Result<> WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes) {
    FileDescriptor fd(
        ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        return SystemError(path, errno);
    }
    if (const int error = WriteAll(fd.get(), bytes)) {
        return SystemError(path, error);
    }
    if (::fsync(fd.get()) != 0 || fd.close() != 0) {
        return SystemError(path, errno);
    }
    return Done{};
}

// Whether the caller may read and write a file of this mode and owner, by the class of the
// permission bits that the kernel applies to it.
bool UserCanReadAndWrite(const struct stat& st) {
    const uid_t user = ::geteuid();
    if (user == 0) {
        return true;
    }
    mode_t bits = st.st_mode & 07;
    if (st.st_uid == user) {
        bits = (st.st_mode >> 6) & 07;
    } else if (st.st_gid == ::getegid()) {
        bits = (st.st_mode >> 3) & 07;
    } else {
        const int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
        if (count > 0 && ::getgroups(count, groups.data()) == count &&
            std::find(groups.begin(), groups.end(), st.st_gid) != groups.end()) {
            bits = (st.st_mode >> 3) & 07;
        }
    }
    return (bits & 06) == 06;
}

// A file system that fixes owners and modes itself (FAT, exFAT, many FUSE mounts, network
// shares) answers fchown and fchmod with one of these; so does a POSIX one asked to give a file
// to another user.
bool IsRefusal(int error) {
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

// Whether a replacement that could not be given the old file's owner or mode may still stand in
// for it: it stays with the same owner and group (else the file would change hands), the user
// can still read and write it, and it opens it to no one whom the old file kept out.
bool ServesLikeTheOld(const struct stat& made, const struct stat& old) {
    if ((made.st_mode & 07777) == (old.st_mode & 07777) && made.st_uid == old.st_uid &&
        made.st_gid == old.st_gid) {
        return true;
    }
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid && UserCanReadAndWrite(made) &&
           (made.st_mode & 077 & ~old.st_mode) == 0;
}

constexpr std::string_view TemporaryPrefix = ".varnix-tool-";

// A name for a temporary file: short and fixed in form, so that a long target name cannot make
// it too long, and hidden.
std::string TemporaryName(const std::string& folder) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Only a name clash can follow, which the caller's retry absorbs.
        const auto mix =
            static_cast<unsigned long>(::getpid()) ^
            static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (std::size_t i = 0; i < sizeof random; ++i) {
            random[i] = static_cast<unsigned char>(mix >> (8 * i));
        }
    }
    std::string name = folder + "/" + std::string(TemporaryPrefix);
    for (const unsigned char byte : random) {
        name += Letters[byte % (sizeof Letters - 1)];
    }
    return name;
}

// Removes the temporary files that saves which died left in folder. A live save holds a lock
// on its temporary file, which the kernel drops when the process ends, so a file that can be
// locked belongs to no save any more.
void RemoveLeftovers(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(TemporaryPrefix) || name.size() != TemporaryPrefix.size() + 6) {
            continue;
        }
        const std::string file = entry->path().string();
        // Opening anything but a regular file (a device) could itself have effects.
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        FileDescriptor fd(
            ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
        if (fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(file.c_str());
        }
    }
}

// The new content on its way: an unnamed file where the file system offers one, so that a save
// that dies leaves nothing behind; else a hidden named one.
class TemporaryFile {
public:
    // mode as for open(2): the kernel applies the umask (or the folder's default ACL).
    // Returns the errno that stopped it, or 0.
    int Create(const std::string& folder, mode_t mode) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);
            return 0;
        }
        // EISDIR from kernels that predate O_TMPFILE; the others from file systems without it.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = TemporaryName(folder);
            fd_ = ::open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOCTTY, mode);
            if (fd_ >= 0 || errno != EEXIST) {
                break;
            }
        }
        if (fd_ < 0) {
            name_.clear();
            return errno;
        }
        ::flock(fd_, LOCK_EX);
        return 0;
    }
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }
    int fd() const { return fd_; }

    // Syncs the content and puts it at target, replacing what is there. Returns the errno that
    // stopped it, or 0; the target is untouched then.
    int Commit(const std::string& target, bool replacing) {
        if (::fsync(fd_) != 0) {
            return errno;
        }
        if (!name_.empty()) {
            // Some file systems report a late write error only here; it must stop the rename.
            const int closed = ::close(fd_);
            fd_ = -1;
            if (closed != 0) {
                return errno;
            }
            return RenameOver(target);
        }
        // Synced, the file is whole and only now gets a name: a new target's own at once, else
        // one beside it that is renamed over the target straight away, the one moment a save
        // that dies can leave a file behind.
        if (!replacing) {
            if (Link(target) == 0) {
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        for (int attempt = 0;; ++attempt) {
            std::string name = TemporaryName(FolderOf(target));
            if (Link(name) == 0) {
                name_ = std::move(name);
                return RenameOver(target);
            }
            if (errno != EEXIST || attempt == 100) {
                return errno;
            }
        }
    }

private:
    // Gives the unnamed file a name. The /proc form needs no privilege; AT_EMPTY_PATH, for a
    // system without /proc, needs CAP_DAC_READ_SEARCH.
    int Link(const std::string& name) const {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno != ENOENT) {
            return -1;
        }
        return ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    }

    int RenameOver(const std::string& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        name_.clear();
        return 0;
    }

    int fd_ = -1;
    std::string name_;
};

} // namespace

Result<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        return SystemError(path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return SystemError(path, errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return FileError(path, ErrorKind::Folder);
    }
    if (!S_ISREG(st.st_mode)) {
        return FileError(path, ErrorKind::NotRegular);
    }
    const Error tooLarge{.kind = ErrorKind::TooLarge, .file = path, .limit = limit};
    if (static_cast<std::size_t>(st.st_size) > limit) {
        return tooLarge;
    }
    // Read to the end rather than trust the size, which may change under us; one byte more
    // than the limit tells that the file grew past it. The buffer starts at the size that
    // fstat saw, since clearing a limit-sized one would cost a small file far more than its read.
    std::string content;
    content.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t total = 0;
    while (total < limit + 1) {
        if (total == content.size()) {
            content.resize(std::min(limit + 1, 2 * content.size()));
        }
        const ssize_t got = ::read(fd.get(), content.data() + total, content.size() - total);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemError(path, errno);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    if (total > limit) {
        return tooLarge;
    }
    content.resize(total);
    return content;
}

Result<> ReplaceFileContent(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return SystemError(path, ENOENT);
    }
    std::string target = path;
    if (const int error = ResolveLinks(target)) {
        return SystemError(path, error);
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return FileError(path, ErrorKind::Folder);
    }
    // Renaming over a device node or a pipe would replace it; writing into one is no save.
    if (exists && !S_ISREG(existing.st_mode)) {
        return FileError(path, ErrorKind::NotRegular);
    }
    if (!exists && target.ends_with('/')) {
        return SystemError(path, EISDIR);
    }
    // The rename below needs only the folder's write right; the file's own protection is
    // honoured here, with the user's effective rights (root may write, as everywhere).
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (error == EACCES && (existing.st_mode & S_IWUSR) == 0) {
            return Error{.kind = ErrorKind::ReadOnly, .file = path, .errnum = error};
        }
        return SystemError(path, error);
    }

    const std::string folder = FolderOf(target);
    RemoveLeftovers(folder);
    TemporaryFile temporary;
    // A replacement starts private and gets the old file's mode once its owner is right; a new
    // file takes the umask (or the folder's default ACL) from the kernel.
    if (const int error = temporary.Create(folder, exists ? 0600 : 0666)) {
        if (exists && (error == EACCES || error == EPERM)) {
            return WriteInPlace(path, target, bytes);
        }
        return SystemError(path, error);
    }
    if (exists) {
        struct stat made {};
        if (::fstat(temporary.fd(), &made) != 0) {
            return SystemError(path, errno);
        }
        int refused = 0;
        bool chowned = false;
        // Only what differs is asked for: a file system that fixes owners refuses even the
        // owner a file already has.
        if (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) {
            const uid_t uid =
                made.st_uid != existing.st_uid ? existing.st_uid : static_cast<uid_t>(-1);
            const gid_t gid =
                made.st_gid != existing.st_gid ? existing.st_gid : static_cast<gid_t>(-1);
            if (::fchown(temporary.fd(), uid, gid) == 0) {
                chowned = true;
            } else if (IsRefusal(errno)) {
                refused = errno;
            } else {
                return SystemError(path, errno);
            }
        }
        // Asked again after a change of owner, which may clear the set-ID bits.
        if ((made.st_mode & 07777) != (existing.st_mode & 07777) || chowned) {
            if (::fchmod(temporary.fd(), existing.st_mode & 07777) != 0) {
                if (!IsRefusal(errno)) {
                    return SystemError(path, errno);
                }
                refused = errno;
            }
        }
        if (refused != 0) {
            if (::fstat(temporary.fd(), &made) != 0) {
                return SystemError(path, errno);
            }
            // What the file system made of the refused request decides: a copy that would
            // take the file from its owner or its group (the user may write another user's
            // file) is no replacement, so that file is written in place.
            if (!ServesLikeTheOld(made, existing)) {
                return WriteInPlace(path, target, bytes);
            }
        }
    }
    if (const int error = WriteAll(temporary.fd(), bytes)) {
        return SystemError(path, error);
    }
    if (const int error = temporary.Commit(target, exists)) {
        return SystemError(path, error);
    }
    // Make the rename itself durable; the new content is in place whatever this returns.
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0) {
        ::fsync(folderFd.get());
    }
    return Done{};
}

} // namespace varnix
