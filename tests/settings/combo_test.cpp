/*
 * Tests the three walks over a choice table: filling a list, selecting the row for a stored value,
 * and turning a shown text back into its stored value. The first two act on a MemoryChoiceList,
 * whose texts and selected index are read back. The program's own tables give the ordinary cases;
 * small tables defined here settle which row wins when none or several qualify.
 */
#include "combo.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace varnix {
namespace {

std::string SelectedText(const MemoryChoiceList& list) {
    return list.Text(list.SelectedIndex());
}

struct NamedTable {
    const char* name;
    ChoiceTable table;
    const char* defaultText;
    // Written out by hand, so that a row added to a table or lost from it fails the test.
    int rows;
};

const NamedTable Tables[] = {
    {"InfoRange", InfoRangeItems, "2000m", 6},
    {"BaudRate", BaudRateItems, "19200", 6},
    {"Messages", MessagesItems, "Navigation and Flarm", 4},
    {"Area", AreaItems, "Automatic (recommended)", 5},
    {"AircraftType", AircraftTypeItems, "Glider", 15},
    {"LogInterval", LogIntervalItems, "4 sec", 4},
};

TEST(FillComboBox, ShowsEveryRowInTableOrderAndSelectsTheDefault) {
    for (const NamedTable& t : Tables) {
        SCOPED_TRACE(t.name);
        MemoryChoiceList list;
        // Filling must remove what the list held; otherwise the count would be one too high and
        // the rows would be shifted.
        list.Append("left over from before");
        FillComboBox(list, t.table);
        ASSERT_EQ(list.Count(), t.rows);
        for (int row = 0; row < t.rows; ++row) {
            EXPECT_EQ(list.Text(row), t.table[static_cast<std::size_t>(row)].Text);
        }
        EXPECT_EQ(SelectedText(list), t.defaultText);
    }
}

struct SelectCase {
    const char* what;
    ChoiceTable table;
    std::string value;
    const char* selected;
};

class SelectComboValueTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectComboValueTest, SelectsTheMatchingRowOrTheDefault) {
    const SelectCase& c = GetParam();
    MemoryChoiceList list;
    FillComboBox(list, c.table);
    list.SetSelectedIndex(0); // the selection must move even when the default is chosen
    SelectComboValue(list, c.table, c.value);
    EXPECT_EQ(SelectedText(list), c.selected);
}

// Values match as whole texts: " 5" falls back to 19200 although "5" selects 57600, and "5000m" is
// a shown text, not a stored value.
INSTANTIATE_TEST_SUITE_P(
    Tables, SelectComboValueTest,
    testing::Values(SelectCase{"static is fifteen", AircraftTypeItems, "15", "Static"},
                    SelectCase{"no row stores fourteen", AircraftTypeItems, "14", "Glider"},
                    SelectCase{"empty value", BaudRateItems, "", "19200"},
                    SelectCase{"trailing blank", BaudRateItems, "2 ", "19200"},
                    SelectCase{"leading blank", BaudRateItems, " 5", "19200"},
                    SelectCase{"compared as text not number", BaudRateItems, "02", "19200"},
                    SelectCase{"highest baud rate", BaudRateItems, "5", "57600"},
                    SelectCase{"automatic area", AreaItems, "100", "Automatic (recommended)"},
                    SelectCase{"area zero", AreaItems, "0",
                               "Rest of the world (868.0 - 868.6 MHz)"},
                    SelectCase{"case matters", MessagesItems, "None", "Navigation and Flarm"},
                    SelectCase{"value not text", InfoRangeItems, "5000m", "2000m"},
                    SelectCase{"range", InfoRangeItems, "3500", "3500m"},
                    SelectCase{"checksum suffix", AircraftTypeItems, "1*3A", "Glider"}),
    test::CaseName());

TEST(ComboTextToValue, MapsTextToStoredValueOrDefault) {
    EXPECT_EQ(ComboTextToValue(AircraftTypeItems, "Blimp, Zeppelin"), "12");
    EXPECT_EQ(ComboTextToValue(AircraftTypeItems, "Static"), "15");
    // Part of a row's text is no match, so this gives the default row's value, Glider's "1".
    EXPECT_EQ(ComboTextToValue(AircraftTypeItems, "Zeppelin"), "1");
    EXPECT_EQ(ComboTextToValue(BaudRateItems, "57600"), "5");
    EXPECT_EQ(ComboTextToValue(BaudRateItems, ""), "2");
    EXPECT_EQ(ComboTextToValue(LogIntervalItems, "4 sec "), "4");
}

// Tables the program does not have, for the tie-breaks the walks define.
constexpr std::array NoDefault{TComboMapItem{"a", "1", false}, TComboMapItem{"b", "2", false}};
constexpr std::array TwoDefaults{TComboMapItem{"a", "1", true}, TComboMapItem{"b", "2", false},
                                 TComboMapItem{"c", "3", true}};
// Rows 0 and 2 are alike, so only the selected index tells which of them won; the default sits
// between them, so a fallback would show as 1.
constexpr std::array Duplicates{TComboMapItem{"same", "7", false},
                                TComboMapItem{"other", "8", true},
                                TComboMapItem{"same", "7", false}};

// Without a default, row 0 stands in. Of two defaults the later one wins, giving index 2 and value
// "3", and of two matching rows also the later.
TEST(ChoiceTableTieBreaks, RowZeroWithoutDefaultLastDefaultAndLastMatchWin) {
    MemoryChoiceList list;
    FillComboBox(list, NoDefault);
    EXPECT_EQ(list.SelectedIndex(), 0);
    SelectComboValue(list, NoDefault, "nothing");
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(ComboTextToValue(NoDefault, "nothing"), "1");

    FillComboBox(list, TwoDefaults);
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_EQ(ComboTextToValue(TwoDefaults, "?"), "3");

    // Filling selects row 1, the default, so the index 2 below can only come from
    // SelectComboValue.
    FillComboBox(list, Duplicates);
    SelectComboValue(list, Duplicates, "7");
    EXPECT_EQ(list.SelectedIndex(), 2);
}

} // namespace
} // namespace varnix
