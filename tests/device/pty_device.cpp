#include "pty_device.h"

#include <asm/ioctls.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace varnix::test {

namespace {

// The kernel's termios2, which carries a rate without a constant (28800) as a number. <termios.h>
// and <asm/termbits.h> cannot both be included, so its layout is spelled here.
struct Termios2 {
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};

} // namespace

PtyDevice::PtyDevice(SimulatedDevice& device, std::chrono::milliseconds answerDelay)
    : device_(device), answerDelay_(answerDelay) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0 || pipe(wake_) != 0) {
        return;
    }
    // Raw on the device's side too: no echo, no line editing.
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    path_ = name;
    thread_ = std::thread([this] { serve(); });
}

PtyDevice::~PtyDevice() {
    stop();
    for (const int fd : {master_, slave_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void PtyDevice::stop() {
    if (thread_.joinable()) {
        const char c = 0;
        static_cast<void>(::write(wake_[1], &c, 1));
        thread_.join();
    }
}

int PtyDevice::hostRate() const {
    Termios2 t{};
    if (ioctl(slave_, _IOR('T', 0x2A, Termios2), &t) != 0) { // TCGETS2
        return 0;
    }
    return static_cast<int>(t.c_ospeed);
}

void PtyDevice::serve() {
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            // The program closed its end (POLLHUP): wait for it to open it again.
            poll(&fds[1], 1, 5);
            if (fds[1].revents != 0) {
                return;
            }
            continue;
        }
        char buffer[512];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            continue;
        }
        const auto replies =
            device_.Receive(std::string_view(buffer, static_cast<std::size_t>(got)), hostRate());
        if (device_.commands.size() >= unplugAfter_) {
            close(master_);
            master_ = -1;
            close(slave_);
            slave_ = -1;
            // Nothing more to serve; wait for stop().
            pollfd wake{wake_[0], POLLIN, 0};
            poll(&wake, 1, -1);
            return;
        }
        for (const auto& reply : replies) {
            if (answerDelay_.count() > 0) {
                std::this_thread::sleep_for(answerDelay_);
            }
            // Sent at the rate the device had; the program hears noise if it listens at another.
            const std::string bytes =
                reply.rate == hostRate() ? reply.bytes : std::string(reply.bytes.size(), '\xF0');
            static_cast<void>(::write(master_, bytes.data(), bytes.size()));
        }
    }
}

} // namespace varnix::test
