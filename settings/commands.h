#pragma once

// The save and load commands over the settings as data. The window copies its controls into a
// Settings, calls a command and shows the error it returns; nothing here knows of a window.
//
// Save: Settings -> FormatConfiguration (lines in fixed key order, values in Windows-1252,
// refused whole if any value cannot be written) -> ReplaceFileContent (temporary file, sync,
// rename). Load: ReadRegularFile (whole file, at most 1 MiB, refused if unreadable) ->
// SettingsFromConfiguration (one reader query per setting, defaults for what is missing) ->
// the caller's Settings, replaced only when everything succeeded.

#include "combo.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnix {

// The device ID that stands for automatic identity.
inline constexpr std::string_view AutomaticDeviceId = "FFFFFF";

// True exactly when text is six characters of 0-9 and A-F.
bool IsValidDeviceId(std::string_view text);

// Every setting of the two pages. Lists are row indices into their choice tables; texts are
// UTF-8 as the window shows them.
struct Settings {
    int baudRate = DefaultIndex(BaudRateItems);
    int area = DefaultIndex(AreaItems);
    int infoRange = DefaultIndex(InfoRangeItems);
    int messages = DefaultIndex(MessagesItems);
    int aircraftType = DefaultIndex(AircraftTypeItems);
    bool competitionMode = false;
    bool deviceIdAddressMode = false; // false: automatic identity
    std::string deviceId{AutomaticDeviceId};
    int logInterval = DefaultIndex(LogIntervalItems);
    std::string logPilot;
    std::string logAircraftId;
    std::string logAircraftType;
    std::string logCompetitionClass;
    std::string logCompetitionId;

    bool operator==(const Settings&) const = default;
};

struct CommandError {
    std::string message; // a sentence for the user, naming the file or the setting
};

struct FormatResult {
    std::string bytes;
    std::optional<CommandError> error;
};

// The file's bytes for s, or why s cannot be written: a value too long for its line, a line
// break in a value, or a character that Windows-1252 cannot hold.
FormatResult FormatConfiguration(const Settings& s);

// Writes s to fileName. On error the file is left as it was and the error names the file or
// the setting and the reason.
std::optional<CommandError> SaveSettings(const std::string& fileName, const Settings& s);

// The settings that content (a configuration file's bytes) describes; what it does not supply
// falls back to the defaults.
Settings SettingsFromConfiguration(std::string_view content);

// Reads fileName into s. On error s is left unchanged and the error names the file and why.
std::optional<CommandError> LoadSettings(const std::string& fileName, Settings& s);

} // namespace varnix
