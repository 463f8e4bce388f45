#pragma once

// The simulated device on a pseudo-terminal, answering from a thread of its own: a program opens
// path() as it would open /dev/ttyUSB0. The pseudo-terminal carries bytes at any rate, so the
// rate the program set is read from the terminal's settings, and bytes sent at another rate than
// the device's arrive as noise, as they would on a wire.

#include "simulated_device.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace varnix::test {

class PtyDevice {
public:
    // device is used by the thread until stop(); read it after.
    explicit PtyDevice(SimulatedDevice& device,
                       std::chrono::milliseconds answerDelay = std::chrono::milliseconds(0));
    ~PtyDevice();

    // The terminal's path, for the program to open; empty when no pseudo-terminal could be made.
    const std::string& path() const { return path_; }
    // Closes the device's end once it has received this many commands: a pulled plug.
    void unplugAfter(std::size_t commands) { unplugAfter_ = commands; }
    // Ends the thread; the device may be read then.
    void stop();

private:
    void serve();
    int hostRate() const;

    SimulatedDevice& device_;
    std::chrono::milliseconds answerDelay_;
    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    std::string path_;
    std::atomic<std::size_t> unplugAfter_{static_cast<std::size_t>(-1)};
    std::thread thread_;
};

} // namespace varnix::test
