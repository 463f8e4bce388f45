#pragma once

// What the device's information items and errors mean, as facts: the window and the command line
// word them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace varnix::device {

// A date as the device answers SWEXP or OBSTEXP: ISO (2027-03-01), German (01.03.2027) or
// eight digits (20270301). Empty for anything else.
std::optional<std::chrono::year_month_day> ParseDeviceDate(std::string_view text);

enum class Expiry {
    Unknown, // no date the program can read
    Valid,
    Soon,    // within soonDays of today
    Expired, // before today
};

Expiry ExpiryOf(std::string_view date, std::chrono::year_month_day today, int soonDays = 60);

// RADIOID's "1|2,hex": the address type and the address.
struct RadioId {
    enum Kind { Icao = 1, Flarm = 2 } kind = Icao;
    std::string address; // upper case
};
std::optional<RadioId> ParseRadioId(std::string_view value);

// The errors of $PFLAE that the documents name; Other for the rest.
enum class ErrorMeaning {
    Other,
    FirmwareExpired,   // 0x11
    SameRadioId,       // 0x42: another aircraft uses the same radio ID; alarms suppressed
    WrongIcaoAddress,  // 0x43
    ObstaclesExpired,  // 0x82
    ConfigurationFile, // 0xA1: an error while reading flarmcfg.txt
    Licence,           // 0xB1 to 0xB6
};
ErrorMeaning MeaningOf(int code);

} // namespace varnix::device
