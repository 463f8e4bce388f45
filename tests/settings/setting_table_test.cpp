/*
 * Checks the rules that a table of settings must keep, on rows made here and not on the real
 * table. One good row of each kind is built as a constant, and Changed makes damaged copies of
 * them. RowIsWhole judges a row by itself; FirstBadRow judges an array, rows against each other
 * included, and returns the index of the first bad row or the array's size when there is none.
 * Some of this is checked while compiling, the rest at run time, where a failure names its case.
 */
#include "setting_table.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace varnix {
namespace {

// These four can stand in one table: no key begins another and no member is used twice. They are
// constexpr because the static_asserts below need them.
constexpr SettingRow List = ListRow("$PFLAC,S,BAUD", BaudRateItems, &Settings::baudRate);
// The bit and the written value belong together: bit 1 is 1 << 1 = 2, hence "0x02".
constexpr SettingRow Flag = FlagRow("$PFLAC,S,CFLAGS", &Settings::competitionMode, 1, "0x02");
// Uses two members, a bool for the mode and a string for the address, so it can clash with a flag
// row as well as with a text row.
constexpr SettingRow DeviceId =
    DeviceIdRow("$PFLAC,S,ID", &Settings::deviceIdAddressMode, &Settings::deviceId);
constexpr SettingRow Text = TextRow("$PFLAC,S,PILOT", &Settings::logPilot);

// Each whole row with one field taken away or one added that its kind does not use.
template <typename Change> constexpr SettingRow Changed(SettingRow row, Change change) {
    // The row came in by value, so the change touches a copy and the constants stay whole for the
    // next case.
    change(row);
    return row;
}

struct RowCase {
    const char* name;
    SettingRow row;
    bool whole;
};

// The unchanged rows come first, to show that a false further down is due to the one field
// changed. Bits -1 and 32 lie just outside the 0 to 31 of a 32-bit integer.
const RowCase RowCases[] = {
    {"list", List, true},
    {"flag", Flag, true},
    {"device ID", DeviceId, true},
    {"text", Text, true},
    {"list without its table", Changed(List, [](SettingRow& r) { r.table = nullptr; }), false},
    {"list without its member", Changed(List, [](SettingRow& r) { r.row = nullptr; }), false},
    {"list with a flag's bit", Changed(List, [](SettingRow& r) { r.bit = 1; }), false},
    {"list with a text member", Changed(List, [](SettingRow& r) { r.text = &Settings::logPilot; }),
     false},
    {"flag without its member", Changed(Flag, [](SettingRow& r) { r.flag = nullptr; }), false},
    {"flag without the value it writes", Changed(Flag, [](SettingRow& r) { r.setValue = {}; }),
     false},
    {"flag with a bit past an integer's", Changed(Flag, [](SettingRow& r) { r.bit = 32; }), false},
    {"flag with a negative bit", Changed(Flag, [](SettingRow& r) { r.bit = -1; }), false},
    {"flag with a choice table", Changed(Flag, [](SettingRow& r) { r.table = &AreaItems; }), false},
    {"device ID without its text", Changed(DeviceId, [](SettingRow& r) { r.text = nullptr; }),
     false},
    {"device ID without its mode", Changed(DeviceId, [](SettingRow& r) { r.flag = nullptr; }),
     false},
    {"device ID with a value to write", Changed(DeviceId, [](SettingRow& r) { r.setValue = "1"; }),
     false},
    {"text without its member", Changed(Text, [](SettingRow& r) { r.text = nullptr; }), false},
    {"text with a flag member",
     Changed(Text, [](SettingRow& r) { r.flag = &Settings::competitionMode; }), false},
    {"text with a list member",
     Changed(Text, [](SettingRow& r) { r.row = &Settings::logInterval; }), false},
    {"key without the line prefix", Changed(Text, [](SettingRow& r) { r.key = "PILOT"; }), false},
    {"key that is only the prefix", Changed(Text, [](SettingRow& r) { r.key = LinePrefix; }),
     false},
};

TEST(SettingTableRows, AreWholeExactlyWhenTheyHoldWhatTheirKindNeeds) {
    for (const RowCase& c : RowCases) {
        EXPECT_EQ(RowIsWhole(c.row), c.whole) << c.name;
    }
}

// The check the build runs on the real table, here on tables with one bad row.
static_assert(FirstBadRow(std::array{List, Flag, DeviceId, Text}) == 4);
// The bad row is third, hence index 2. Its key is changed too, so that the missing member is what
// makes it bad and not a key shared with the first row.
static_assert(FirstBadRow(std::array{List, Flag, Changed(List, [](SettingRow& r) {
                                         r.key = "$PFLAC,S,FREQ";
                                         r.row = nullptr;
                                     })}) == 2);

// The reader takes a line for a key when the line begins with the key, so a key that begins
// another's would take the other's lines as well.
TEST(SettingTableRows, TwoRowsMayNotShareAKeyOrAMember) {
    // The second row is tried after List, whose key ends in BAUD. BAUDRATE and BAU clash because
    // one key begins the other; BAUX does not, as it differs in the fourth letter.
    const struct {
        const char* name;
        SettingRow second;
        bool clash;
    } cases[] = {
        {"another list",
         Changed(List,
                 [](SettingRow& r) {
                     // Both key and member have to change for a copy of List to pass; the last
                     // case changes the key alone and still clashes by its member.
                     r.key = "$PFLAC,S,FREQ";
                     r.row = &Settings::area;
                 }),
         false},
        {"the same key", Changed(Text, [](SettingRow& r) { r.key = List.key; }), true},
        {"a key that the first begins",
         Changed(Text, [](SettingRow& r) { r.key = "$PFLAC,S,BAUDRATE"; }), true},
        {"a key that begins the first's",
         Changed(Text, [](SettingRow& r) { r.key = "$PFLAC,S,BAU"; }), true},
        {"a key that shares only a start",
         Changed(Text, [](SettingRow& r) { r.key = "$PFLAC,S,BAUX"; }), false},
        {"the same list member", Changed(List, [](SettingRow& r) { r.key = "$PFLAC,S,FREQ"; }),
         true},
    };
    for (const auto& c : cases) {
        // A clash is blamed on the later row, index 1; without one the result is the size, 2.
        EXPECT_EQ(FirstBadRow(std::array{List, c.second}), c.clash ? 1u : 2u) << c.name;
    }
    // A flag and the device ID each hold a bool; only the same one clashes.
    EXPECT_EQ(FirstBadRow(std::array{Flag, DeviceId}), 2u);
    // Here the device ID's mode is the very bool that the flag row already holds, so the second
    // row is reported.
    EXPECT_EQ(
        FirstBadRow(std::array{
            Flag, Changed(DeviceId, [](SettingRow& r) { r.flag = &Settings::competitionMode; })}),
        1u);
}

} // namespace
} // namespace varnix
