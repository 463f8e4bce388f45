#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace varnix {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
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

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t MiB = std::size_t{1024} * 1024;
    if (bytes % MiB == 0) {
        return std::to_string(bytes / MiB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the name that is not one (it may not exist yet).
std::optional<std::string> ResolveLinks(std::string& path) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            return errno == ENOENT ? std::nullopt : std::optional(Reason(errno));
        }
        if (!S_ISLNK(st.st_mode)) {
            return std::nullopt;
        }
        if (hops == 40) {
            return Reason(ELOOP);
        }
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            return Reason(errno);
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

std::optional<std::string> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Reason(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

} // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t limit) {
    ReadResult result;
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        result.error = Reason(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = Reason(errno);
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.error = "it is a folder, not a file";
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = "it is not a regular file";
        return result;
    }
    const std::string tooLarge = "it is larger than " + SizeText(limit);
    if (static_cast<std::size_t>(st.st_size) > limit) {
        result.error = tooLarge;
        return result;
    }
    // Read to the end rather than trust the size, which may change under us; one byte more
    // than the limit tells that the file grew past it. The buffer starts at the size that
    // fstat saw, since clearing a limit-sized one would cost a small file far more than its read.
    std::string& content = result.content;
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
            result.error = Reason(errno);
            content.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    if (total > limit) {
        result.error = tooLarge;
        content.clear();
        return result;
    }
    content.resize(total);
    return result;
}

std::optional<std::string> ReplaceFileContent(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return Reason(ENOENT);
    }
    std::string target = path;
    if (std::optional<std::string> error = ResolveLinks(target)) {
        return error;
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return "it is a folder, not a file";
    }
    // Renaming over a device node or a pipe would replace it; writing into one is no save.
    if (exists && !S_ISREG(existing.st_mode)) {
        return "it is not a regular file";
    }
    if (!exists && target.ends_with('/')) {
        return Reason(EISDIR);
    }

    // A short fixed name, so that a long target name cannot make the temporary one too long.
    std::string temporary = FolderOf(target) + "/.varnix-tool-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return Reason(errno);
    }
    const auto fail = [&](int error) -> std::optional<std::string> {
        ::unlink(temporary.c_str());
        return Reason(error);
    };
    if (exists) {
        // Only root may give the file away; for anyone else it is theirs already.
        [[maybe_unused]] const int ignored = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
    }
    if (::fchmod(fd.get(), exists ? existing.st_mode & 07777 : NewFileMode()) != 0) {
        return fail(errno);
    }
    if (std::optional<std::string> error = WriteAll(fd.get(), bytes)) {
        ::unlink(temporary.c_str());
        return error;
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
    return std::nullopt;
}

} // namespace varnix
