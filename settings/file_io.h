#pragma once

// File access for the commands: whole-file reads that never block and never read without
// bound, and whole-file replacement that never leaves a target half written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnix {

struct ReadResult {
    std::string content;
    std::optional<std::string> error; // the reason, without the file name
};

// Reads the regular file at path whole. Fails, with a reason, for a missing or unreadable file,
// a folder, anything but a regular file (a pipe or device is refused, never waited on) and a
// file of more than limit bytes.
ReadResult ReadRegularFile(const std::string& path, std::size_t limit);

// Replaces the content of the file at path by bytes: written to a temporary file in the same
// folder, flushed to disk and renamed over the target, so the target holds either its old bytes
// or the new ones. A symbolic link is followed to its target; an existing target keeps its
// permission bits. Returns the reason on failure, after removing the temporary file.
std::optional<std::string> ReplaceFileContent(const std::string& path, std::string_view bytes);

} // namespace varnix
