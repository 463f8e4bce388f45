// Load and save beside their floors: one plain read of the same file, and a synced write of the
// same bytes with and without the rename that makes it atomic.

#include "commands.h"
#include "configuration_scan.h"
#include "device_rules.h"
#include "floors.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace varnix::bench {

namespace {

// Every setting away from its default, so the file has a line for every setting.
Settings TypicalSettings() {
    Settings s;
    s.baudRate = 3;
    s.competitionMode = true;
    s.deviceIdAddressMode = true;
    s.deviceId = "4B1A2C";
    s.logPilot = "Anna Muster";
    s.logAircraftId = "HB-3407";
    s.logAircraftType = "LS8-18";
    s.logCompetitionClass = "Standard";
    s.logCompetitionId = "AM";
    return s;
}

std::string TypicalBytes() {
    Result<std::string, Errors> formatted = FormatConfiguration(TypicalSettings());
    if (!formatted) {
        std::abort();
    }
    return formatted.value();
}

// The largest file that load accepts, as hard as it gets for the findings: about 20 000
// configuration lines whose keywords are all different and name no setting, then the typical
// file, so the walk reads the whole file and still finds every value.
std::string LargestBytes() {
    const std::string tail = TypicalBytes();
    std::string bytes;
    bytes.reserve(MaxConfigurationFileSize);
    for (int n = 0; bytes.size() + tail.size() < MaxConfigurationFileSize - 128; ++n) {
        bytes += "$PFLAC,S,NOTE" + std::to_string(n) + ",remark number " + std::to_string(n) +
                 " of the largest\r\n";
    }
    bytes += "$PFLAC,S,NOTE,";
    bytes.append(MaxConfigurationFileSize - bytes.size() - tail.size() - 2, 'x');
    bytes += "\r\n";
    bytes += tail;
    return bytes;
}

// The largest file that load accepts in short lines, each a key of no setting: about 55 000
// lines that repeat 20 000 keywords ($PFLAC,S,K00001,1 ...), then one PILOT line. Every line
// is one that a save keeps when asked, so this is where the kept lines cost most.
std::string KeysBytes() {
    const std::string tail = "$PFLAC,S,PILOT,Anna Muster\r\n";
    std::string bytes;
    bytes.reserve(MaxConfigurationFileSize);
    char line[32];
    for (int n = 0;; ++n) {
        const int length = std::snprintf(line, sizeof line, "$PFLAC,S,K%05d,1\r\n", n % 20000 + 1);
        if (bytes.size() + static_cast<std::size_t>(length) + tail.size() >
            MaxConfigurationFileSize) {
            break;
        }
        bytes.append(line, static_cast<std::size_t>(length));
    }
    bytes += tail;
    return bytes;
}

// The largest file as hard as it gets for the device's rules: every line a kept task line that
// the check takes apart, declarations of seven waypoints each, then the typical file.
std::string LargestTaskBytes() {
    const std::string tail = TypicalBytes();
    std::string bytes;
    bytes.reserve(MaxConfigurationFileSize);
    for (int n = 0; bytes.size() + tail.size() < MaxConfigurationFileSize - 128; ++n) {
        bytes += n % 8 == 0
                     ? "$PFLAC,S,NEWTASK,Task " + std::to_string(n) + "\r\n"
                     : "$PFLAC,S,ADDWP,4712345N,00823456E,Turnpoint " + std::to_string(n) + "\r\n";
    }
    bytes += tail;
    return bytes;
}

Settings KeysSettings() {
    Settings s;
    s.logPilot = "Anna Muster";
    return s;
}

struct File {
    std::string path;
    std::size_t size;
    Settings expected;
};

const File& Typical() {
    static const File file = [] {
        const std::string bytes = TypicalBytes();
        File f{ScratchFolder() + "/typical.txt", bytes.size(), TypicalSettings()};
        WriteFileOrDie(f.path, bytes);
        return f;
    }();
    return file;
}

const File& LargestTask() {
    static const File file = [] {
        const std::string bytes = LargestTaskBytes();
        File f{ScratchFolder() + "/largest-task.txt", bytes.size(), {}};
        WriteFileOrDie(f.path, bytes);
        return f;
    }();
    return file;
}

const File& Largest() {
    static const File file = [] {
        const std::string bytes = LargestBytes();
        File f{ScratchFolder() + "/largest.txt", bytes.size(), TypicalSettings()};
        WriteFileOrDie(f.path, bytes);
        return f;
    }();
    return file;
}

const File& Keys() {
    static const File file = [] {
        const std::string bytes = KeysBytes();
        File f{ScratchFolder() + "/keys.txt", bytes.size(), KeysSettings()};
        WriteFileOrDie(f.path, bytes);
        return f;
    }();
    return file;
}

void Load(benchmark::State& state, const File& (*file)()) {
    const std::string& path = file().path;
    const Settings& expected = file().expected;
    for (auto _ : state) {
        const Result<Loaded> loaded = LoadSettings(path);
        if (!loaded || !(loaded.value().settings == expected)) {
            state.SkipWithError("load failed or read other settings");
            return;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file().size));
}

// A load, whose result holds the device's rules over what it read, kept lines included, as
// --check reads it.
void LoadAndCheck(benchmark::State& state, const File& (*file)()) {
    const std::string& path = file().path;
    for (auto _ : state) {
        const Result<Loaded> loaded = LoadSettings(path);
        if (!loaded) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(loaded.value().deviceCheck);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file().size));
}

void ReadFloor(benchmark::State& state, const File& (*file)()) {
    const File& f = file();
    std::string buffer(f.size + 1, '\0');
    for (auto _ : state) {
        if (ReadOnce(f.path, buffer) != f.size) {
            state.SkipWithError("short read");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size));
}

void Save(benchmark::State& state) {
    const std::string path = ScratchFolder() + "/saved.txt";
    const Settings s = TypicalSettings();
    for (auto _ : state) {
        if (!SaveSettings(path, s)) {
            state.SkipWithError("save failed");
            return;
        }
    }
}

void SaveFloorAtomic(benchmark::State& state) {
    const std::string path = ScratchFolder() + "/floor-atomic.txt";
    const std::string bytes = TypicalBytes();
    for (auto _ : state) {
        WriteSyncAndRename(path, bytes);
    }
}

void SaveFloorSynced(benchmark::State& state) {
    const std::string path = ScratchFolder() + "/floor-synced.txt";
    const std::string bytes = TypicalBytes();
    for (auto _ : state) {
        WriteAndSync(path, bytes);
    }
}

} // namespace

BENCHMARK_CAPTURE(Load, typical, Typical)->Name("load/typical")->UseRealTime();
BENCHMARK_CAPTURE(ReadFloor, typical, Typical)->Name("read_floor/typical")->UseRealTime();
BENCHMARK_CAPTURE(Load, 1MiB, Largest)
    ->Name("load/1MiB")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAndCheck, 1MiB, Largest)
    ->Name("load_check/1MiB")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAndCheck, 1MiB_tasks, LargestTask)
    ->Name("load_check/1MiB_tasks")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadFloor, 1MiB, Largest)
    ->Name("read_floor/1MiB")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Load, 1MiB_keys, Keys)
    ->Name("load/1MiB_keys")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadFloor, 1MiB_keys, Keys)
    ->Name("read_floor/1MiB_keys")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Save)->Name("save")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFloorAtomic)
    ->Name("save_floor/write_fsync_rename")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFloorSynced)
    ->Name("save_floor/write_fsync")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace varnix::bench
