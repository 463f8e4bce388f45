// Load, save, load again, over arbitrary file content and without the file layer: the save is
// refused exactly when a loaded text is too long for its line, and otherwise the second load
// gives back the settings of the first and finds nothing that the window cannot show.

#include "combo.h"
#include "commands.h"
#include "cp1252.h"
#include "reference.h"
#include "value_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace varnix;
using varnix::fuzz::Check;

bool RowIn(int row, const ChoiceTable& table) {
    return row >= 0 && static_cast<std::size_t>(row) < table.size();
}

void CheckLoaded(const Settings& s, bool utf8) {
    for (const SettingRow& row : SettingTable) {
        switch (row.kind) {
        case SettingKind::List:
            Check(RowIn(s.*row.row, *row.table), "a list row out of range");
            break;
        case SettingKind::Flag:
            break;
        case SettingKind::DeviceId:
            if (s.*row.flag) {
                Check(IsValidDeviceId(s.*row.text) && s.*row.text != AutomaticDeviceId,
                      "address mode with an ID that is no aircraft address");
            } else {
                Check(s.*row.text == AutomaticDeviceId, "automatic mode shows another ID");
            }
            break;
        case SettingKind::Text:
            // A UTF-8 file may hold what Windows-1252 cannot, which a save then refuses.
            Check(utf8 || EncodeCp1252(s.*row.text).ok(), "a loaded text cannot be encoded back");
            break;
        }
    }
}

// One line for every setting of s but a clear flag.
int ExpectedLines(const Settings& s) {
    int lines = 0;
    for (const SettingRow& row : SettingTable) {
        if (row.kind != SettingKind::Flag || s.*row.flag) {
            ++lines;
        }
    }
    return lines;
}

// Every line "$PFLAC,S," ... CR LF within the line limit, one for every setting but a clear flag.
void CheckFormatted(std::string_view bytes, const Settings& s) {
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
    Check(lines == ExpectedLines(s), "output is not one line for every setting but a clear flag");
}

// Kept lines follow the settings' lines as they are and come back from a load the same; they
// hide no setting, so the settings read are those of the file without them.
void CheckKeptLines(const std::string& saved, const Settings& s, const KeptLines& kept) {
    const Result<std::string, Errors> withKept = FormatConfiguration(s, kept);
    if (!withKept) {
        for (const Error& error : withKept.error()) {
            Check((error.kind == ErrorKind::TooLarge && error.length > MaxConfigurationFileSize) ||
                      (kept.inUtf8 && error.kind == ErrorKind::Unencodable &&
                       error.setting == nullptr && !error.keptLine.empty()),
                  "kept lines refused for another reason than the file's size or, from UTF-16, "
                  "a line that Windows-1252 cannot hold");
        }
        return;
    }
    Check(withKept.value().starts_with(saved), "kept lines change the settings' lines");
    // Written as they were, or from UTF-16 in Windows-1252.
    std::vector<std::string> written(kept.lines.begin(), kept.lines.end());
    if (kept.inUtf8) {
        for (std::string& line : written) {
            line = EncodeCp1252(line).value();
        }
    }
    const Loaded again = ReadConfiguration(withKept.value());
    Check(std::vector<std::string>(again.keptLines.lines.begin(), again.keptLines.lines.end()) ==
              written,
          "kept lines do not come back");
    if (EncodingOf(withKept.value()) == EncodingOf(saved)) {
        Check(again.settings == ReadConfiguration(saved).settings,
              "kept lines change the settings read");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const Loaded loaded = ReadConfiguration(content);
    const Settings& first = loaded.settings;
    // A UTF-16 file is read as its text, which may hold what Windows-1252 cannot, as UTF-8 may.
    const std::optional<std::string> utf16 = Utf16Text(content);
    const std::string text = utf16.value_or(std::string(content));
    const bool utf8 = utf16 || EncodingOf(content) == TextEncoding::Utf8;
    CheckLoaded(first, utf8);

    // "$PFLAC,S,", the keyword, "," and CR LF leave the rest of the 255 bytes to the value.
    std::vector<const SettingRow*> tooLong;
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Text) {
            const std::size_t room = 255 - 9 - row.Keyword().size() - 1 - 2;
            if (FindValue(text, row.key).size() > room) {
                tooLong.push_back(&row);
            }
        }
    }

    const Result<std::string, Errors> saved = FormatConfiguration(first);
    if (!saved) {
        for (const Error& error : saved.error()) {
            Check(error.setting != nullptr && error.setting->kind == SettingKind::Text,
                  "a refusal that names no free-text row");
            Check(error.kind == ErrorKind::TooLong ||
                      (utf8 && error.kind == ErrorKind::Unencodable),
                  "a refusal other than a text too long or, from UTF-8, not in Windows-1252");
        }
        if (!utf8) {
            // Every text too long for its line, each named once, in the table's order.
            Check(saved.error().size() == tooLong.size(),
                  "refusals differ from the texts too long");
            for (std::size_t k = 0; k < tooLong.size(); ++k) {
                Check(saved.error()[k].setting == tooLong[k], "a refusal names another row");
            }
        }
        return 0;
    }
    Check(utf8 || tooLong.empty(), "save accepted a text longer than its line allows");
    CheckFormatted(saved.value(), first);
    CheckKeptLines(saved.value(), first, loaded.keptLines);
    if (EncodingOf(saved.value()) == TextEncoding::Windows1252) {
        Check(ReadConfiguration(saved.value()).settings == first,
              "second load differs from the first");
        Check(ReadConfiguration(saved.value()).findings.empty(), "a saved file yields findings");
        return 0;
    }
    // Windows-1252 bytes that also read as UTF-8 (such as "Ã¼", written as C3 BC) come back as
    // that UTF-8: the price of reading UTF-8 files as their writers meant them.
    Settings reread = first;
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Text) {
            reread.*row.text = EncodeCp1252(first.*row.text).value();
        }
    }
    Check(ReadConfiguration(saved.value()).settings == reread,
          "second load differs from the first read as UTF-8");
    return 0;
}
