#pragma once

// What a write changes on the device, decided once: the wanted settings (a file's, or the
// editor's) against the values the device answered, giving the commands to send and nothing else.

#include "result.h"
#include "setting_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::device {

// A setting as the device answered its read: empty when it answered ERROR (a key it does not
// know).
struct DeviceValue {
    std::string keyword;
    std::optional<std::string> value;

    bool operator==(const DeviceValue&) const = default;
};

// A setting as a save would write it (value in Windows-1252); CFLAGS is empty when competition
// mode is off.
struct WantedValue {
    std::string keyword;
    std::optional<std::string> value;
};

// The thirteen settings of s in the setting table's order, or the values a save refuses.
Result<std::vector<WantedValue>, Errors> WantedValues(const Settings& s);

// Whether the device's value a and b mean the same for keyword: numbers as numbers, the device ID
// without regard to letter case (and to a "0x" before it), texts exactly.
bool SameValue(std::string_view keyword, std::string_view a, std::string_view b);

enum class ChangeStatus {
    Pending,   // not sent yet
    Confirmed, // the device answered the new value
    Refused,   // the device answered ERROR, or another value (answered)
    NotDone,   // not sent, or sent and never answered: see reason
};

enum class Reason {
    None,
    OutOfRange,    // refused while the device stands still (or nothing shows it moving)
    Moving,        // refused while the ground speed shows the device moving
    InFlight,      // the device's flight state: nothing is sent in flight
    AnswerDiffers, // it answered with another value than the one sent
    TooLong,       // the command would be longer than a sentence may be
    LinkLost,      // the connection ended before it was sent or confirmed
    Cancelled,
};

struct Change {
    std::string keyword;
    std::string before; // as the device answered it
    std::string after;  // as sent
    ChangeStatus status = ChangeStatus::Pending;
    Reason reason = Reason::None;
    std::string answered{}; // Refused with AnswerDiffers: the value the device answered

    bool operator==(const Change&) const = default;
};

struct Plan {
    std::vector<Change> changes;      // in the setting table's order, BAUD last
    std::vector<std::string> unknown; // keywords the device answered ERROR to: not sent
};

// The changes that make device hold wanted, and nothing more. NMEAOUT keeps the device's protocol
// version (its tens digit); CFLAGS keeps the device's other bits and sets or clears only
// competition mode. A keyword missing from device is treated as unknown.
Plan PlanChanges(const std::vector<WantedValue>& wanted, const std::vector<DeviceValue>& device);

// The device's settings as a configuration file's text, for the editor to load as it loads a
// file: each as the device answered it, except NMEAOUT without its protocol version (71: 1),
// which a write keeps anyway. A setting the device does not know is left out.
std::string EditorConfiguration(const std::vector<DeviceValue>& device);

} // namespace varnix::device
