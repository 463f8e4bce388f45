#pragma once

// The settings of the configuration file, one row each, in the order a save writes them. The
// writer, the reader's queries, the value limits, the save's refusals and the window's bindings
// all walk this table: a new key is a row here with its Settings member, its control in the
// window's form and one line of the window's bindings.

#include "combo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace varnix {

// Every line of the file begins with this; a reader key is this and the keyword.
inline constexpr std::string_view LinePrefix = "$PFLAC,S,";

// The device ID that stands for automatic identity.
inline constexpr std::string_view AutomaticDeviceId = "FFFFFF";

// text with the letters a to z in upper case, as a load reads a device ID; other bytes stay.
inline std::string UpperCaseAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

// True exactly when text is six characters of 0-9 and A-F.
inline bool IsValidDeviceId(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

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

enum class SettingKind {
    List,     // table and row: the selected row of a choice list
    Flag,     // flag, bit and setValue: one bit of an integer value
    DeviceId, // flag (address mode) and text (the address); automatic is AutomaticDeviceId
    Text,     // text: free text
};

// A row is made by the function of its kind (ListRow, FlagRow, DeviceIdRow, TextRow), which asks
// for what that kind needs; the build checks the rest (RowIsWhole below).
struct SettingRow {
    std::string_view key; // what the setting's line begins with: LinePrefix and the keyword
    SettingKind kind;
    const ChoiceTable* table = nullptr;
    int Settings::*row = nullptr;
    bool Settings::*flag = nullptr;
    std::string Settings::*text = nullptr;
    int bit = 0;
    std::string_view setValue{}; // written for a flag that is set; nothing is written when clear

    constexpr std::string_view Keyword() const { return key.substr(LinePrefix.size()); }

private:
    constexpr SettingRow(std::string_view k, SettingKind settingKind) : key(k), kind(settingKind) {}

    friend constexpr SettingRow ListRow(std::string_view key, const ChoiceTable& table,
                                        int Settings::*row);
    friend constexpr SettingRow FlagRow(std::string_view key, bool Settings::*flag, int bit,
                                        std::string_view setValue);
    friend constexpr SettingRow DeviceIdRow(std::string_view key, bool Settings::*addressMode,
                                            std::string Settings::*text);
    friend constexpr SettingRow TextRow(std::string_view key, std::string Settings::*text);
};

// A choice list: the selected row of table.
constexpr SettingRow ListRow(std::string_view key, const ChoiceTable& table, int Settings::*row) {
    SettingRow r(key, SettingKind::List);
    r.table = &table;
    r.row = row;
    return r;
}

// One bit of an integer value; setValue is written when the flag is set.
constexpr SettingRow FlagRow(std::string_view key, bool Settings::*flag, int bit,
                             std::string_view setValue) {
    SettingRow r(key, SettingKind::Flag);
    r.flag = flag;
    r.bit = bit;
    r.setValue = setValue;
    return r;
}

// The device ID: the address mode and the address.
constexpr SettingRow DeviceIdRow(std::string_view key, bool Settings::*addressMode,
                                 std::string Settings::*text) {
    SettingRow r(key, SettingKind::DeviceId);
    r.flag = addressMode;
    r.text = text;
    return r;
}

// Free text.
constexpr SettingRow TextRow(std::string_view key, std::string Settings::*text) {
    SettingRow r(key, SettingKind::Text);
    r.text = text;
    return r;
}

inline constexpr auto SettingTable = std::to_array<SettingRow>({
    ListRow("$PFLAC,S,BAUD", BaudRateItems, &Settings::baudRate),
    ListRow("$PFLAC,S,FREQ", AreaItems, &Settings::area),
    ListRow("$PFLAC,S,RANGE", InfoRangeItems, &Settings::infoRange),
    ListRow("$PFLAC,S,NMEAOUT", MessagesItems, &Settings::messages),
    ListRow("$PFLAC,S,ACFT", AircraftTypeItems, &Settings::aircraftType),
    FlagRow("$PFLAC,S,CFLAGS", &Settings::competitionMode, 1, "0x02"),
    DeviceIdRow("$PFLAC,S,ID", &Settings::deviceIdAddressMode, &Settings::deviceId),
    ListRow("$PFLAC,S,LOGINT", LogIntervalItems, &Settings::logInterval),
    TextRow("$PFLAC,S,PILOT", &Settings::logPilot),
    TextRow("$PFLAC,S,GLIDERID", &Settings::logAircraftId),
    TextRow("$PFLAC,S,GLIDERTYPE", &Settings::logAircraftType),
    TextRow("$PFLAC,S,COMPCLASS", &Settings::logCompetitionClass),
    TextRow("$PFLAC,S,COMPID", &Settings::logCompetitionId),
});

// Whether row holds exactly what its kind needs and nothing else: the walkers of the table
// dereference the fields of a row's kind without asking, and a field of another kind would be
// taken for a mistake in the row.
constexpr bool RowIsWhole(const SettingRow& row) {
    const bool keyed = row.key.starts_with(LinePrefix) && row.key.size() > LinePrefix.size();
    const auto noList = [&row] { return row.table == nullptr && row.row == nullptr; };
    const bool noBit = row.bit == 0 && row.setValue.empty();
    // ListRow takes the table by reference. The build cannot look at it: where null pointer
    // checks are kept (the undefined-behaviour sanitizer), no object's address is a constant
    // that compares with null.
    switch (row.kind) {
    case SettingKind::List:
        if (!std::is_constant_evaluated() && row.table == nullptr) {
            return false;
        }
        return keyed && row.row != nullptr && row.flag == nullptr && row.text == nullptr && noBit;
    case SettingKind::Flag:
        return keyed && noList() && row.flag != nullptr && row.text == nullptr && row.bit >= 0 &&
               row.bit < 32 && !row.setValue.empty();
    case SettingKind::DeviceId:
        return keyed && noList() && row.flag != nullptr && row.text != nullptr && noBit;
    case SettingKind::Text:
        return keyed && noList() && row.flag == nullptr && row.text != nullptr && noBit;
    }
    return false;
}

// Whether two rows would answer for the same lines or the same member. The reader takes a line
// for a key when the line begins with it: a key that begins another's would take its lines too.
constexpr bool RowsClash(const SettingRow& a, const SettingRow& b) {
    return a.key.starts_with(b.key) || b.key.starts_with(a.key) ||
           (a.row != nullptr && a.row == b.row) || (a.flag != nullptr && a.flag == b.flag) ||
           (a.text != nullptr && a.text == b.text);
}

// The index of the first row that is not whole or clashes with an earlier one; the number of
// rows when there is none.
template <std::size_t N> constexpr std::size_t FirstBadRow(const std::array<SettingRow, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!RowIsWhole(rows[i])) {
            return i;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (RowsClash(rows[j], rows[i])) {
                return i;
            }
        }
    }
    return N;
}

// Left undefined: the compiler's error names it with the index of the first bad row.
template <std::size_t Row> struct BadSettingRow;
template <std::size_t FirstBad> constexpr bool RowsAreWhole() {
    if constexpr (FirstBad == SettingTable.size()) {
        return true;
    } else {
        return sizeof(BadSettingRow<FirstBad>) == 0;
    }
}
static_assert(RowsAreWhole<FirstBadRow(SettingTable)>(),
              "a row of SettingTable lacks a field its kind needs, holds one it does not, "
              "repeats another row's member, or has a key that repeats or begins another's");

// The row that holds member of Settings.
template <typename T> constexpr const SettingRow& RowOf(T Settings::*member) {
    for (const SettingRow& row : SettingTable) {
        if constexpr (std::is_same_v<T, int>) {
            if (row.row == member) {
                return row;
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (row.flag == member) {
                return row;
            }
        } else {
            if (row.text == member) {
                return row;
            }
        }
    }
    throw "no row holds this member"; // a compile error where it is used in a constant
}

} // namespace varnix
