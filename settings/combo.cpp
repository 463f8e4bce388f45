#include "combo.h"

#include <array>
#include <cstddef>

namespace varnix {

namespace {

constexpr std::array InfoRangeRows{
    TComboMapItem{"2000m", "2000", true},  TComboMapItem{"2500m", "2500", false},
    TComboMapItem{"3000m", "3000", false}, TComboMapItem{"3500m", "3500", false},
    TComboMapItem{"4000m", "4000", false}, TComboMapItem{"5000m", "5000", false},
};

constexpr std::array BaudRateRows{
    TComboMapItem{"4800", "0", false},  TComboMapItem{"9600", "1", false},
    TComboMapItem{"19200", "2", true},  TComboMapItem{"28800", "3", false},
    TComboMapItem{"38400", "4", false}, TComboMapItem{"57600", "5", false},
};

constexpr std::array MessagesRows{
    TComboMapItem{"none", "0", false},
    TComboMapItem{"Navigation and Flarm", "1", true},
    TComboMapItem{"Navigation only", "2", false},
    TComboMapItem{"Flarm only", "3", false},
};

constexpr std::array AreaRows{
    TComboMapItem{"Automatic (recommended)", "100", true},
    TComboMapItem{"Rest of the world (868.0 - 868.6 MHz)", "0", false},
    TComboMapItem{"North America (915.0 MHz)", "1", false},
    TComboMapItem{"New Zealand (869.25 MHz)", "2", false},
    TComboMapItem{"Australia (921.0 MHz)", "3", false},
};

// No row stores 14: the device has no aircraft type of that number.
constexpr std::array AircraftTypeRows{
    TComboMapItem{"Unknown", "0", false},
    TComboMapItem{"Glider", "1", true},
    TComboMapItem{"Tow/Tug plane", "2", false},
    TComboMapItem{"Helicopter", "3", false},
    TComboMapItem{"Parachute", "4", false},
    TComboMapItem{"Drop plane", "5", false},
    TComboMapItem{"Fixed hang-glider", "6", false},
    TComboMapItem{"Soft para-glider", "7", false},
    TComboMapItem{"Powered aircraft", "8", false},
    TComboMapItem{"Jet aircraft", "9", false},
    TComboMapItem{"UFO", "10", false},
    TComboMapItem{"Balloon", "11", false},
    TComboMapItem{"Blimp, Zeppelin", "12", false},
    TComboMapItem{"UAV, remote", "13", false},
    TComboMapItem{"Static", "15", false},
};

constexpr std::array LogIntervalRows{
    TComboMapItem{"1 sec", "1", false},
    TComboMapItem{"2 sec", "2", false},
    TComboMapItem{"4 sec", "4", true},
    TComboMapItem{"8 sec", "8", false},
};

} // namespace

const ChoiceTable InfoRangeItems{InfoRangeRows};
const ChoiceTable BaudRateItems{BaudRateRows};
const ChoiceTable MessagesItems{MessagesRows};
const ChoiceTable AreaItems{AreaRows};
const ChoiceTable AircraftTypeItems{AircraftTypeRows};
const ChoiceTable LogIntervalItems{LogIntervalRows};

void MemoryChoiceList::Clear() {
    rows_.clear();
    selected_ = -1;
}

void MemoryChoiceList::Append(std::string_view text) {
    rows_.emplace_back(text);
}

void MemoryChoiceList::SetSelectedIndex(int index) {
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
    return index;
}

void FillComboBox(ChoiceList& list, ChoiceTable table) {
    list.Clear();
    for (const TComboMapItem& item : table) {
        list.Append(item.Text);
    }
    list.SetSelectedIndex(DefaultIndex(table));
}

void SelectComboValue(ChoiceList& list, ChoiceTable table, std::string_view value) {
    int found = -1;
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].Value == value) {
            found = static_cast<int>(row);
        }
    }
    list.SetSelectedIndex(found >= 0 ? found : DefaultIndex(table));
}

std::string ComboTextToValue(ChoiceTable table, std::string_view text) {
    int found = -1;
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].Text == text) {
            found = static_cast<int>(row);
        }
    }
    if (table.empty()) {
        return {};
    }
    const int row = found >= 0 ? found : DefaultIndex(table);
    return std::string(table[static_cast<std::size_t>(row)].Value);
}

} // namespace varnix
