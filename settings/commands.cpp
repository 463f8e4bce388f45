/*
 * Turns settings into the bytes of the configuration file and back. Both directions walk
 * SettingTable and choose by the row's kind, so a setting is written and read by matching cases.
 * Lines kept from the loaded file travel beside the settings and are written after them. Saving
 * formats everything in memory first and replaces the file only when nothing was refused. Loading
 * converts UTF-16 if needed, scans the text, builds the settings and then derives findings and
 * device checks from them.
 */
#include "commands.h"

#include "config_writer.h"
#include "configuration_scan.h"
#include "cp1252.h"
#include "file_io.h"
#include "integer_notation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

namespace varnix {

namespace {

// Only for rows of kind List, whose table pointer is dereferenced. The settings hold a row index,
// and one that names no row writes the default row's value.
void WriteChoice(std::string& out, const SettingRow& setting, const Settings& s) {
    WriteSetting(out, setting.Keyword(), ComboIndexValue(*setting.table, s.*setting.row));
}

int ReadChoice(const SettingRow& setting, std::string_view value) {
    return ComboValueIndex(*setting.table, value);
}

// The text that a row of free text or the device ID writes, before encoding.
std::string_view TextToWrite(const SettingRow& setting, const Settings& s) {
    // While the flag is off the stored text is ignored, even if it still holds an address.
    if (setting.kind == SettingKind::DeviceId && !(s.*setting.flag)) {
        return AutomaticDeviceId;
    }
    return s.*setting.text;
}

// The value's bytes in the file, or why the value cannot be written on its line as it is.
Result<std::string> EncodeValue(const SettingRow& setting, std::string_view text) {
    // A line break inside a value would end its line early and leave the rest as a line of its
    // own.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return Error{.kind = ErrorKind::LineBreak, .setting = &setting};
    }
    Result<std::string> encoded = EncodeCp1252(text);
    if (!encoded) {
        // EncodeCp1252 sees only the text, so the setting is added to its error here.
        Error error = encoded.error();
        error.setting = &setting;
        return error;
    }
    // The limit counts encoded bytes, so it is tested after encoding: "é" takes one byte in CP1252
    // but two in UTF-8. A value of exactly the limit passes.
    const std::size_t limit = MaxValueLength(setting.Keyword());
    if (encoded.value().size() > limit) {
        return Error{.kind = ErrorKind::TooLong,
                     .setting = &setting,
                     .length = encoded.value().size(),
                     .limit = limit};
    }
    return encoded;
}

// A flag's value with its bit cleared, in the notation of its set value: "0x02" gives "0x00".
std::string ClearedValue(std::string_view setValue) {
    std::string cleared(setValue);
    // The prefix is skipped and every character after it becomes a zero, which keeps the width.
    // Without a prefix, "1" gives "0".
    const std::size_t digits = cleared.starts_with("0x") ? 2 : 0;
    std::fill(cleared.begin() + static_cast<std::ptrdiff_t>(digits), cleared.end(), '0');
    return cleared;
}

} // namespace

// Returns the whole file content or the list of refusals, ordered by table row, then kept line,
// then size. Encoded texts wait in texts under their row's index until the second pass writes
// them.
Result<std::string, Errors> FormatConfiguration(const Settings& s, const KeptLines& kept,
                                                FlagsOff flagsOff) {
    // Check every value, so that a refusal names every value that needs changing.
    std::array<std::string, SettingTable.size()> texts;
    Errors refused;
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        const SettingRow& setting = SettingTable[i];
        if (setting.kind == SettingKind::DeviceId || setting.kind == SettingKind::Text) {
            Result<std::string> encoded = EncodeValue(setting, TextToWrite(setting, s));
            if (encoded) {
                texts[i] = std::move(encoded.value());
            } else {
                refused.push_back(encoded.error());
            }
        }
    }

    // A refused value stands empty here, so that a refusal names the file's size as well.
    std::string out;
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        const SettingRow& setting = SettingTable[i];
        switch (setting.kind) {
        case SettingKind::List:
            WriteChoice(out, setting, s);
            break;
        case SettingKind::Flag:
            if (s.*setting.flag) {
                // With flagsOff other than Written, a flag that is off gets no line at all.
                WriteSetting(out, setting.Keyword(), setting.setValue);
            } else if (flagsOff == FlagsOff::Written) {
                WriteSetting(out, setting.Keyword(), ClearedValue(setting.setValue));
            }
            break;
        case SettingKind::DeviceId:
        case SettingKind::Text:
            WriteSetting(out, setting.Keyword(), texts[i]);
            break;
        }
    }
    // Lines not in UTF-8 go out unchanged as one block. Those in UTF-8 came from a UTF-16 file and
    // are encoded one by one, so such a file is saved in CP1252.
    if (!kept.inUtf8) {
        out += kept.lines.text();
    } else {
        for (const std::string_view line : kept.lines) {
            if (Result<std::string> encoded = EncodeCp1252(line)) {
                out += encoded.value();
            } else {
                Error error = encoded.error();
                error.keptLine = line;
                refused.push_back(std::move(error));
            }
            out += "\r\n";
        }
    }
    // A file that a load refuses could never be loaded back.
    if (const std::size_t size = KeptLinesSize(kept); size > MaxKeptLinesSize) {
        refused.push_back(
            Error{.kind = ErrorKind::TooLarge, .length = size, .limit = MaxKeptLinesSize});
    }
    // One refusal is enough to discard all of out, including lines written with an empty or
    // missing value.
    if (!refused.empty()) {
        return refused;
    }
    return out;
}

Result<std::string, Errors> SaveSettings(const std::string& fileName, const Settings& s,
                                         const KeptLines& kept, FlagsOff flagsOff) {
    Result<std::string, Errors> formatted = FormatConfiguration(s, kept, flagsOff);
    if (!formatted) {
        Errors errors = formatted.error();
        for (Error& error : errors) {
            // FormatConfiguration does not know the file's name, so it is filled in here for the
            // one kind of error that concerns the file as a whole.
            if (error.kind == ErrorKind::TooLarge) {
                error.file = fileName;
            }
        }
        return errors;
    }
    Result<> replaced = ReplaceFileContent(fileName, formatted.value());
    if (!replaced) {
        return Errors{replaced.error()};
    }
    // The caller gets the bytes just written, the form that ChangedSince compares with. Without
    // the move, value() would be copied.
    return std::move(formatted.value());
}

namespace {

// The settings for the last candidates of the table's keys, texts read in encoding.
Settings SettingsFromScan(const ConfigurationScan& scan, TextEncoding encoding) {
    Settings s;
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        const SettingRow& setting = SettingTable[i];
        // scan.last runs parallel to SettingTable. A missing key is read as an empty value, which
        // for a list matches no row and gives the default.
        const std::string_view value =
            scan.last[i] ? scan.last[i]->fields.value : std::string_view();
        switch (setting.kind) {
        case SettingKind::List:
            s.*setting.row = ReadChoice(setting, value);
            break;
        case SettingKind::Flag:
            s.*setting.flag = FlagIsSet(value, setting.bit);
            break;
        case SettingKind::DeviceId: {
            // Upper-casing comes before both tests, so letter case in the file makes no
            // difference. Anything but a valid address becomes AutomaticDeviceId with the flag
            // off, which keeps flag and text in agreement.
            const std::string id = UpperCaseAscii(std::string(value));
            const bool address = id != AutomaticDeviceId && IsValidDeviceId(id);
            s.*setting.flag = address;
            s.*setting.text = address ? id : std::string(AutomaticDeviceId);
            break;
        }
        case SettingKind::Text:
            s.*setting.text = DecodeText(value, encoding);
            break;
        }
    }
    return s;
}

} // namespace

Loaded ReadConfiguration(std::string_view content) {
    const std::optional<std::string> utf16 = Utf16Text(content);
    // This views the converted string, so utf16 has to stay alive while text is in use.
    const std::string_view text = utf16 ? std::string_view(*utf16) : content;
    const TextEncoding encoding = utf16 ? TextEncoding::Utf16 : EncodingOf(content);
    ConfigurationScan scan = ScanConfiguration(text);
    Loaded loaded{.settings = SettingsFromScan(scan, encoding),
                  .findings = {},
                  .keptLines = {.lines = {}, .inUtf8 = utf16.has_value()}};
    // The findings need the whole scan, so they are taken before its kept lines are moved out. The
    // device check follows because it reads those lines from loaded.
    loaded.findings = FindingsOf(scan, loaded.settings, encoding);
    loaded.keptLines.lines = std::move(scan.kept);
    loaded.deviceCheck = CheckDeviceRules(loaded.settings, loaded.keptLines, false);
    return loaded;
}

Result<Loaded> LoadSettings(const std::string& fileName) {
    Result<std::string> file = ReadRegularFile(fileName, MaxReadFileSize);
    if (!file) {
        return file.error();
    }
    Loaded loaded = ReadConfiguration(file.value());
    // The limit is the one FormatConfiguration applies, so kept lines that could not be saved
    // again are refused at load.
    if (const std::size_t size = KeptLinesSize(loaded.keptLines); size > MaxKeptLinesSize) {
        return Error{.kind = ErrorKind::TooLarge,
                     .file = fileName,
                     .length = size,
                     .limit = MaxKeptLinesSize};
    }
    // Moved last, because ReadConfiguration and the size check come first and a refusal needs no
    // content.
    loaded.content = std::move(file.value());
    return loaded;
}

std::optional<FileIdentity> IdentifyFile(const std::string& fileName) {
    struct stat figures {};
    // stat follows symbolic links, so two names for one file give the same device and inode pair.
    // Any failure gives nullopt, not just a missing file.
    if (::stat(fileName.c_str(), &figures) != 0) {
        return std::nullopt;
    }
    return FileIdentity{.device = figures.st_dev, .inode = figures.st_ino};
}

bool ChangedSince(const std::string& fileName, std::string_view bytes) {
    const Result<std::string> now = ReadRegularFile(fileName, MaxReadFileSize);
    if (!now) {
        // A file that no longer exists counts as unchanged, while any other failure to read it
        // counts as changed.
        return !(now.error().kind == ErrorKind::System && now.error().errnum == ENOENT);
    }
    // Content is compared, not time stamps, so a rewrite with the same bytes is no change.
    return now.value() != bytes;
}

} // namespace varnix
