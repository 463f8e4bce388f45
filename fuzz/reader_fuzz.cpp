// The reader over arbitrary file content, asked for every key the load command asks for.

#include "combo.h"
#include "flarm_dataport.h"
#include "reference.h"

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

struct Query {
    std::string_view key;
    const ChoiceTable* table; // null for keys that fill no list
};

const std::array<Query, 13> Queries{{
    {keys::Baud, &BaudRateItems},
    {keys::Freq, &AreaItems},
    {keys::Range, &InfoRangeItems},
    {keys::NmeaOut, &MessagesItems},
    {keys::Acft, &AircraftTypeItems},
    {keys::CFlags, nullptr},
    {keys::Id, nullptr},
    {keys::LogInt, &LogIntervalItems},
    {keys::Pilot, nullptr},
    {keys::GliderId, nullptr},
    {keys::GliderType, nullptr},
    {keys::CompClass, nullptr},
    {keys::CompId, nullptr},
}};

void CheckSelection(const ChoiceTable& table, std::string_view value) {
    MemoryChoiceList list;
    FillComboBox(list, table);
    // A row left over from an earlier selection must not survive a value that matches none.
    list.SetSelectedIndex(static_cast<int>(table.size()) - 1);
    SelectComboValue(list, table, value);
    const int row = list.SelectedIndex();
    Check(row >= 0 && static_cast<std::size_t>(row) < table.size(), "selected row out of range");
    int expected = DefaultIndex(table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Value == value) {
            expected = static_cast<int>(i);
        }
    }
    Check(row == expected, "selected row is not the last row storing the value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    // The load asks for all keys in one walk; each answer must be the one asked alone.
    std::array<std::string_view, Queries.size()> allKeys;
    for (std::size_t i = 0; i < Queries.size(); ++i) {
        allKeys[i] = Queries[i].key;
    }
    const std::vector<std::string> together = FindValues(content, allKeys);
    for (std::size_t i = 0; i < Queries.size(); ++i) {
        const Query& query = Queries[i];
        const std::string value = FindValue(content, query.key);
        Check(together[i] == value, "value differs when asked with the other keys");

        Check(value.find_first_of("\r\n") == std::string::npos, "value holds CR or LF");
        // The candidate holds at most 255 bytes: the key, then at least one separator before
        // the value starts, since the key itself holds only two of the three.
        Check(value.size() <= 255 - query.key.size() - 1, "value too long");
        Check(value == fuzz::ReferenceValue(content, query.key), "value differs from reference");

        const std::optional<std::int32_t> number = ConvertInteger(value);
        Check(number == fuzz::ReferenceInteger(value), "integer differs from reference");
        Check(FlagIsSet(value, 1) == fuzz::ReferenceFlag(value, 1), "flag differs from reference");

        if (query.table != nullptr) {
            CheckSelection(*query.table, value);
        }
    }
    return 0;
}
