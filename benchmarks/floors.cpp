/*
 * Reads and writes whole files with bare system calls, so that a timing holds little beyond the
 * system's own work. WriteAll moves the bytes for every writer, and the atomic save is the synced
 * one under a neighbouring name plus a rename. A failed open, read, write, fsync or rename ends
 * the process through Die, so callers have no error to handle.
 */
#include "floors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace varnix::bench {

namespace {

// Reads errno, so call it straight after the failing call. std::exit still destroys statics, which
// removes a scratch folder already made.
[[noreturn]] void Die(const char* what, const std::string& path) {
    std::fprintf(stderr, "%s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::exit(1);
}

// write may take fewer bytes than offered: if 60 of 100 go out, the next round offers the
// remaining 40.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            Die("write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

struct Scratch {
    std::string path;
    Scratch() {
        std::string name = "varnix-bench-XXXXXX";
        // mkdtemp replaces the X's in place, so name then holds the real folder.
        if (::mkdtemp(name.data()) == nullptr) {
            Die("mkdtemp", name);
        }
        path = std::filesystem::absolute(name).string();
    }
    ~Scratch() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

} // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void WriteFileOrDie(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Die("open", path);
    }
    WriteAll(fd, bytes, path);
    ::close(fd);
}

std::size_t ReadOnce(const std::string& path, std::string& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Die("open", path);
    }
    std::size_t total = 0;
    for (;;) {
        // The spare byte in buffer matters: with no room left, read is asked for 0 bytes and
        // returns 0, which looks like the end even if the file goes on.
        const ssize_t got = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (got < 0) {
            Die("read", path);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return total;
}

void WriteAndSync(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Die("open", path);
    }
    WriteAll(fd, bytes, path);
    if (::fsync(fd) != 0) {
        Die("fsync", path);
    }
    ::close(fd);
}

void WriteSyncAndRename(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".new";
    // The bytes must be on disk before the rename, or a crash could leave path naming an
    // incomplete file.
    WriteAndSync(temporary, bytes);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Die("rename", path);
    }
}

} // namespace varnix::bench
