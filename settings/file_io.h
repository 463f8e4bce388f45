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
// folder (unnamed where the file system offers one, so that a save that dies leaves nothing
// behind), flushed to disk and renamed over the target, so the target holds either its old bytes
// or the new ones. A symbolic link is followed to its target; an existing target keeps its
// owner, group and permission bits. Where the file system fixes owners and modes itself (FAT,
// FUSE, network shares) and refuses to change them, the copy it makes still replaces the target
// if the user can read and write it and it keeps the target's owner and group and opens it to
// no one else; otherwise (the user may write another user's file) the target is truncated and
// written in place, as it is when the folder takes no new file (EACCES, EPERM). A failure in
// place leaves it short. An existing target that the user may not write is refused untouched
// (ReadOnly when its owner has no write permission, else System). Temporary files that earlier
// saves left when they died are removed from the folder. On failure, no temporary file is left
// and the error names path.
Result<> ReplaceFileContent(const std::string& path, std::string_view bytes);

} // namespace varnix
