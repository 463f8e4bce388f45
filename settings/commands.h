#pragma once

// The save and load commands over the settings as data. The window copies its controls into a
// Settings, calls a command and shows the error it returns; nothing here knows of a window.
//
// Save: Settings -> FormatConfiguration (lines in the setting table's order, values in
// Windows-1252, refused whole if any value cannot be written) -> ReplaceFileContent (temporary
// file, sync, rename; refused for a file the user may not write). Load: ReadRegularFile (whole
// file, refused if unreadable) -> ReadConfiguration (one walk, ScanConfiguration, answers every key
// of the table and classifies every other line once; defaults for what is missing; the findings
// and the device's rules) -> the caller, who replaces its settings only when everything
// succeeded.

#include "device_rules.h"
#include "kept_lines.h"
#include "load_findings.h"
#include "result.h"
#include "setting_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// The largest file that a load reads: kept lines of MaxKeptLinesSize after the settings' lines.
inline constexpr std::size_t MaxReadFileSize = 3 * MaxConfigurationFileSize;
static_assert(MaxReadFileSize >= MaxKeptLinesSize + SettingTable.size() * MaxCandidateLength);

// How a save writes a flag that is off: without its line, so that the device keeps what it had,
// or (Written) with its line and the bit cleared, which switches off what an earlier file
// switched on.
enum class FlagsOff { LeftOut, Written };

// The file's bytes for s, its lines in the setting table's order, then kept's lines, each ended
// by CR LF. Refused whole, with every value that cannot be written, in the table's order: a value
// with a line break (LineBreak), a character that Windows-1252 cannot hold (Unencodable) or a
// value too long for its line (TooLong), each naming its row of the setting table; then one for
// each kept line that Windows-1252 cannot hold (Unencodable, the line in keptLine), and one
// (TooLarge, length KeptLinesSize) when the kept lines take more than MaxKeptLinesSize: a load
// would refuse the file.
Result<std::string, Errors> FormatConfiguration(const Settings& s, const KeptLines& kept = {},
                                                FlagsOff flagsOff = FlagsOff::LeftOut);

// Writes s, and kept's lines after its lines, to fileName, and returns the bytes written. On
// error the file is left as it was; the errors are FormatConfiguration's (a TooLarge one naming
// fileName), or the file's one (naming fileName).
Result<std::string, Errors> SaveSettings(const std::string& fileName, const Settings& s,
                                         const KeptLines& kept = {},
                                         FlagsOff flagsOff = FlagsOff::LeftOut);

// What a load gives the window and the command line: the settings to show, what of the file they
// do not keep, the file's lines that a save keeps when the pilot asks (LineKind), as bytes, and
// what the device's rules find in the settings as loaded and in those lines. LoadSettings also
// gives the file's bytes as read, so that a save can tell whether another program changed them
// since (ChangedSince).
struct Loaded {
    Settings settings;
    std::vector<Finding> findings;
    KeptLines keptLines;
    DeviceCheck deviceCheck{};
    std::string content{};
};

// The settings that content (a configuration file's bytes) describes, the findings (FindingsOf)
// and the device's rules over both, from one walk; what content does not supply falls back to the
// defaults. Texts are read as EncodingOf(content) says; a UTF-16 file's text (Utf16Text) is read
// as UTF-8.
Loaded ReadConfiguration(std::string_view content);

// What the file fileName describes, or why it could not be read (naming fileName): a file larger
// than MaxReadFileSize, or whose kept lines take more than MaxKeptLinesSize (TooLarge, with that
// length), is refused.
Result<Loaded> LoadSettings(const std::string& fileName);

// Which file a name reaches: its file system and its number there.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that fileName names; empty when it cannot be asked.
std::optional<FileIdentity> IdentifyFile(const std::string& fileName);

// Whether the file fileName no longer holds bytes, which a load read or a save wrote there: a
// file that is gone has lost nothing; one that can no longer be read whole has changed.
bool ChangedSince(const std::string& fileName, std::string_view bytes);

} // namespace varnix
