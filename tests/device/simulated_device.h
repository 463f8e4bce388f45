#pragma once

// A device as its data-port documents describe it, for the tests: it answers the commands it is
// sent at its own rate, refuses what it is told to refuse, and sends garbage to a host at another
// rate. It checks every checksum itself, so that a command sent without a valid one is seen.
// No I/O: the in-process tests call it directly, the pseudo-terminal device wraps it.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::test {

class SimulatedDevice {
public:
    SimulatedDevice();

    // What the device holds; a key it does not know is not in the map.
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> info;
    int rate = 19200;
    std::set<std::string> refused;        // keys whose setting it answers ERROR to
    bool moving = false;                  // refuses every setting; its RMC shows 35.5 knots
    std::optional<bool> inFlight = false; // empty: a Classic, which does not answer $PFLAJ
    int answersToDrop = 0;                // the next answers that are lost on the wire
    bool silent = false;                  // answers nothing at all
    // Stops answering once it has received this many commands (a device switched off).
    std::size_t answersUntil = static_cast<std::size_t>(-1);
    bool plainError = false;          // ERROR as "$PFLAC,ERROR*" instead of "$PFLAC,A,ERROR*hh"
    bool trafficBeforeAnswers = true; // a $PFLAU and an RMC before every answer
    std::vector<std::pair<int, int>> errors; // $PFLAE: severity and code

    // Every line received with a valid checksum, and the number of those without.
    std::vector<std::string> commands;
    std::size_t badCommands = 0;

    // The bytes a host sends at hostRate. Returns what the device sends back, at the rate the
    // device had when it answered (a BAUD change answers at the old rate, then switches).
    struct Reply {
        std::string bytes;
        int rate = 0;
    };
    std::vector<Reply> Receive(std::string_view bytes, int hostRate);

    // The settings commands ($PFLAC,S) received, as "KEY,VALUE".
    std::vector<std::string> SetCommands() const;

    static std::string Sentence(std::string_view body);

private:
    std::string Answer(std::string_view line);
    std::string line_;
};

} // namespace varnix::test
