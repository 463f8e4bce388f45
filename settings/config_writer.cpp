/*
 * Builds the settings' lines of the configuration file and appends them to the caller's string,
 * checking each length before the first byte is added.
 */
#include "config_writer.h"

#include "setting_table.h"

namespace varnix {

namespace {
constexpr std::string_view LineEnd = "\r\n";
} // namespace

std::size_t MaxValueLength(std::string_view key) {
    // The 1 is the comma after the key. A three-letter key has a frame of 9 + 3 + 1 + 2 = 15
    // bytes, which leaves 240 for its value.
    const std::size_t frame = LinePrefix.size() + key.size() + 1 + LineEnd.size();
    return frame < MaxLineLength ? MaxLineLength - frame : 0;
}

std::string ConfigurationLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(LinePrefix.size() + key.size() + 1 + value.size() + LineEnd.size());
    line.append(LinePrefix).append(key).append(",").append(value).append(LineEnd);
    return line;
}

bool WriteSetting(std::string& stream, std::string_view key, std::string_view value) {
    if (value.size() > MaxValueLength(key)) {
        return false;
    }
    stream += ConfigurationLine(key, value);
    return true;
}

bool WriteComboSetting(std::string& stream, std::string_view key, const ChoiceList& list,
                       ChoiceTable table) {
    return WriteSetting(stream, key, ComboTextToValue(table, list.Text(list.SelectedIndex())));
}

} // namespace varnix
