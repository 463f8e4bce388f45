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

namespace varnix {

// Every line of the file begins with this; a reader key is this and the keyword.
inline constexpr std::string_view LinePrefix = "$PFLAC,S,";

// The device ID that stands for automatic identity.
inline constexpr std::string_view AutomaticDeviceId = "FFFFFF";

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
};

inline constexpr auto SettingTable = std::to_array<SettingRow>({
    {.key = "$PFLAC,S,BAUD",
     .kind = SettingKind::List,
     .table = &BaudRateItems,
     .row = &Settings::baudRate},
    {.key = "$PFLAC,S,FREQ",
     .kind = SettingKind::List,
     .table = &AreaItems,
     .row = &Settings::area},
    {.key = "$PFLAC,S,RANGE",
     .kind = SettingKind::List,
     .table = &InfoRangeItems,
     .row = &Settings::infoRange},
    {.key = "$PFLAC,S,NMEAOUT",
     .kind = SettingKind::List,
     .table = &MessagesItems,
     .row = &Settings::messages},
    {.key = "$PFLAC,S,ACFT",
     .kind = SettingKind::List,
     .table = &AircraftTypeItems,
     .row = &Settings::aircraftType},
    {.key = "$PFLAC,S,CFLAGS",
     .kind = SettingKind::Flag,
     .flag = &Settings::competitionMode,
     .bit = 1,
     .setValue = "0x02"},
    {.key = "$PFLAC,S,ID",
     .kind = SettingKind::DeviceId,
     .flag = &Settings::deviceIdAddressMode,
     .text = &Settings::deviceId},
    {.key = "$PFLAC,S,LOGINT",
     .kind = SettingKind::List,
     .table = &LogIntervalItems,
     .row = &Settings::logInterval},
    {.key = "$PFLAC,S,PILOT", .kind = SettingKind::Text, .text = &Settings::logPilot},
    {.key = "$PFLAC,S,GLIDERID", .kind = SettingKind::Text, .text = &Settings::logAircraftId},
    {.key = "$PFLAC,S,GLIDERTYPE", .kind = SettingKind::Text, .text = &Settings::logAircraftType},
    {.key = "$PFLAC,S,COMPCLASS",
     .kind = SettingKind::Text,
     .text = &Settings::logCompetitionClass},
    {.key = "$PFLAC,S,COMPID", .kind = SettingKind::Text, .text = &Settings::logCompetitionId},
});

// Whether row holds exactly what its kind needs and nothing else: the walkers of the table
// dereference the fields of a row's kind without asking, and a field of another kind would be
// taken for a mistake in the row.
constexpr bool RowIsWhole(const SettingRow& row) {
    const bool keyed = row.key.starts_with(LinePrefix) && row.key.size() > LinePrefix.size();
    const bool noList = row.table == nullptr && row.row == nullptr;
    const bool noBit = row.bit == 0 && row.setValue.empty();
    switch (row.kind) {
    case SettingKind::List:
        return keyed && row.table != nullptr && row.row != nullptr && row.flag == nullptr &&
               row.text == nullptr && noBit;
    case SettingKind::Flag:
        return keyed && noList && row.flag != nullptr && row.text == nullptr && row.bit >= 0 &&
               row.bit < 32 && !row.setValue.empty();
    case SettingKind::DeviceId:
        return keyed && noList && row.flag != nullptr && row.text != nullptr && noBit;
    case SettingKind::Text:
        return keyed && noList && row.flag == nullptr && row.text != nullptr && noBit;
    }
    return false;
}

// Whether two rows would answer for the same key or the same member.
constexpr bool RowsClash(const SettingRow& a, const SettingRow& b) {
    return a.key == b.key || (a.row != nullptr && a.row == b.row) ||
           (a.flag != nullptr && a.flag == b.flag) || (a.text != nullptr && a.text == b.text);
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
              "a row of SettingTable lacks a field its kind needs, holds one it does not, or "
              "repeats another row's key or member");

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

// The reader's keys by name, for the callers that ask for one setting.
namespace keys {
inline constexpr std::string_view Baud = RowOf(&Settings::baudRate).key;
inline constexpr std::string_view Freq = RowOf(&Settings::area).key;
inline constexpr std::string_view Range = RowOf(&Settings::infoRange).key;
inline constexpr std::string_view NmeaOut = RowOf(&Settings::messages).key;
inline constexpr std::string_view Acft = RowOf(&Settings::aircraftType).key;
inline constexpr std::string_view CFlags = RowOf(&Settings::competitionMode).key;
inline constexpr std::string_view Id = RowOf(&Settings::deviceId).key;
inline constexpr std::string_view LogInt = RowOf(&Settings::logInterval).key;
inline constexpr std::string_view Pilot = RowOf(&Settings::logPilot).key;
inline constexpr std::string_view GliderId = RowOf(&Settings::logAircraftId).key;
inline constexpr std::string_view GliderType = RowOf(&Settings::logAircraftType).key;
inline constexpr std::string_view CompClass = RowOf(&Settings::logCompetitionClass).key;
inline constexpr std::string_view CompId = RowOf(&Settings::logCompetitionId).key;
} // namespace keys

} // namespace varnix
