/*
 * Turns the device's texts and error numbers into dates, addresses and enum values, keeping no
 * state between calls. ExpiryOf builds on ParseDeviceDate, and a date it cannot read becomes
 * Unknown rather than an error. The parsers return nothing for malformed input, so a caller must
 * test the result before using it.
 */
#include "info.h"

#include "setting_table.h"

#include <charconv>

namespace varnix::device {

namespace {

// Accepts a minus sign, as from_chars does, so callers must check the range themselves.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::chrono::year_month_day> ParseDeviceDate(std::string_view text) {
    // These stay empty when no layout matches, which the test below catches. Each branch checks
    // the size first, so the separators are never looked up past the end.
    std::optional<int> y, m, d;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        y = Digits(text.substr(0, 4)), m = Digits(text.substr(5, 2)), d = Digits(text.substr(8, 2));
    } else if (text.size() == 10 && text[2] == '.' && text[5] == '.') {
        d = Digits(text.substr(0, 2)), m = Digits(text.substr(3, 2)), y = Digits(text.substr(6, 4));
    } else if (text.size() == 8) {
        y = Digits(text.substr(0, 4)), m = Digits(text.substr(4, 2)), d = Digits(text.substr(6, 2));
    }
    // Month and day must be positive before the casts to unsigned below.
    if (!y || !m || !d || *m < 1 || *d < 1) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*y),
                                           std::chrono::month(static_cast<unsigned>(*m)),
                                           std::chrono::day(static_cast<unsigned>(*d))};
    // ok() knows the length of each month: 2027-02-29 is refused, 2028-02-29 passes.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

Expiry ExpiryOf(std::string_view date, std::chrono::year_month_day today, int soonDays) {
    const auto expires = ParseDeviceDate(date);
    if (!expires) {
        return Expiry::Unknown;
    }
    // sys_days counts whole days across months and years. With today 2027-01-01 and 60 days,
    // 2027-03-02 is still Soon and 2027-03-03 is Valid; the expiry day itself, with 0 left, is not
    // yet Expired.
    const auto left = std::chrono::sys_days(*expires) - std::chrono::sys_days(today);
    if (left.count() < 0) {
        return Expiry::Expired;
    }
    return left.count() <= soonDays ? Expiry::Soon : Expiry::Valid;
}

std::optional<RadioId> ParseRadioId(std::string_view value) {
    const std::size_t comma = value.find(',');
    // A comma at index 1 also proves that value[0] exists and that substr(2) is in range.
    if (comma != 1 || (value[0] != '1' && value[0] != '2')) {
        return std::nullopt;
    }
    std::string address = UpperCaseAscii(std::string(value.substr(2)));
    // Runs after the upper-casing, so 0x and 0X both go: 2,0xdd1234 leaves DD1234 for the check
    // below.
    if (address.size() > 2 && address[0] == '0' && address[1] == 'X') {
        address.erase(0, 2);
    }
    if (!IsValidDeviceId(address)) {
        return std::nullopt;
    }
    return RadioId{value[0] == '1' ? RadioId::Icao : RadioId::Flarm, address};
}

ErrorMeaning MeaningOf(int code) {
    switch (code) {
    case 0x11:
        return ErrorMeaning::FirmwareExpired;
    case 0x42:
        return ErrorMeaning::SameRadioId;
    case 0x43:
        return ErrorMeaning::WrongIcaoAddress;
    case 0x82:
        return ErrorMeaning::ObstaclesExpired;
    case 0xA1:
        return ErrorMeaning::ConfigurationFile;
    default:
        // Both ends count as Licence; 0xB0 and 0xB7 are Other.
        return code >= 0xB1 && code <= 0xB6 ? ErrorMeaning::Licence : ErrorMeaning::Other;
    }
}

} // namespace varnix::device
