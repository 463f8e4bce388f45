#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            return errno;
        }
        link.resize(static_cast<std::size_t>(length));
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

    // A short fixed name, so that a long target name cannot make the temporary one too long.
    std::string temporary = FolderOf(target) + "/.varnix-tool-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM)) {
            return WriteInPlace(path, target, bytes);
        }
        return SystemError(path, error);
    }
    const auto fail = [&](int error) -> Result<> {
        ::unlink(temporary.c_str());
        return SystemError(path, error);
    };
    // A renamed copy that could not keep the file's owner and group would take the file from
    // them (and its group's write right with it): such a file is written in place instead.
    if (exists && ::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0) {
        ::unlink(temporary.c_str());
        return WriteInPlace(path, target, bytes);
    }
    if (::fchmod(fd.get(), exists ? existing.st_mode & 07777 : NewFileMode()) != 0) {
        return fail(errno);
    }
    if (const int error = WriteAll(fd.get(), bytes)) {
        return fail(error);
    }
    if (::fsync(fd.get()) != 0 || fd.close() != 0) {
        return fail(errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    // Make the rename itself durable; the new content is in place whatever this returns.
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
    return Done{};
}

} // namespace varnix
