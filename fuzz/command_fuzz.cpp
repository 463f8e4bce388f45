// Load, save, load again, over arbitrary file content and without the file layer: the save is
// refused exactly when a loaded text is too long for its line, and otherwise the second load
// gives back the settings of the first and finds nothing that the window cannot show.

#include "combo.h"
#include "commands.h"
#include "cp1252.h"
#include "flarm_dataport.h"
#include "reference.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace varnix;
using varnix::fuzz::Check;

bool RowIn(int row, const ChoiceTable& table) {
    return row >= 0 && static_cast<std::size_t>(row) < table.size();
}

void CheckLoaded(const Settings& s) {
    Check(RowIn(s.baudRate, BaudRateItems) && RowIn(s.area, AreaItems) &&
              RowIn(s.infoRange, InfoRangeItems) && RowIn(s.messages, MessagesItems) &&
              RowIn(s.aircraftType, AircraftTypeItems) && RowIn(s.logInterval, LogIntervalItems),
          "a list row out of range");
    if (s.deviceIdAddressMode) {
        Check(IsValidDeviceId(s.deviceId) && s.deviceId != AutomaticDeviceId,
              "address mode with an ID that is no aircraft address");
    } else {
        Check(s.deviceId == AutomaticDeviceId, "automatic mode shows another ID");
    }
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Text) {
            Check(EncodeCp1252(s.*row.text).ok(), "a loaded text cannot be encoded back");
        }
    }
}

// Every line "$PFLAC,S," ... CR LF within the line limit, twelve or thirteen of them.
void CheckFormatted(std::string_view bytes) {
    int lines = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        Check(end != std::string_view::npos, "output does not end with CR LF");
        Check(end + 2 <= 255, "output line too long");
        Check(bytes.substr(0, end).starts_with("$PFLAC,S,"), "output line without its prefix");
        Check(bytes.substr(0, end).find_first_of("\r\n") == std::string_view::npos,
              "line break inside an output line");
        bytes.remove_prefix(end + 2);
        ++lines;
    }
    Check(lines == 12 || lines == 13, "output is not twelve or thirteen lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const Settings first = SettingsFromConfiguration(content);
    CheckLoaded(first);
    const Loaded loaded = ReadConfiguration(content);
    Check(loaded.settings == first, "the load with findings reads other settings");

    // "$PFLAC,S,", the keyword, "," and CR LF leave the rest of the 255 bytes to the value.
    bool tooLong = false;
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Text) {
            const std::size_t room = 255 - 9 - row.Keyword().size() - 1 - 2;
            tooLong = tooLong || FindValue(content, row.key).size() > room;
        }
    }

    const Result<std::string> saved = FormatConfiguration(first);
    if (!saved) {
        Check(tooLong, "save refused settings that fit");
        Check(saved.error().kind == ErrorKind::TooLong && saved.error().setting != nullptr &&
                  saved.error().setting->kind == SettingKind::Text,
              "a refusal other than a text too long for its line");
        return 0;
    }
    Check(!tooLong, "save accepted a text longer than its line allows");
    CheckFormatted(saved.value());
    Check(SettingsFromConfiguration(saved.value()) == first, "second load differs from the first");
    Check(ReadConfiguration(saved.value()).findings.empty(), "a saved file yields findings");
    return 0;
}
