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
// permission bits. An existing target that the user may not write is refused untouched
// (ReadOnly when its owner has no write permission, else System). When the folder takes no new
// file (EACCES, EPERM), or the new file could not be given the target's owner and group, the
// target is truncated and written in place instead; a failure then leaves it short. On failure,
// no temporary file is left and the error names path.
Result<> ReplaceFileContent(const std::string& path, std::string_view bytes);

} // namespace varnix
