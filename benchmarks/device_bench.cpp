// The device link's figures: --info against the simulated device on a pseudo-terminal answering
// after 150 ms, at the usual rate and at the rate tried last, and the processor time of the
// program while it waits on a device that does not answer. Printed, never judged.
//
//   varnix_device_bench PATH-TO-varnix-tool

#include "pty_device.h"
#include "simulated_device.h"

#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program. RunInfo passes it on, so the tool runs in the
// benchmark's own environment.
extern char** environ;

namespace {

// The defaults are what RunInfo returns when the tool cannot be started. A status of -1 also
// stands for a tool ended by a signal, but then the times are measured ones.
struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int status = -1;
};

// Starts the tool and blocks until it ends, with no time limit of its own. The wall time runs from
// just before the spawn until the child is reaped, so it includes process start-up.
Run RunInfo(const char* tool, const std::string& port) {
    std::vector<std::string> args = {tool, "--device", port, "--info"};
    // These pointers reach into the strings of args, which must therefore stay unchanged until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps the tool's standard output out of the printed figures; its standard error still comes
    // through.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, tool, &actions, nullptr, argv.data(), environ) != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would add up the runs made so
    // far.
    wait4(pid, &status, 0, &usage);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH-TO-varnix-tool\n", argv[0]);
        return 2;
    }
    std::printf("\nDevice link (simulated device on a pseudo-terminal, answers after 150 ms):\n");
    for (const int rate : {19200, 230400}) {
        varnix::test::SimulatedDevice device;
        device.rate = rate;
        varnix::test::PtyDevice pty(device, std::chrono::milliseconds(150));
        const Run run = RunInfo(argv[1], pty.path());
        // The device has to go on answering while the tool runs, so it is stopped only after
        // RunInfo returns.
        pty.stop();
        std::printf("  --info, device at %6d baud: %5.2f s wall (exit %d; goal: 2 s at 19200, "
                    "the rate found within 10 s)\n",
                    rate, run.wallSeconds, run.status);
    }
    varnix::test::SimulatedDevice silent;
    silent.silent = true;
    varnix::test::PtyDevice pty(silent);
    const Run run = RunInfo(argv[1], pty.path());
    pty.stop();
    // 0.05 s of processor time in 2 s of wall time prints as 2.50 %. A tool that never started has
    // a wall time of 0, hence the test before dividing.
    std::printf("  --info, silent device: %5.2f s wall, %5.3f s processor time = %.2f %% "
                "(exit %d; goal: under 5 %%)\n",
                run.wallSeconds, run.cpuSeconds,
                run.wallSeconds > 0 ? 100 * run.cpuSeconds / run.wallSeconds : 0.0, run.status);
    return 0;
}
