/*
 * Sorts a sentence by its first field and turns it into one Answer. PFLAC is handled first and
 * apart, because its refusals are recognised before the checksum is looked at; the other kinds
 * need a valid checksum and at least two fields. A known sentence with too few or unreadable
 * fields ends as Ignored, like an unknown one.
 */
#include "answers.h"

#include "setting_table.h"

#include <charconv>

namespace varnix::device {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return UpperCaseAscii(std::string(a)) == UpperCaseAscii(std::string(b));
}

// The whole text must be a number that fits an int: empty text, 12x and an overflow give nothing.
// In base 16, A1 gives 161, but 0xA1 is refused because from_chars takes no prefix.
std::optional<int> Integer(std::string_view text, int base) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

Answer ClassifyPflac(const Sentence& sentence, const std::vector<std::string_view>& f) {
    // $PFLAC,ERROR and $PFLAC,A,ERROR: the forms of FLARM's documents.
    if ((f.size() == 2 && SameLetters(f[1], "ERROR")) ||
        (f.size() == 3 && SameLetters(f[1], "A") && SameLetters(f[2], "ERROR"))) {
        return ConfigError{};
    }
    if (sentence.checksum != ChecksumState::Valid || f.size() < 4 || !SameLetters(f[1], "A")) {
        return Ignored{};
    }
    // The value is all that follows the key: a logger text may hold commas.
    const auto valueStart = static_cast<std::size_t>(f[3].data() - sentence.body.data());
    // The offset is a difference of pointers, so f must hold views into sentence.body. For the
    // body PFLAC,A,PILOT,Muster, Anna it is 14, and the value is "Muster, Anna".
    return ConfigValue{UpperCaseAscii(std::string(f[2])), sentence.body.substr(valueStart)};
}

} // namespace

Answer Classify(const Sentence& sentence) {
    // f[0] is read without a size check, so this relies on Fields giving at least one field.
    const std::vector<std::string_view> f = sentence.Fields();
    if (SameLetters(f[0], "PFLAC")) {
        return ClassifyPflac(sentence, f);
    }
    if (sentence.checksum != ChecksumState::Valid || f.size() < 2) {
        return Ignored{};
    }
    const bool answer = SameLetters(f[1], "A");
    if (SameLetters(f[0], "PFLAJ") && answer && f.size() >= 3) {
        if (const auto state = Integer(f[2], 10)) {
            return FlightState{*state != 0};
        }
    } else if (SameLetters(f[0], "PFLAE") && answer && f.size() >= 4) {
        const auto severity = Integer(f[2], 10);
        // The code is hexadecimal while the severity is decimal: A1 becomes 0xA1, the form
        // MeaningOf compares with.
        const auto code = Integer(f[3], 16);
        if (severity && code) {
            return DeviceError{*severity, *code, f.size() >= 5 ? std::string(f[4]) : std::string()};
        }
    } else if (SameLetters(f[0], "PFLAV") && answer && f.size() >= 5) {
        return Versions{std::string(f[2]), std::string(f[3]), std::string(f[4])};
    } else if (f[0].size() == 5 && SameLetters(f[0].substr(2), "RMC") && f.size() >= 8 &&
               SameLetters(f[2], "A") && !f[7].empty()) {
        // from_chars, not strtod: the decimal point must not follow the user's locale.
        double knots = -1;
        const auto [end, error] = std::from_chars(f[7].data(), f[7].data() + f[7].size(), knots);
        // The comparison with 0 also turns away nan, which from_chars reads as a number.
        if (error == std::errc{} && end == f[7].data() + f[7].size() && knots >= 0) {
            return GroundSpeed{knots};
        }
    }
    return Ignored{};
}

} // namespace varnix::device
