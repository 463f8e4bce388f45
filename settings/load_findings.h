#pragma once

// What a loaded file holds that the window cannot show as it is, so that a save would not write
// it back with the same meaning. Facts only: the window words them.

#include "configuration_scan.h"
#include "cp1252.h"
#include "setting_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnix {

enum class FindingKind {
    Encoding,     // the file is UTF-8 or UTF-16 (encoding): its texts show as written, a save
                  // writes Windows-1252
    NoSettings,   // the file holds none of the settings' keys; every setting shows its default
    NotAnEntry,   // a list's value that no row stores; shownRow is the row shown instead
    NotAnAddress, // a device ID that is neither automatic nor an aircraft address; automatic shown
    OtherFlags,   // a flag's number with other bits set; flagShown tells whether the flag is on
    NotANumber,   // a flag's value that is no number; the flag is shown off
    CutAtComma,   // a text that goes on after a comma; shown is what the window shows
    LongerKey,    // keyword only begins with setting's; read: its line gave the setting's value
    NotSettings,  // keys of lines that are no setting, each with its number of lines
    NotRead,     // a setting's line in another letter case, with blanks or without "$" (UnreadLine)
    CutAtLimit,  // a text whose line goes on past 255 bytes: value is what was read
    TooLong,     // a text longer than a save keeps (limit), length characters
    Unencodable, // a text with a character that Windows-1252 cannot hold
    // A setting's key in lines with more than one value; value is the last, which is read.
    Duplicate,
    // A setting's line that the walk never reads (HiddenLine); afterCr: a CR before it.
    Hidden,
    // Lines that no other finding names and that a save keeps only when asked: comments ("//"
    // first), then any other text; lines tells how many.
    CommentLines,
    OtherText,
};

struct KeyCount {
    std::string keyword;
    std::size_t lines = 0;

    bool operator==(const KeyCount&) const = default;
};

// Every text as UTF-8, the file's bytes decoded as the file is read.
struct Finding {
    FindingKind kind = FindingKind::NoSettings;
    TextEncoding encoding = TextEncoding::Windows1252; // Encoding
    const SettingRow* setting = nullptr;
    std::string keyword{}; // as the file spells it (BAUD2 for a BAUD value read from BAUD2)
    std::string value{};   // the file's value; for a text, all of its line after the third field
    std::string shown{};   // CutAtComma: the text shown
    int shownRow = -1;     // NotAnEntry: the row of setting's table that is shown
    bool flagShown = false;
    std::size_t lines = 0;        // Duplicate: the lines that set the key; CommentLines,
                                  // OtherText: the lines of that kind
    std::size_t keywordLines = 0; // LongerKey: the lines with this keyword
    bool read = false;            // LongerKey: the last of them gave the setting's value
    std::vector<KeyCount> keys{}; // NotSettings, in the order the file first names them
    std::size_t furtherLines = 0; // NotSettings: the lines of keys beyond those in keys
    // NotRead: why the line is not read; lowerCase: the keyword has no upper-case letter.
    bool otherCase = false;
    bool lowerCase = false;
    bool blanks = false;
    bool noDollar = false;
    bool afterCr = false;    // Hidden
    std::size_t length = 0;  // CutAtLimit, TooLong: the characters of the value read
    std::size_t limit = 0;   // CutAtLimit, TooLong: the most that a save keeps
    std::string character{}; // Unencodable: the first such character

    bool operator==(const Finding&) const = default;
};

// The findings for a file read in encoding, from its scan and the settings that the window shows
// for it; Encoding and NoSettings first, then in file order. Other spellings of the same
// meaning are no finding, nor are a key's lines that all hold the same value.
std::vector<Finding> FindingsOf(const ConfigurationScan& scan, const Settings& shown,
                                TextEncoding encoding);

} // namespace varnix
