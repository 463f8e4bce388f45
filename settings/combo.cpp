/*
 * Holds the fixed tables of drop-down choices and converts between a row's index, its stored value
 * and its shown text. A stored value becomes a row index through ComboValueIndex and goes back
 * through ComboIndexValue. Whatever matches no row falls to the default row that DefaultIndex
 * finds, so the lookups have no error result. FillComboBox appends the rows in table order, which
 * is why one index serves both the list and its table. The tables are constant, and the only
 * changing state is the list itself.
 */
#include "combo.h"

#include <array>
#include <cstddef>

// lupdate finds each shown text by Qt's mark, and the window translates it in the mark's context
// (choiceText). This library has no Qt, so here the mark leaves the text as it is.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace varnix {

namespace {

// The stored value is the shown number without its m. No row stores 4500, so a file holding "4500"
// selects the default row 0, and saving that row writes "2000".
constexpr std::array InfoRangeRows{
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "2000m"), "2000", true},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "2500m"), "2500", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "3000m"), "3000", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "3500m"), "3500", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "4000m"), "4000", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "5000m"), "5000", false},
};

// The file holds a code, not the rate: 19200 is stored as "2". A stored "9600" therefore matches
// no Value and selects the default row.
constexpr std::array BaudRateRows{
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "4800"), "0", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "9600"), "1", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "19200"), "2", true},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "28800"), "3", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "38400"), "4", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "57600"), "5", false},
};

constexpr std::array MessagesRows{
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "none"), "0", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Navigation and Flarm"), "1", true},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Navigation only"), "2", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Flarm only"), "3", false},
};

// Row index and stored value differ here: row 0 stores "100" and row 1 stores "0". An index has to
// go through the lookups before it is written.
constexpr std::array AreaRows{
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Automatic (recommended)"), "100", true},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Rest of the world (868.0 - 868.6 MHz)"),
                  "0", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "North America (915.0 MHz)"), "1",
                  false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "New Zealand (869.25 MHz)"), "2", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Australia (921.0 MHz)"), "3", false},
};

// No row stores 14: the device has no aircraft type of that number.
constexpr std::array AircraftTypeRows{
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Unknown"), "0", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Glider"), "1", true},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Tow/Tug plane"), "2", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Helicopter"), "3", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Parachute"), "4", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Drop plane"), "5", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Fixed hang-glider"), "6", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Soft para-glider"), "7", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Powered aircraft"), "8", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Jet aircraft"), "9", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "UFO"), "10", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Balloon"), "11", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Blimp, Zeppelin"), "12", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "UAV, remote"), "13", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Static"), "15", false},
};

constexpr std::array LogIntervalRows{
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "1 sec"), "1", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "2 sec"), "2", false},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "4 sec"), "4", true},
    TComboMapItem{QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "8 sec"), "8", false},
};

} // namespace

// The extern declarations in combo.h give these const objects external linkage. Each is a span
// that owns nothing and views an array above, which lives as long as the program.
const ChoiceTable InfoRangeItems{InfoRangeRows};
const ChoiceTable BaudRateItems{BaudRateRows};
const ChoiceTable MessagesItems{MessagesRows};
const ChoiceTable AreaItems{AreaRows};
const ChoiceTable AircraftTypeItems{AircraftTypeRows};
const ChoiceTable LogIntervalItems{LogIntervalRows};

void MemoryChoiceList::Clear() {
    rows_.clear();
    // The selection goes with the rows, or the old index could name a row of the next filling.
    selected_ = -1;
}

void MemoryChoiceList::Append(std::string_view text) {
    rows_.emplace_back(text);
}

void MemoryChoiceList::SetSelectedIndex(int index) {
    // Rows have to be appended before one is selected: an index that names no row yet clears the
    // selection, so selected_ is either -1 or a valid index.
    selected_ = index >= 0 && index < Count() ? index : -1;
}

std::string MemoryChoiceList::Text(int index) const {
    return index >= 0 && index < Count() ? rows_[static_cast<std::size_t>(index)] : std::string();
}

int MemoryChoiceList::Count() const {
    return static_cast<int>(rows_.size());
}

int DefaultIndex(ChoiceTable table) {
    int index = 0;
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].IsDefault) {
            index = static_cast<int>(row);
        }
    }
    // An empty table gives 0 as well, which names no row there, so callers that index the table
    // test for an empty one first.
    return index;
}

void FillComboBox(ChoiceList& list, ChoiceTable table) {
    list.Clear();
    for (const TComboMapItem& item : table) {
        list.Append(item.Text);
    }
    // The selection comes after the rows because MemoryChoiceList refuses an index it has no row
    // for. With an empty table that leaves it at -1.
    list.SetSelectedIndex(DefaultIndex(table));
}

std::string_view ComboIndexValue(ChoiceTable table, int index) {
    if (table.empty()) {
        return {};
    }
    // With LogIntervalItems, index 3 gives "8", while -1 and 4 both give "4" from the default row
    // 2.
    const bool names = index >= 0 && static_cast<std::size_t>(index) < table.size();
    return table[static_cast<std::size_t>(names ? index : DefaultIndex(table))].Value;
}

int ComboValueIndex(ChoiceTable table, std::string_view value) {
    // Values are compared as characters, not as numbers: with LogIntervalItems "8" gives 3, while
    // "08", "3" and an empty value all give the default row 2.
    int found = -1;
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].Value == value) {
            found = static_cast<int>(row);
        }
    }
    return found >= 0 ? found : DefaultIndex(table);
}

void SelectComboValue(ChoiceList& list, ChoiceTable table, std::string_view value) {
    list.SetSelectedIndex(ComboValueIndex(table, value));
}

// The text is compared with the table's own untranslated text, so a translation that differs from
// it gives the default row's Value.
std::string ComboTextToValue(ChoiceTable table, std::string_view text) {
    int found = -1;
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].Text == text) {
            found = static_cast<int>(row);
        }
    }
    // An empty table has no default row to fall back on, and reading its row 0 would be out of
    // bounds.
    if (table.empty()) {
        return {};
    }
    const int row = found >= 0 ? found : DefaultIndex(table);
    return std::string(table[static_cast<std::size_t>(row)].Value);
}

} // namespace varnix
