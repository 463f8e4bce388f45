#pragma once

// What a received sentence means to the session, classified once: a configuration answer, a
// refusal in any of the forms the device's documents show, the flight state, the errors the
// device reports, the ground speed of a position fix, or traffic the session ignores.

#include "sentence.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace varnix::device {

// $PFLAC,A,KEY,VALUE: the value the device holds now (the rest of the sentence after KEY, commas
// included, since a logger text may hold them). key in upper case.
struct ConfigValue {
    std::string key;
    std::string value;
};

// $PFLAC,A,ERROR or $PFLAC,ERROR, with or without checksum digits: an unknown key or a value out
// of range. It names no key.
struct ConfigError {};

// $PFLAJ,A,<flight state>,...: whether the device is in flight.
struct FlightState {
    bool inFlight = false;
};

// $PFLAE,A,<severity>,<code>[,<message>]: one error the device reports. Severity 0 is none.
struct DeviceError {
    int severity = 0;
    int code = 0;
    std::string message;

    bool operator==(const DeviceError&) const = default;
};

// $PFLAV,A,<hardware>,<software>,<obstacle database>.
struct Versions {
    std::string hardware;
    std::string software;
    std::string obstacles;
};

// $GPRMC (or another talker's RMC) with a valid fix: the ground speed in knots.
struct GroundSpeed {
    double knots = 0;
};

struct Ignored {};

using Answer = std::variant<Ignored, ConfigValue, ConfigError, FlightState, DeviceError, Versions,
                            GroundSpeed>;

// What sentence means. Only a sentence with a valid checksum counts, except a refusal, which the
// documents show without checksum digits too; one with a wrong checksum is Ignored.
Answer Classify(const Sentence& sentence);

} // namespace varnix::device
