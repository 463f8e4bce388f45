#pragma once

// File access for the commands: whole-file reads that never block and never read without
// bound, and whole-file replacement that never leaves a target half written.

#include "result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varnix {

// Reads the regular file at path whole. Fails for a missing or unreadable file (System), a
// folder, anything but a regular file (NotRegular: a pipe or device is refused, never waited
// on) and a file of more than limit bytes (TooLarge). Every error names path.
Result<std::string> ReadRegularFile(const std::string& path, std::size_t limit);

// Replaces the content of the file at path by bytes: written to a temporary file in the same
// folder, flushed to disk and renamed over the target, so the target holds either its old bytes
// or the new ones. A symbolic link is followed to its target; an existing target keeps its
// permission bits. On failure, the temporary file is removed and the error names path.
Result<> ReplaceFileContent(const std::string& path, std::string_view bytes);

} // namespace varnix
