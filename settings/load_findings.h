#pragma once

// What a loaded file holds that the window cannot show as it is, so that a save would not write
// it back with the same meaning. Facts only: the window words them.

#include "flarm_dataport.h"
#include "setting_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnix {

enum class FindingKind {
    NoSettings,   // the file holds none of the settings' keys; every setting shows its default
    NotAnEntry,   // a list's value that no row stores; shownRow is the row shown instead
    NotAnAddress, // a device ID that is neither automatic nor an aircraft address; automatic shown
    OtherFlags,   // a flag's number with other bits set; flagShown tells whether the flag is on
    NotANumber,   // a flag's value that is no number; the flag is shown off
    CutAtComma,   // a text that goes on after a comma; shown is what the window shows
    LongerKey,    // keyword only begins with setting's; read: its line gave the setting's value
    NotSettings,  // keys of lines that are no setting, each with its number of lines
};

struct KeyCount {
    std::string keyword;
    std::size_t lines = 0;

    bool operator==(const KeyCount&) const = default;
};

// Every text as UTF-8, the file's bytes decoded as Windows-1252.
struct Finding {
    FindingKind kind = FindingKind::NoSettings;
    const SettingRow* setting = nullptr;
    std::string keyword{}; // as the file spells it (BAUD2 for a BAUD value read from BAUD2)
    std::string value{};   // the file's value; for a text, all of its line after the third field
    std::string shown{};   // CutAtComma: the text shown
    int shownRow = -1;     // NotAnEntry: the row of setting's table that is shown
    bool flagShown = false;
    std::size_t lines = 0;        // LongerKey: lines with this keyword
    bool read = false;            // LongerKey: the last of them gave the setting's value
    std::vector<KeyCount> keys{}; // NotSettings, in the order the file first names them

    bool operator==(const Finding&) const = default;
};

// The findings for a file, from its scan over the keys of SettingTable (in the table's order)
// and the settings that the window shows for it; in file order, NoSettings first. Earlier lines
// of a key that a later line overrides and other spellings of the same meaning are no finding.
std::vector<Finding> FindingsOf(const ConfigurationScan& scan, const Settings& shown);

} // namespace varnix
