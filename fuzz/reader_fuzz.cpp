// The reader over arbitrary file content, asked for every key of the setting table.

#include "combo.h"
#include "flarm_dataport.h"
#include "reference.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace varnix;
using varnix::fuzz::Check;

void CheckSelection(const ChoiceTable& table, std::string_view value) {
    MemoryChoiceList list;
    FillComboBox(list, table);
    // A row left over from an earlier selection must not survive a value that matches none.
    list.SetSelectedIndex(static_cast<int>(table.size()) - 1);
    SelectComboValue(list, table, value);
    const int row = list.SelectedIndex();
    Check(row >= 0 && static_cast<std::size_t>(row) < table.size(), "selected row out of range");
    // Searched from the end: the last row storing the value, else the last default row, else 0.
    const auto lastWhere = [&](auto holds) {
        const auto found = std::find_if(table.rbegin(), table.rend(), holds);
        return found == table.rend() ? -1 : static_cast<int>(table.rend() - found) - 1;
    };
    const int match = lastWhere([&](const TComboMapItem& item) { return item.Value == value; });
    const int marked = lastWhere([](const TComboMapItem& item) { return item.IsDefault; });
    const int expected = match >= 0 ? match : std::max(marked, 0);
    Check(row == expected, "selected row is not the last row storing the value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    // The load asks for all keys in one walk; each answer must be the one asked alone.
    std::array<std::string_view, SettingTable.size()> allKeys;
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        allKeys[i] = SettingTable[i].key;
    }
    const std::vector<std::string> together = FindValues(content, allKeys);
    // The load's scan keeps, for each key, the candidate that gives the value.
    const ConfigurationScan scan = ScanConfiguration(content, allKeys);
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        const SettingRow& query = SettingTable[i];
        const std::string value = FindValue(content, query.key);
        Check(together[i] == value, "value differs when asked with the other keys");
        Check((scan.last[i] ? ExtractValueField(scan.last[i]->text) : std::string()) == value,
              "the scan keeps another candidate");

        Check(value.find_first_of("\r\n") == std::string::npos, "value holds CR or LF");
        // The candidate holds at most 255 bytes: the key, then at least one separator before
        // the value starts, since the key itself holds only two of the three.
        Check(value.size() <= 255 - query.key.size() - 1, "value too long");
        Check(value == fuzz::ReferenceValue(content, query.key), "value differs from reference");

        const std::optional<std::int32_t> number = ConvertInteger(value);
        Check(number == fuzz::ReferenceInteger(value), "integer differs from reference");
        Check(FlagIsSet(value, 1) == fuzz::ReferenceFlag(value, 1), "flag differs from reference");

        if (query.kind == SettingKind::List) {
            CheckSelection(*query.table, value);
        }
    }
    return 0;
}
