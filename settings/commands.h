#pragma once

// The save and load commands over the settings as data. The window copies its controls into a
// Settings, calls a command and shows the error it returns; nothing here knows of a window.
//
// Save: Settings -> FormatConfiguration (lines in the setting table's order, values in
// Windows-1252, refused whole if any value cannot be written) -> ReplaceFileContent (temporary
// file, sync, rename; refused for a file the user may not write). Load: ReadRegularFile (whole
// file, at most 1 MiB, refused if unreadable) -> ReadConfiguration (one walk answers every key of
// the table, defaults for what is missing, and finds what a save would not write back) -> the
// caller, who replaces its settings only when everything succeeded.

#include "load_findings.h"
#include "result.h"
#include "setting_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// A loaded file's other lines (IsKeptLine), in its order and without their line endings, that a
// save writes after the settings when the pilot keeps them: the file's bytes as they are, or,
// for a UTF-16 file (inUtf8), its text as UTF-8, which a save writes in Windows-1252. Held in
// one buffer; `for (std::string_view line : kept.lines)` reads them.
struct KeptLines {
    TextLines lines;
    bool inUtf8 = false;

    bool operator==(const KeptLines&) const = default;
};

// The size that kept's lines take in a save, measured as a load measures them, so that a save of
// what a load took is never refused for its size.
inline std::size_t KeptLinesSize(const KeptLines& kept) {
    return kept.lines.text().size();
}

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

// What a load gives the window: the settings to show, what of the file they do not keep, and
// the file's lines that a save keeps when the pilot asks (IsKeptLine), as bytes. LoadSettings
// also gives the file's bytes as read, so that a save can tell whether another program changed
// them since.
struct Loaded {
    Settings settings;
    std::vector<Finding> findings;
    KeptLines keptLines;
    std::string content{};
};

// The settings that content (a configuration file's bytes) describes, and the findings
// (FindingsOf), from one walk; what content does not supply falls back to the defaults. Texts
// are read as EncodingOf(content) says; a UTF-16 file's text (Utf16Text) is read as UTF-8.
Loaded ReadConfiguration(std::string_view content);

// What the file fileName describes, or why it could not be read (naming fileName): a file larger
// than MaxReadFileSize, or whose kept lines take more than MaxKeptLinesSize (TooLarge, with that
// length), is refused.
Result<Loaded> LoadSettings(const std::string& fileName);

} // namespace varnix
