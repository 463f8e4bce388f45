// Runs the benchmarks and then prints each figure as a multiple of its floor, with the target it
// is held to. The figures are reported, never asserted: shared machines are too noisy for that.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

struct Ratio {
    const char* measured;
    const char* floor;
    double target; // 0: reported without a target
};

constexpr Ratio Ratios[] = {
    {"load/typical", "read_floor/typical", 3.0},
    {"load/1MiB", "read_floor/1MiB", 0},
    {"load/1MiB_keys", "read_floor/1MiB_keys", 0},
    {"save", "save_floor/write_fsync_rename", 1.5},
    {"save", "save_floor/write_fsync", 0},
    {"show/main_window", "show_floor/empty_window", 0},
};

// Figures held to a time of their own rather than to a floor.
struct Limit {
    const char* measured;
    double seconds;
};

constexpr Limit Limits[] = {
    {"load/1MiB", 8e-3},
    {"load/1MiB_keys", 8e-3},
    {"load_check/1MiB", 16e-3},
    {"load_check/1MiB_tasks", 16e-3},
};

// Keeps the real time per iteration of every benchmark (the median when repeated), in seconds.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    // Colour only on a terminal, so that logs stay plain text.
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                const std::string name = run.run_name.function_name;
                if (median || !medians_.contains(name))
                    seconds[name] =
                        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                if (median)
                    medians_[name] = true;
            }
        }
    }

private:
    std::map<std::string, bool> medians_;
};

} // namespace

int main(int argc, char* argv[]) {
    // The window benchmarks need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-20s %-32s %8s %8s\n", "measured", "floor", "ratio", "target");
    for (const Ratio& r : Ratios) {
        const auto measured = reporter.seconds.find(r.measured);
        const auto floor = reporter.seconds.find(r.floor);
        if (measured == reporter.seconds.end() || floor == reporter.seconds.end())
            continue;
        const double ratio = measured->second / floor->second;
        if (r.target > 0)
            std::printf("%-20s %-32s %7.2fx %7.1fx %s\n", r.measured, r.floor, ratio, r.target,
                        ratio <= r.target ? "met" : "MISSED");
        else
            std::printf("%-20s %-32s %7.2fx %8s\n", r.measured, r.floor, ratio, "-");
    }
    for (const Limit& l : Limits) {
        const auto measured = reporter.seconds.find(l.measured);
        if (measured == reporter.seconds.end())
            continue;
        std::printf("%-20s %-32s %6.2f ms %5.0f ms %s\n", l.measured, "time",
                    measured->second * 1e3, l.seconds * 1e3,
                    measured->second <= l.seconds ? "met" : "MISSED");
    }
    return 0;
}
