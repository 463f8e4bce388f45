#include "setting_table.h"

#include <array>
#include <gtest/gtest.h>

namespace varnix {
namespace {

constexpr SettingRow ListRow{.key = "$PFLAC,S,BAUD",
                             .kind = SettingKind::List,
                             .table = &BaudRateItems,
                             .row = &Settings::baudRate};
constexpr SettingRow FlagRow{.key = "$PFLAC,S,CFLAGS",
                             .kind = SettingKind::Flag,
                             .flag = &Settings::competitionMode,
                             .bit = 1,
                             .setValue = "0x02"};
constexpr SettingRow DeviceIdRow{.key = "$PFLAC,S,ID",
                                 .kind = SettingKind::DeviceId,
                                 .flag = &Settings::deviceIdAddressMode,
                                 .text = &Settings::deviceId};
constexpr SettingRow TextRow{
    .key = "$PFLAC,S,PILOT", .kind = SettingKind::Text, .text = &Settings::logPilot};

// Each whole row with one field taken away or one added that its kind does not use.
template <typename Change> constexpr SettingRow Changed(SettingRow row, Change change) {
    change(row);
    return row;
}

struct RowCase {
    const char* name;
    SettingRow row;
    bool whole;
};

const RowCase RowCases[] = {
    {"list", ListRow, true},
    {"flag", FlagRow, true},
    {"device ID", DeviceIdRow, true},
    {"text", TextRow, true},
    {"list without its table", Changed(ListRow, [](SettingRow& r) { r.table = nullptr; }), false},
    {"list without its member", Changed(ListRow, [](SettingRow& r) { r.row = nullptr; }), false},
    {"list with a flag's bit", Changed(ListRow, [](SettingRow& r) { r.bit = 1; }), false},
    {"list with a text member",
     Changed(ListRow, [](SettingRow& r) { r.text = &Settings::logPilot; }), false},
    {"flag without its member", Changed(FlagRow, [](SettingRow& r) { r.flag = nullptr; }), false},
    {"flag without the value it writes", Changed(FlagRow, [](SettingRow& r) { r.setValue = {}; }),
     false},
    {"flag with a bit past an integer's", Changed(FlagRow, [](SettingRow& r) { r.bit = 32; }),
     false},
    {"flag with a negative bit", Changed(FlagRow, [](SettingRow& r) { r.bit = -1; }), false},
    {"flag with a choice table", Changed(FlagRow, [](SettingRow& r) { r.table = &AreaItems; }),
     false},
    {"device ID without its text", Changed(DeviceIdRow, [](SettingRow& r) { r.text = nullptr; }),
     false},
    {"device ID without its mode", Changed(DeviceIdRow, [](SettingRow& r) { r.flag = nullptr; }),
     false},
    {"device ID with a value to write",
     Changed(DeviceIdRow, [](SettingRow& r) { r.setValue = "1"; }), false},
    {"text without its member", Changed(TextRow, [](SettingRow& r) { r.text = nullptr; }), false},
    {"text with a flag member",
     Changed(TextRow, [](SettingRow& r) { r.flag = &Settings::competitionMode; }), false},
    {"text with a list member",
     Changed(TextRow, [](SettingRow& r) { r.row = &Settings::logInterval; }), false},
    {"key without the line prefix", Changed(TextRow, [](SettingRow& r) { r.key = "PILOT"; }),
     false},
    {"key that is only the prefix", Changed(TextRow, [](SettingRow& r) { r.key = LinePrefix; }),
     false},
};

TEST(SettingTableRows, AreWholeExactlyWhenTheyHoldWhatTheirKindNeeds) {
    for (const RowCase& c : RowCases) {
        EXPECT_EQ(RowIsWhole(c.row), c.whole) << c.name;
    }
}

// The check the build runs on the real table, here on tables with one bad row.
static_assert(FirstBadRow(std::array{ListRow, FlagRow, DeviceIdRow, TextRow}) == 4);
static_assert(FirstBadRow(std::array{ListRow, FlagRow, Changed(ListRow, [](SettingRow& r) {
                                         r.key = "$PFLAC,S,FREQ";
                                         r.table = nullptr;
                                     })}) == 2);

TEST(SettingTableRows, TwoRowsMayNotShareAKeyOrAMember) {
    const struct {
        const char* name;
        SettingRow second;
        bool clash;
    } cases[] = {
        {"another list",
         Changed(ListRow,
                 [](SettingRow& r) {
                     r.key = "$PFLAC,S,FREQ";
                     r.row = &Settings::area;
                 }),
         false},
        {"the same key", Changed(TextRow, [](SettingRow& r) { r.key = ListRow.key; }), true},
        {"the same list member", Changed(ListRow, [](SettingRow& r) { r.key = "$PFLAC,S,FREQ"; }),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstBadRow(std::array{ListRow, c.second}), c.clash ? 1u : 2u) << c.name;
    }
    // A flag and the device ID each hold a bool; only the same one clashes.
    EXPECT_EQ(FirstBadRow(std::array{FlagRow, DeviceIdRow}), 2u);
    EXPECT_EQ(FirstBadRow(std::array{
                  FlagRow, Changed(DeviceIdRow,
                                   [](SettingRow& r) { r.flag = &Settings::competitionMode; })}),
              1u);
}

} // namespace
} // namespace varnix
