#pragma once

// The least work the system must do for each measured operation, written with plain system
// calls, so that the benchmarks can state each figure as a multiple of it.

#include <string>
#include <string_view>

namespace varnix::bench {

// A folder for the benchmark's files, created in the working directory rather than under /tmp,
// which may be a RAM disk where fsync costs nothing. Removed with its files at exit.
const std::string& ScratchFolder();

// Writes bytes to path with one plain open/write/close, for setting up a benchmark.
void WriteFileOrDie(const std::string& path, std::string_view bytes);

// Opens path, reads it to the end into buffer (which must hold the file and one byte more) and
// closes it. Returns the number of bytes read; aborts on error.
std::size_t ReadOnce(const std::string& path, std::string& buffer);

// Truncates path, writes bytes, fsyncs and closes: the floor of any durable save.
void WriteAndSync(const std::string& path, std::string_view bytes);

// Writes bytes to a new temporary file beside path, fsyncs it and renames it over path: the floor
// of a save that leaves path holding either the old or the new bytes.
void WriteSyncAndRename(const std::string& path, std::string_view bytes);

} // namespace varnix::bench
