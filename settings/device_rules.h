#pragma once

// What the device itself takes from the file, beyond what the editor reads and writes: the
// limits of its sentences, of its text fields and of the device ID, and of a task declaration
// among the kept lines. Facts only, as the load findings are: the window and the command line
// word them.

#include "kept_lines.h"
#include "setting_table.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// The most characters the device reads of each text field; it ignores the rest. The file's line
// would hold more (MaxValueLength), so typing and saving stay free and these are only named.
struct TextFieldLimit {
    std::string Settings::*text;
    std::size_t limit;
};
inline constexpr std::array<TextFieldLimit, 5> DeviceTextLimits{{
    {&Settings::logPilot, 47},
    {&Settings::logAircraftType, 31},
    {&Settings::logAircraftId, 15},
    {&Settings::logCompetitionId, 15},
    {&Settings::logCompetitionClass, 15},
}};

// Characters of a sentence between its "$" and its CR LF.
inline constexpr std::size_t MaxSentenceLength = 80;
inline constexpr std::size_t MaxTaskNameLength = 50;
inline constexpr std::size_t MaxWaypointDescriptionLength = 50;
// A declaration's size: TaskBaseBytes, TaskWaypointBytes per waypoint, and the characters of
// its name and of every waypoint's description.
inline constexpr std::size_t MaxTaskBytes = 192;
inline constexpr std::size_t TaskBaseBytes = 7;
inline constexpr std::size_t TaskWaypointBytes = 9;

// The device's limit for row's text; 0 for a row without one.
std::size_t DeviceTextLimit(const SettingRow& row);

enum class RuleKind {
    // A setting's value or a kept sentence.
    NotAscii,        // character (UTF-8) is outside 0x20-0x7E; suggestion: the value in ASCII
    Asterisk,        // a "*" inside the data, where it would end it
    Dollar,          // a "$" inside the data, where it would begin another sentence
    Comma,           // a comma inside a value: the device reads it up to the comma (value)
    SentenceTooLong, // length characters between "$" and CR LF, limit
    TextTooLong,     // a text field's value of length characters, limit
    // The device ID in address mode; value as typed.
    IdNotHex,         // not six hexadecimal digits
    IdRandom,         // all zeros: the device takes a random ID at every start
    IdAutomaticTyped, // FFFFFF typed as an address: automatic identity
    // The file loaded last switched competition mode on; a save does not switch it off.
    CompetitionModeLeft,
    // A task declaration among the kept lines; value is the field concerned.
    TaskNameTooLong,     // length, limit
    DescriptionTooLong,  // length, limit
    LatitudeForm,        // not seven digits and N or S
    LongitudeForm,       // not eight digits and E or W
    MinuteRange,         // number is the minutes, which must be below 60
    DegreeRange,         // beyond limit degrees (90 or 180); latitude tells which
    TaskTooLarge,        // length bytes of limit; value is the task's name
    WaypointWithoutTask, // an ADDWP before any NEWTASK
};

// No kept line: the problem is a setting's.
inline constexpr std::size_t NoKeptLine = std::numeric_limits<std::size_t>::max();

struct RuleBreak {
    RuleKind kind = RuleKind::NotAscii;
    const SettingRow* setting = nullptr; // the setting's value, or null for a kept line
    std::size_t keptLine = NoKeptLine;   // the index in KeptLines::lines
    std::string keyword{};               // a kept sentence's keyword (NEWTASK, ADDWP, ...)
    std::string value{}; // UTF-8: the value or field concerned; the line from its "$" for a rule
                         // of the whole line (NotAscii, Asterisk, Dollar, SentenceTooLong)
    std::string character{};               // NotAscii (the first), Asterisk, Dollar: as UTF-8
    std::vector<std::string> characters{}; // NotAscii: each one outside ASCII once, in order
    // NotAscii: the value spelled in ASCII, if known and, for a text field, within its limit.
    std::string suggestion{};
    std::size_t length = 0;
    std::size_t limit = 0;
    int number = 0;       // MinuteRange: the minutes; DegreeRange: the degrees
    bool latitude = true; // MinuteRange, DegreeRange

    bool operator==(const RuleBreak&) const = default;
};

// A task declaration among the kept lines: its NEWTASK line and what follows it.
struct TaskDeclaration {
    std::size_t keptLine = 0;
    std::string name{}; // UTF-8
    std::size_t waypoints = 0;
    std::size_t bytes = 0; // of MaxTaskBytes

    bool operator==(const TaskDeclaration&) const = default;
};

// Commands that the device carries out once, at its next start.
enum class OneShotCommand {
    ClearMemory,    // CLEARMEM: the obstacle database and the flight logs
    ClearLogs,      // CLEARLOGS: every flight log
    ClearObstacles, // CLEAROBST: the obstacle database
    FactoryReset,   // DEF: every setting back to the factory default
};

struct OneShot {
    OneShotCommand command = OneShotCommand::ClearLogs;
    std::size_t keptLine = 0;

    bool operator==(const OneShot&) const = default;
};

// What the device makes of a file: the rules broken (in the setting table's order, then in the
// kept lines' order), and, as information, the task declarations and one-shot commands.
struct DeviceCheck {
    std::vector<RuleBreak> breaks;
    std::vector<TaskDeclaration> tasks;
    std::vector<OneShot> oneShots;
};

// One setting's value as the window holds it, for a keystroke: row's text (the device ID's
// only in address mode). Empty for a list or a flag.
std::vector<RuleBreak> CheckSettingValue(const SettingRow& row, std::string_view text,
                                         bool addressMode);

// The kept lines alone, as a save would write them.
DeviceCheck CheckKeptLines(const KeptLines& kept);

// Of check, what concerns the kept lines: a load names the settings' values elsewhere.
DeviceCheck KeptLinesPart(DeviceCheck check);

// What a save of s and kept gives the device. loadedCompetitionMode: the file loaded last had
// competition mode on, which a save with it off does not undo.
DeviceCheck CheckDeviceRules(const Settings& s, const KeptLines& kept, bool loadedCompetitionMode);

// text (UTF-8) with the letters beyond ASCII in their usual ASCII spelling (ü as ue, ß as ss);
// empty when text holds a character that has none.
std::string AsciiSpelling(std::string_view text);

} // namespace varnix
