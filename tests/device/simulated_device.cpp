/*
 * Plays the device end of a serial line in memory. Receive gathers the host's bytes into lines,
 * across calls if need be, and passes each finished line to Answer, which checks the checksum,
 * records the body and chooses the reply from the public fields a test has set. Apart from the
 * plain error form, replies are built by Sentence with the same Xor that checks incoming lines. A
 * setting changes values and perhaps rate, so later answers depend on earlier commands.
 */
#include "simulated_device.h"

#include <algorithm>
#include <cstdio>

namespace varnix::test {

namespace {

// Plain ASCII arithmetic, so the locale has no say and bytes above 0x7F pass unchanged: 'a' is 97
// and becomes 65, 'A'.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return upper;
}

// The cast keeps bytes above 0x7F from being sign-extended, so the sum stays within 0 to 255 and
// fits two hex digits. "AB" gives 0x41 ^ 0x42 = 0x03.
unsigned Xor(std::string_view body) {
    unsigned sum = 0;
    for (const char c : body) {
        sum ^= static_cast<unsigned char>(c);
    }
    return sum;
}

// Indexed by the BAUD value: code 2 is 19200, the rate the device starts with.
constexpr int Rates[] = {4800, 9600, 19200, 28800, 38400, 57600, 115200, 230400};

} // namespace

SimulatedDevice::SimulatedDevice()
    : values{{"BAUD", "2"}, {"FREQ", "100"},  {"RANGE", "2000"},  {"NMEAOUT", "71"},
             {"ACFT", "1"}, {"CFLAGS", "0"},  {"ID", "FFFFFF"},   {"LOGINT", "4"},
             {"PILOT", ""}, {"GLIDERID", ""}, {"GLIDERTYPE", ""}, {"COMPCLASS", ""},
             {"COMPID", ""}},
      info{{"DEVTYPE", "PowerFLARM-Core"},
           {"SWVER", "7.20"},
           {"SWEXP", "2027-10-31"},
           {"OBSTDB", "alps-2026-10"},
           {"OBSTEXP", "2026-12-20"},
           {"RADIOID", "2,DD1234"},
           {"SER", "1234567"},
           {"CAP", "AUD;OBST;IGC"}} {}

std::string SimulatedDevice::Sentence(std::string_view body) {
    char sum[8];
    std::snprintf(sum, sizeof sum, "*%02X\r\n", Xor(body));
    return '$' + std::string(body) + sum;
}

std::vector<SimulatedDevice::Reply> SimulatedDevice::Receive(std::string_view bytes, int hostRate) {
    if (silent) {
        return {};
    }
    if (hostRate != rate) {
        // Each byte at the wrong rate arrives as a few bits of noise, and the host's bytes reach
        // the device as noise too: nothing is understood either way.
        line_.clear();
        return {{std::string(bytes.size() / 2 + 1, '\xF8'), hostRate}};
    }
    std::vector<Reply> replies;
    for (const char c : bytes) {
        if (c != '\n') {
            line_ += c;
            continue;
        }
        const std::string line = line_;
        line_.clear();
        // Read before Answer runs, because a BAUD setting changes rate in there.
        const int answeredAt = rate;
        std::string answer = Answer(line);
        // The command has been recorded and carried out by now, so a withheld or dropped answer
        // does not undo a setting. With answersUntil at 3, the third command is still answered and
        // the fourth is not.
        if (answer.empty() || commands.size() > answersUntil) {
            continue;
        }
        if (answersToDrop > 0) {
            --answersToDrop;
            continue;
        }
        if (trafficBeforeAnswers) {
            answer = Sentence("PFLAU,0,1,2,1,0,,0,,") +
                     Sentence(moving ? "GPRMC,120000,A,4700.000,N,00800.000,E,35.5,90.0,181226,,"
                                     : "GPRMC,120000,A,4700.000,N,00800.000,E,0.0,0.0,181226,,") +
                     answer;
        }
        replies.push_back({answer, answeredAt});
    }
    return replies;
}

std::string SimulatedDevice::Answer(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // Searching from the end leaves a '*' inside a value in the body; exactly two characters must
    // follow the last one.
    const std::size_t star = line.rfind('*');
    if (line.empty() || line[0] != '$' || star == line.npos || star + 3 != line.size()) {
        ++badCommands;
        return {};
    }
    const std::string_view body = line.substr(1, star - 1);
    unsigned given = 0;
    if (std::sscanf(std::string(line.substr(star + 1)).c_str(), "%2X", &given) != 1 ||
        given != Xor(body)) {
        ++badCommands;
        return Sentence("PFLAU,0,0,0,1,0,,0,,"); // another kind of sentence, as the documents say
    }
    commands.emplace_back(body);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = 0; (comma = body.find(',', start)) != body.npos;) {
        fields.emplace_back(body.substr(start, comma - start));
        start = comma + 1;
        if (fields.size() == 3) {
            break; // the rest is the value, commas and all
        }
    }
    // Added even when empty, so fields[0] exists for an empty body, and "PFLAC,S,PILOT," has a
    // fourth, empty field that clears the value.
    fields.emplace_back(body.substr(start));
    const std::string refusal = plainError ? "$PFLAC,ERROR*\r\n" : Sentence("PFLAC,A,ERROR");
    const std::string kind = Upper(fields[0]);
    if (kind == "PFLAJ") {
        return inFlight ? Sentence(std::string("PFLAJ,A,") + (*inFlight ? "1" : "0") + ",1,0")
                        : std::string();
    }
    if (kind == "PFLAE") {
        if (errors.empty()) {
            return Sentence("PFLAE,A,0,0");
        }
        std::string answer;
        for (const auto& [severity, code] : errors) {
            char error[32];
            std::snprintf(error, sizeof error, "PFLAE,A,%d,%X", severity, code);
            answer += Sentence(error);
        }
        return answer;
    }
    if (kind != "PFLAC" || fields.size() < 3) {
        return refusal;
    }
    const std::string key = Upper(fields[2]);
    const std::string verb = Upper(fields[1]);
    if (verb == "R") {
        if (const auto v = values.find(key); v != values.end()) {
            return Sentence("PFLAC,A," + key + "," + v->second);
        }
        if (const auto i = info.find(key); i != info.end()) {
            return Sentence("PFLAC,A," + key + "," + i->second);
        }
        return refusal;
    }
    // Keys in info can be read but not set, as only values is looked up here. An empty inFlight
    // counts as on the ground.
    if (verb != "S" || fields.size() < 4 || !values.contains(key) || refused.contains(key) ||
        moving || inFlight.value_or(false)) {
        return refusal;
    }
    values[key] = fields[3];
    std::string answer = Sentence("PFLAC,A," + key + "," + fields[3]);
    if (key == "BAUD") {
        const int code = std::stoi(fields[3]);
        if (code >= 0 && code < 8) {
            rate = Rates[code]; // after the acknowledgement, which leaves at the old rate
        }
    }
    return answer;
}

std::vector<std::string> SimulatedDevice::SetCommands() const {
    std::vector<std::string> sets;
    for (const std::string& command : commands) {
        // Answer records a command before judging it, so refused settings are listed too. The
        // prefix is eight characters long: "PFLAC,S,BAUD,5" leaves "BAUD,5".
        if (Upper(command.substr(0, 8)) == "PFLAC,S,") {
            sets.push_back(command.substr(8));
        }
    }
    return sets;
}

} // namespace varnix::test
