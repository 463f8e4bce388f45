#include "commands.h"

#include "config_writer.h"
#include "cp1252.h"
#include "file_io.h"
#include "flarm_dataport.h"

#include <algorithm>
#include <array>

namespace varnix {

namespace {

// The lists in file order, with the keyword the writer uses and the key the reader looks for.
struct ChoiceSetting {
    std::string_view keyword;
    std::string_view key;
    const ChoiceTable& table;
    int Settings::*row;
};

// The free-text fields in file order, named as the window labels them.
struct TextSetting {
    std::string_view keyword;
    std::string_view key;
    std::string_view name;
    std::string Settings::*text;
};

const std::array<ChoiceSetting, 5> ListsBeforeId{{
    {"BAUD", keys::Baud, BaudRateItems, &Settings::baudRate},
    {"FREQ", keys::Freq, AreaItems, &Settings::area},
    {"RANGE", keys::Range, InfoRangeItems, &Settings::infoRange},
    {"NMEAOUT", keys::NmeaOut, MessagesItems, &Settings::messages},
    {"ACFT", keys::Acft, AircraftTypeItems, &Settings::aircraftType},
}};
const ChoiceSetting LogInterval{"LOGINT", keys::LogInt, LogIntervalItems, &Settings::logInterval};

constexpr std::array<TextSetting, 5> LoggerTexts{{
    {"PILOT", keys::Pilot, "Pilot Name", &Settings::logPilot},
    {"GLIDERID", keys::GliderId, "Aircraft Registration", &Settings::logAircraftId},
    {"GLIDERTYPE", keys::GliderType, "Aircraft Type (Logger Settings)", &Settings::logAircraftType},
    {"COMPCLASS", keys::CompClass, "Competition Class", &Settings::logCompetitionClass},
    {"COMPID", keys::CompId, "Competition Id", &Settings::logCompetitionId},
}};

void WriteChoice(std::string& out, const ChoiceSetting& setting, const Settings& s) {
    MemoryChoiceList list;
    FillComboBox(list, setting.table);
    list.SetSelectedIndex(s.*setting.row);
    WriteComboSetting(out, setting.keyword, list, setting.table);
}

int ReadChoice(const ChoiceSetting& setting, std::string_view value) {
    MemoryChoiceList list;
    FillComboBox(list, setting.table);
    SelectComboValue(list, setting.table, value);
    return list.SelectedIndex();
}

// The value's bytes in the file, or why the value cannot be written on its line as it is.
std::optional<CommandError> EncodeValue(std::string_view name, std::string_view keyword,
                                        std::string_view text, std::string& bytes) {
    const std::string field(name);
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return CommandError{"Cannot save: the " + field +
                            " holds a line break, which would split its line of the "
                            "configuration file."};
    }
    EncodeResult encoded = EncodeCp1252(text);
    if (encoded.failure) {
        return CommandError{"Cannot save: the " + field + " holds the character \"" +
                            encoded.failure->character +
                            "\", which a configuration file (Windows-1252) cannot hold."};
    }
    const std::size_t limit = MaxValueLength(keyword);
    if (encoded.bytes.size() > limit) {
        return CommandError{"Cannot save: the " + field + " is " +
                            std::to_string(encoded.bytes.size()) +
                            " characters long, but its line of the configuration file holds "
                            "at most " +
                            std::to_string(limit) + "."};
    }
    bytes = std::move(encoded.bytes);
    return std::nullopt;
}

std::string UpperCaseAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

} // namespace

bool IsValidDeviceId(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

FormatResult FormatConfiguration(const Settings& s) {
    FormatResult result;
    // Check every value before building anything, so that a refusal writes nothing.
    std::string id;
    if (auto error = EncodeValue("Device ID", "ID",
                                 s.deviceIdAddressMode ? s.deviceId : AutomaticDeviceId, id)) {
        result.error = std::move(error);
        return result;
    }
    std::array<std::string, LoggerTexts.size()> texts;
    for (std::size_t i = 0; i < LoggerTexts.size(); ++i) {
        const TextSetting& field = LoggerTexts[i];
        if (auto error = EncodeValue(field.name, field.keyword, s.*field.text, texts[i])) {
            result.error = std::move(error);
            return result;
        }
    }

    std::string& out = result.bytes;
    for (const ChoiceSetting& list : ListsBeforeId) {
        WriteChoice(out, list, s);
    }
    if (s.competitionMode) {
        WriteSetting(out, "CFLAGS", "0x02");
    }
    WriteSetting(out, "ID", id);
    WriteChoice(out, LogInterval, s);
    for (std::size_t i = 0; i < LoggerTexts.size(); ++i) {
        WriteSetting(out, LoggerTexts[i].keyword, texts[i]);
    }
    return result;
}

std::optional<CommandError> SaveSettings(const std::string& fileName, const Settings& s) {
    FormatResult formatted = FormatConfiguration(s);
    if (formatted.error) {
        return formatted.error;
    }
    if (std::optional<std::string> reason = ReplaceFileContent(fileName, formatted.bytes)) {
        return CommandError{"Could not save \"" + fileName + "\": " + *reason + "."};
    }
    return std::nullopt;
}

Settings SettingsFromConfiguration(std::string_view content) {
    // One walk over the file answers all thirteen queries, in file order.
    const std::array<std::string_view, 13> queries{
        keys::Baud,       keys::Freq,      keys::Range,  keys::NmeaOut, keys::Acft,
        keys::CFlags,     keys::Id,        keys::LogInt, keys::Pilot,   keys::GliderId,
        keys::GliderType, keys::CompClass, keys::CompId};
    const std::vector<std::string> values = FindValues(content, queries);
    const auto valueOf = [&](std::string_view key) -> const std::string& {
        return values[static_cast<std::size_t>(std::find(queries.begin(), queries.end(), key) -
                                               queries.begin())];
    };

    Settings s;
    for (const ChoiceSetting& list : ListsBeforeId) {
        s.*list.row = ReadChoice(list, valueOf(list.key));
    }
    s.competitionMode = FlagIsSet(valueOf(keys::CFlags), 1);
    const std::string id = UpperCaseAscii(valueOf(keys::Id));
    s.deviceIdAddressMode = id != AutomaticDeviceId && IsValidDeviceId(id);
    s.deviceId = s.deviceIdAddressMode ? id : std::string(AutomaticDeviceId);
    s.logInterval = ReadChoice(LogInterval, valueOf(LogInterval.key));
    for (const TextSetting& field : LoggerTexts) {
        s.*field.text = DecodeCp1252(valueOf(field.key));
    }
    return s;
}

std::optional<CommandError> LoadSettings(const std::string& fileName, Settings& s) {
    const ReadResult file = ReadRegularFile(fileName, MaxConfigurationFileSize);
    if (file.error) {
        return CommandError{"Could not load \"" + fileName + "\": " + *file.error + "."};
    }
    s = SettingsFromConfiguration(file.content);
    return std::nullopt;
}

} // namespace varnix
