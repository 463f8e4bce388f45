#pragma once

// The conversation with the device, as a state machine without I/O: the caller feeds it the bytes
// the port received and the time, and does what it returns (set the port's rate, send bytes, call
// Tick at a time). It holds no port, no thread and no clock of its own.
//
// Every session first finds the port's rate (each rate of Options::rates in turn, until the
// task's first question is answered), then asks one command at a time, each answered or timed out
// and sent again up to Options::tries times; a device that does not answer that often has gone.
// Info reads what the device is and reports; Read reads the settings; Write reads them, asks the
// flight state, plans the changes (PlanChanges) and, once confirmed, sends them one by one, each
// confirmed by the device's answer, BAUD last and read back at its new rate.

#include "answers.h"
#include "plan.h"
#include "sentence.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace varnix::device {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using std::chrono::milliseconds;

// The rates by BAUD code 0 to 7.
inline constexpr int RatesByCode[] = {4800, 9600, 19200, 28800, 38400, 57600, 115200, 230400};
// The usual rate first, then the others.
std::vector<int> DetectionOrder();
// The rate of a BAUD value; empty for none.
std::optional<int> RateOfBaudValue(std::string_view value);

// The information items an Info session reads, in order.
inline constexpr std::string_view InfoKeywords[] = {"DEVTYPE", "SWVER",   "SWEXP", "OBSTDB",
                                                    "OBSTEXP", "RADIOID", "SER",   "CAP"};

enum class Task { Info, Read, Write };

struct Options {
    std::vector<int> rates = DetectionOrder();
    milliseconds probeTimeout{1000};  // per rate while finding it
    milliseconds answerTimeout{1000}; // per command once found
    int tries = 3;                    // per command
    // Write: stop after planning until Confirm (the window shows the changes first).
    bool confirmFirst = false;
    // Ground speed from which a refusal is put down to the device moving, in knots.
    double movingKnots = 2.0;
};

// What the caller does now, in this order: set the port's rate, send the bytes, and call Tick at
// wakeAt (replacing any earlier time; none: no timer is needed).
struct Actions {
    std::optional<int> setRate;
    std::string send;
    std::optional<TimePoint> wakeAt;
};

enum class State { FindingRate, Asking, AwaitingConfirmation, Writing, Finished };

enum class Ending {
    None,      // not finished
    Done,      // every command answered (a refusal is named in its change)
    NoDevice,  // no rate brought an answer
    LinkLost,  // the device stopped answering, or the port closed
    Cancelled, // by the caller
};

struct InfoItem {
    std::string keyword;
    std::optional<std::string> value; // empty: the device answered ERROR or nothing
};

struct Report {
    Ending ending = Ending::None;
    int rate = 0;                      // found, and after a BAUD change the new one
    std::vector<DeviceValue> settings; // Read, Write: in the setting table's order
    std::vector<InfoItem> info;        // Info: in InfoKeywords' order
    std::vector<DeviceError> errors;   // every error $PFLAE reported, each once
    bool errorsAnswered = false;       // Info: whether $PFLAE,R was answered
    std::optional<bool> inFlight;      // from $PFLAJ, when the device answered it
    std::optional<double> groundSpeed; // knots, from the last RMC with a fix
    std::vector<Change> changes;       // Write
    std::vector<std::string> unknown;  // Write: settings the device does not know
    std::size_t sentCommands = 0;      // sentences sent, retries included
};

class Session {
public:
    // wanted: Write's settings (WantedValues); ignored for the other tasks.
    explicit Session(Task task, Options options = {}, std::vector<WantedValue> wanted = {});

    Actions Start(TimePoint now);
    Actions Receive(std::string_view bytes, TimePoint now);
    Actions Tick(TimePoint now);
    // AwaitingConfirmation: sends the planned changes. Nothing otherwise.
    Actions Confirm(TimePoint now);
    // Ends at once: nothing more is sent; changes not confirmed are named as not sent.
    void Cancel();
    // The port closed or failed: ends as LinkLost.
    void PortLost();

    State state() const { return state_; }
    const Report& report() const { return report_; }

private:
    enum class Purpose { Probe, ReadSetting, ReadInfo, FlightState, Errors, Set, ReadBackBaud };
    struct Request {
        Purpose purpose;
        std::string key;      // upper case; empty for $PFLAJ and $PFLAE
        std::string sentence; // with checksum and CR LF
        std::size_t index = 0;
        bool optional = false; // no answer is no loss (a Classic knows no $PFLAJ)
    };

    void Ask(TimePoint now);
    void Record(const Answer& answer);
    void Answered(const Answer& answer, TimePoint now);
    void Next(TimePoint now);
    void StartAsking(TimePoint now, const Answer* probeAnswer);
    void Plan(TimePoint now);
    void StartWriting(TimePoint now);
    void Finish(Ending ending, Reason reasonForOpen);
    void Send(Request request, TimePoint now);
    Actions TakeActions();
    Reason WhyRefused() const;

    Task task_;
    Options options_;
    std::vector<WantedValue> wanted_;
    State state_ = State::FindingRate;
    Report report_;
    SentenceReader reader_;
    Actions actions_;
    std::vector<Request> queue_;
    std::optional<Request> current_;
    int tries_ = 0;
    std::size_t rateIndex_ = 0;
    bool heardAtRate_ = false;
    TimePoint deadline_{};
};

} // namespace varnix::device
