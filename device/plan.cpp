/*
 * Compares the settings a user wants with the values a device gave, and works out the changes
 * between them. WantedValues yields one entry per table row; PlanChanges looks each one up among
 * the device's values, derives the text to send and drops it if SameValue finds no difference.
 * EditorConfiguration goes the other way, from device values to file text. Nothing here is kept
 * between calls.
 */
#include "plan.h"

#include "commands.h"
#include "config_writer.h"
#include "integer_notation.h"
#include "value_reader.h"

#include <algorithm>

namespace varnix::device {

namespace {

// Matches the exact spelling, case included; null means the table has no such keyword, so callers
// must test it.
const SettingRow* RowOfKeyword(std::string_view keyword) {
    for (const SettingRow& row : SettingTable) {
        if (row.Keyword() == keyword) {
            return &row;
        }
    }
    return nullptr;
}

std::string_view WithoutHexPrefix(std::string_view id) {
    // Asking for more than two characters leaves a bare "0x" as it is instead of making it empty.
    if (id.size() > 2 && id[0] == '0' && (id[1] == 'x' || id[1] == 'X')) {
        id.remove_prefix(2);
    }
    return id;
}

constexpr std::string_view CFlagsKeyword = RowOf(&Settings::competitionMode).Keyword();
constexpr std::string_view NmeaOutKeyword = RowOf(&Settings::messages).Keyword();
constexpr std::string_view BaudKeyword = RowOf(&Settings::baudRate).Keyword();

} // namespace

Result<std::vector<WantedValue>, Errors> WantedValues(const Settings& s) {
    auto formatted = FormatConfiguration(s);
    if (!formatted) {
        return formatted.error();
    }
    std::vector<WantedValue> wanted;
    wanted.reserve(SettingTable.size());
    for (const SettingRow& row : SettingTable) {
        // Each row starts empty, so a keyword without a line in the saved text stays empty, which
        // PlanChanges reads as off for CFLAGS and as "leave alone" for the others.
        wanted.push_back({std::string(row.Keyword()), std::nullopt});
    }
    // Read back from the save's own lines, so that a write sends what a save would write.
    std::string_view rest = formatted.value();
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(rest.size(), end + 2));
        const std::string_view keyword = LineKeyword(line);
        for (WantedValue& w : wanted) {
            if (w.keyword == keyword) {
                // The 1 skips the single separator between keyword and value.
                w.value = std::string(line.substr(LinePrefix.size() + keyword.size() + 1));
            }
        }
    }
    return wanted;
}

bool SameValue(std::string_view keyword, std::string_view a, std::string_view b) {
    const SettingRow* row = RowOfKeyword(keyword);
    // A keyword outside the table has no kind to go by, so it is compared as text.
    if (row == nullptr || row->kind == SettingKind::Text) {
        return a == b;
    }
    if (row->kind == SettingKind::DeviceId) {
        return UpperCaseAscii(std::string(WithoutHexPrefix(a))) ==
               UpperCaseAscii(std::string(WithoutHexPrefix(b)));
    }
    const auto x = ConvertInteger(a);
    const auto y = ConvertInteger(b);
    // If either side is not a number, the texts decide.
    return x && y ? *x == *y : a == b;
}

Plan PlanChanges(const std::vector<WantedValue>& wanted, const std::vector<DeviceValue>& device) {
    Plan plan;
    std::optional<Change> baud;
    for (const WantedValue& w : wanted) {
        const auto held = std::find_if(device.begin(), device.end(), [&](const DeviceValue& d) {
            return d.keyword == w.keyword;
        });
        // Absent and answered with ERROR count alike: without a value to start from, no change is
        // planned.
        if (held == device.end() || !held->value) {
            plan.unknown.push_back(w.keyword);
            continue;
        }
        const std::string& before = *held->value;
        std::string after;
        if (w.keyword == CFlagsKeyword) {
            const int flags = ConvertInteger(before).value_or(0);
            const int bit = 1 << RowOf(&Settings::competitionMode).bit;
            // Whether w.value exists decides, not its text. With a bit of 2, a device value of 5
            // becomes 7 when on, and 7 becomes 5 when off.
            after = std::to_string(w.value ? flags | bit : flags & ~bit);
        } else if (!w.value) {
            continue;
        } else if (w.keyword == NmeaOutKeyword) {
            // The device counts its protocol version in the tens; the file knows only the kind.
            const int kind = ConvertInteger(*w.value).value_or(0);
            const int version = ConvertInteger(before).value_or(0) / 10;
            // A device value of 71 and a wanted 2 give 7 * 10 + 2 = 72; a wanted value of 10 or
            // more already has its tens and goes out unchanged.
            after = std::to_string(kind < 10 ? version * 10 + kind : kind);
        } else {
            after = *w.value;
        }
        // Compared after merging, so a device at 71 with a wanted 1 gives 71 again and needs no
        // command.
        if (SameValue(w.keyword, before, after)) {
            continue;
        }
        Change change{w.keyword, before, after};
        if (w.keyword == BaudKeyword) {
            baud = std::move(change); // the port's rate changes with it: last
        } else {
            plan.changes.push_back(std::move(change));
        }
    }
    // Added after the loop, so BAUD ends the list wherever its row stands in the table.
    if (baud) {
        plan.changes.push_back(std::move(*baud));
    }
    return plan;
}

std::string EditorConfiguration(const std::vector<DeviceValue>& device) {
    std::string text;
    for (const DeviceValue& d : device) {
        if (!d.value) {
            continue;
        }
        std::string value = *d.value;
        if (d.keyword == NmeaOutKeyword) {
            // The lists know the kind only; the protocol version in the tens is the device's.
            if (const auto number = ConvertInteger(value); number && *number >= 10) {
                // Values below 10 skip this and keep the device's own spelling.
                value = std::to_string(*number % 10);
            }
        }
        text += ConfigurationLine(d.keyword, value);
    }
    return text;
}

} // namespace varnix::device
