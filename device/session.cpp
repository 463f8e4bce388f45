/*
 * Runs the dialogue with a device one command at a time. Start sends a probe, Receive turns bytes
 * into answers and Tick handles silence; each returns the Actions gathered meanwhile, which the
 * caller must carry out. Answered settles the current request and Next sends the following one
 * from queue_, or plans the write or finishes when the queue is empty. Requests carry an index
 * into a list of report_, so those lists must keep their order while requests are open. Start has
 * to come before Receive, which relies on the probe being set.
 */
#include "session.h"

#include "integer_notation.h"

#include <algorithm>

namespace varnix::device {

namespace {

constexpr std::string_view BaudKeyword = RowOf(&Settings::baudRate).Keyword();
// Counted from the first error sentence; later ones do not extend it.
constexpr milliseconds ErrorsQuiet{150};

std::string Command(std::string_view body) {
    // Every body here is short; a setting's value too long for a sentence is caught before.
    return BuildSentence(body).value_or(std::string());
}

} // namespace

std::vector<int> DetectionOrder() {
    // The usual rate, then the common ones, then those few devices use.
    return {19200, 9600, 38400, 57600, 115200, 4800, 28800, 230400};
}

std::optional<int> RateOfBaudValue(std::string_view value) {
    const auto code = ConvertInteger(value);
    // The code becomes an array index, so both ends are checked: "2" gives 19200, while 8 is past
    // the last entry and gives none.
    if (!code || *code < 0 || *code >= static_cast<int>(std::size(RatesByCode))) {
        return std::nullopt;
    }
    return RatesByCode[*code];
}

Session::Session(Task task, Options options, std::vector<WantedValue> wanted)
    : task_(task), options_(std::move(options)), wanted_(std::move(wanted)) {}

Actions Session::Start(TimePoint now) {
    if (options_.rates.empty()) {
        Finish(Ending::NoDevice, Reason::LinkLost);
        return TakeActions();
    }
    state_ = State::FindingRate;
    rateIndex_ = 0;
    // Counts the send below, so Options::tries is the total number of sends, not the number of
    // repeats.
    tries_ = 1;
    actions_.setRate = options_.rates[0];
    // The task's first question is the probe: its answer proves the rate and is kept.
    const std::string key(task_ == Task::Info ? InfoKeywords[0] : SettingTable[0].Keyword());
    Send({Purpose::Probe, key, Command("PFLAC,R," + key)}, now);
    return TakeActions();
}

Actions Session::Receive(std::string_view bytes, TimePoint now) {
    if (state_ == State::Finished) {
        return {};
    }
    for (const Sentence& sentence : reader_.Feed(bytes)) {
        const Answer answer = Classify(sentence);
        // Recorded in every state before the answer is matched to a request, so speed, errors and
        // flight state that come unasked are kept too.
        Record(answer);
        if (state_ == State::FindingRate) {
            // Garbage at a wrong rate has no valid checksum: a valid sentence shows the rate, but
            // only the probe's own answer ends the probe, so that it answers nothing later.
            if (sentence.checksum == ChecksumState::Valid) {
                heardAtRate_ = true;
            }
            const auto* config = std::get_if<ConfigValue>(&answer);
            // An ERROR is accepted as well: a device that does not know the first keyword has
            // still understood the question at this rate.
            if ((config != nullptr && config->key == current_->key) ||
                std::holds_alternative<ConfigError>(answer)) {
                report_.rate = options_.rates[rateIndex_];
                current_.reset();
                StartAsking(now, &answer);
            }
        } else if (current_ && state_ != State::Finished) {
            Answered(answer, now);
        }
    }
    return TakeActions();
}

void Session::Record(const Answer& answer) {
    if (const auto* speed = std::get_if<GroundSpeed>(&answer)) {
        report_.groundSpeed = speed->knots;
    } else if (const auto* error = std::get_if<DeviceError>(&answer);
               error && error->severity > 0) {
        // Repeats of an equal error are dropped; severity 0 is not listed at all.
        if (std::find(report_.errors.begin(), report_.errors.end(), *error) ==
            report_.errors.end()) {
            report_.errors.push_back(*error);
        }
    } else if (const auto* flight = std::get_if<FlightState>(&answer)) {
        report_.inFlight = flight->inFlight;
    }
}

// Returning early leaves current_ and its deadline in place, so traffic that does not belong to
// the request neither answers it nor lengthens the wait. Reaching the end settles the request and
// moves on.
void Session::Answered(const Answer& answer, TimePoint now) {
    const Request& request = *current_;
    std::optional<std::string> value;
    switch (request.purpose) {
    case Purpose::Probe:
        return;
    case Purpose::FlightState:
        // The state itself was stored by Record; this only decides that the question is settled.
        // An ERROR settles it too and leaves inFlight as it was.
        if (!std::holds_alternative<FlightState>(answer) &&
            !std::holds_alternative<ConfigError>(answer)) {
            return;
        }
        break;
    case Purpose::Errors:
        if (!std::holds_alternative<DeviceError>(answer)) {
            return;
        }
        if (!report_.errorsAnswered) {
            // The device may list several errors, a sentence each: they are taken until a
            // short quiet.
            report_.errorsAnswered = true;
            deadline_ = now + ErrorsQuiet;
        }
        // Does not move on even after an answer: Tick does so once the shortened deadline has
        // passed. An error of severity 0 also counts as an answer.
        return;
    case Purpose::ReadSetting:
    case Purpose::ReadInfo:
    case Purpose::Set:
    case Purpose::ReadBackBaud:
        if (const auto* config = std::get_if<ConfigValue>(&answer)) {
            if (config->key != request.key) {
                return; // a late answer to an earlier command
            }
            // After an ERROR value stays empty, which below means an unknown setting or a refused
            // change.
            value = config->value;
        } else if (!std::holds_alternative<ConfigError>(answer)) {
            return;
        }
        break;
    }

    if (request.purpose == Purpose::ReadSetting) {
        report_.settings[request.index].value = value;
    } else if (request.purpose == Purpose::ReadInfo) {
        report_.info[request.index].value = value;
    } else if (request.purpose == Purpose::Set) {
        Change& change = report_.changes[request.index];
        // Compared by meaning, so a device that echoes a number or an ID in another spelling still
        // confirms it.
        if (value && SameValue(change.keyword, change.after, *value)) {
            change.status = ChangeStatus::Confirmed;
            if (change.keyword == BaudKeyword) {
                // The device answered at the old rate and has switched: follow it, then read back.
                const int rate = RateOfBaudValue(change.after).value_or(report_.rate);
                // The caller sets the rate before it sends, so the read-back queued here already
                // goes out at the new rate. Bytes of a partial line from the old rate are dropped.
                actions_.setRate = rate;
                report_.rate = rate;
                reader_.Reset();
                // Carries the same index, so the read-back can still turn this confirmed change
                // into a refused one; a matching value leaves it confirmed.
                queue_.insert(queue_.begin(),
                              Request{Purpose::ReadBackBaud, request.key,
                                      Command("PFLAC,R," + request.key), request.index});
            }
        } else {
            change.status = ChangeStatus::Refused;
            change.reason = value ? Reason::AnswerDiffers : WhyRefused();
            change.answered = value.value_or(std::string());
        }
    } else if (request.purpose == Purpose::ReadBackBaud) {
        Change& change = report_.changes[request.index];
        if (!value || !SameValue(change.keyword, change.after, *value)) {
            change.status = ChangeStatus::Refused;
            change.reason = Reason::AnswerDiffers;
            change.answered = value.value_or(std::string());
        }
    }
    // Must come after the last use of request, which refers into current_.
    current_.reset();
    Next(now);
}

Actions Session::Tick(TimePoint now) {
    // A call before the deadline changes nothing and returns the same wake time again, so early
    // timers do no harm.
    if (state_ == State::Finished || !current_ || now < deadline_) {
        return TakeActions();
    }
    if (state_ == State::FindingRate) {
        // With several rates, silence costs one probe each: the eight default rates at 1000 ms
        // give up after about 8 seconds. A single rate has no alternative, so it gets all the
        // tries.
        const int probeTries = options_.rates.size() == 1 ? options_.tries : 1;
        // A device heard at this rate is asked again before the next rate is tried.
        if (tries_ < (heardAtRate_ ? options_.tries : probeTries)) {
            ++tries_;
            // Send takes its request by value, so passing current_ is fine although Send then
            // assigns to it.
            Send(*current_, now);
        } else if (++rateIndex_ >= options_.rates.size()) {
            Finish(Ending::NoDevice, Reason::LinkLost);
        } else {
            // The same probe is repeated at the new rate. Whatever was heard or half received at
            // the old one says nothing about this one, so the reader, the flag and the count start
            // afresh.
            actions_.setRate = options_.rates[rateIndex_];
            reader_.Reset();
            heardAtRate_ = false;
            tries_ = 1;
            Send(*current_, now);
        }
    } else {
        // The errors' quiet has passed, or a command went unanswered.
        const bool errorsTaken = current_->purpose == Purpose::Errors && report_.errorsAnswered;
        if (!errorsTaken && tries_ < options_.tries) {
            ++tries_;
            Send(*current_, now);
        } else if (errorsTaken || current_->optional) {
            current_.reset();
            Next(now);
        } else {
            Finish(Ending::LinkLost, Reason::LinkLost);
        }
    }
    return TakeActions();
}

Actions Session::Confirm(TimePoint now) {
    // In any other state this is a plain TakeActions, so a second Confirm does not queue the
    // changes twice.
    if (state_ == State::AwaitingConfirmation) {
        StartWriting(now);
    }
    return TakeActions();
}

void Session::Cancel() {
    // A finished session keeps its first ending; a later Cancel or PortLost does not overwrite it.
    if (state_ != State::Finished) {
        Finish(Ending::Cancelled, Reason::Cancelled);
    }
}

void Session::PortLost() {
    if (state_ != State::Finished) {
        Finish(Ending::LinkLost, Reason::LinkLost);
    }
}

void Session::StartAsking(TimePoint now, const Answer* probeAnswer) {
    state_ = State::Asking;
    if (task_ == Task::Info) {
        for (const std::string_view keyword : InfoKeywords) {
            // The size before the push is the index of the slot added next, which ties each
            // request to its place in the report.
            queue_.push_back({Purpose::ReadInfo, std::string(keyword),
                              Command("PFLAC,R," + std::string(keyword)), report_.info.size()});
            report_.info.push_back({std::string(keyword), std::nullopt});
        }
        queue_.push_back({Purpose::Errors, {}, Command("PFLAE,R"), 0, true});
    } else {
        for (const SettingRow& row : SettingTable) {
            const std::string keyword(row.Keyword());
            queue_.push_back({Purpose::ReadSetting, keyword, Command("PFLAC,R," + keyword),
                              report_.settings.size()});
            report_.settings.push_back({keyword, std::nullopt});
        }
        if (task_ == Task::Write) {
            // Asked after the settings, so the state is fresh when the changes are planned. It is
            // optional: without an answer the plan goes ahead as not in flight.
            queue_.push_back({Purpose::FlightState, {}, Command("PFLAJ,R"), 0, true});
        }
    }
    if (probeAnswer != nullptr) {
        // The probe asked the first question: its answer is that question's.
        current_ = std::move(queue_.front());
        queue_.erase(queue_.begin());
        Answered(*probeAnswer, now);
    } else {
        Next(now);
    }
}

void Session::Next(TimePoint now) {
    if (!queue_.empty()) {
        Request request = std::move(queue_.front());
        queue_.erase(queue_.begin());
        // A new request gets its full number of tries; repeats call Send directly and keep
        // counting.
        tries_ = 1;
        Send(std::move(request), now);
    } else if (state_ == State::Asking && task_ == Task::Write) {
        Plan(now);
    } else {
        Finish(Ending::Done, Reason::None);
    }
}

void Session::Plan(TimePoint now) {
    // The type needs its namespace here, because inside the class Plan names this method.
    device::Plan plan = PlanChanges(wanted_, report_.settings);
    report_.changes = std::move(plan.changes);
    report_.unknown = std::move(plan.unknown);
    for (Change& change : report_.changes) {
        if (report_.inFlight.value_or(false)) {
            // Commands may silence collision warnings for seconds: none in flight.
            change.status = ChangeStatus::NotDone;
            change.reason = Reason::InFlight;
        } else if (!BuildSentence("PFLAC,S," + change.keyword + "," + change.after)) {
            change.status = ChangeStatus::NotDone;
            change.reason = Reason::TooLong;
        }
    }
    const bool anyToSend =
        std::any_of(report_.changes.begin(), report_.changes.end(),
                    [](const Change& c) { return c.status == ChangeStatus::Pending; });
    // Covers both an empty plan and one whose changes were all held back; they keep the reasons
    // set above.
    if (!anyToSend) {
        Finish(Ending::Done, Reason::None);
    } else if (options_.confirmFirst) {
        // No request is open now, so TakeActions sets no wake time and the session waits without
        // limit for Confirm, Cancel or PortLost.
        state_ = State::AwaitingConfirmation;
    } else {
        StartWriting(now);
    }
}

void Session::StartWriting(TimePoint now) {
    state_ = State::Writing;
    for (std::size_t i = 0; i < report_.changes.size(); ++i) {
        const Change& change = report_.changes[i];
        if (change.status == ChangeStatus::Pending) {
            // i is the place in the whole list, not in the queue: if the second of three changes
            // is held back, the requests carry 0 and 2.
            queue_.push_back({Purpose::Set, change.keyword,
                              Command("PFLAC,S," + change.keyword + "," + change.after), i});
        }
    }
    Next(now);
}

// Changes already confirmed, refused or held back keep their status; only those still pending take
// reasonForOpen, including one that was sent but not answered.
void Session::Finish(Ending ending, Reason reasonForOpen) {
    state_ = State::Finished;
    report_.ending = ending;
    current_.reset();
    queue_.clear();
    for (Change& change : report_.changes) {
        if (change.status == ChangeStatus::Pending) {
            change.status = ChangeStatus::NotDone;
            change.reason = reasonForOpen;
        }
    }
}

void Session::Send(Request request, TimePoint now) {
    // Appends, since one call may gather more than one sentence before the actions are taken.
    actions_.send += request.sentence;
    ++report_.sentCommands;
    // The time allowed depends on state_, so a caller must change the state before it sends.
    deadline_ =
        now + (state_ == State::FindingRate ? options_.probeTimeout : options_.answerTimeout);
    current_ = std::move(request);
}

Actions Session::TakeActions() {
    Actions actions = std::move(actions_);
    // Needed after the move: a moved-from optional still counts as set, so the rate would be set
    // again on each later call.
    actions_ = {};
    if (current_ && state_ != State::Finished) {
        actions.wakeAt = deadline_;
    }
    return actions;
}

// Guesses the cause from what the device last reported, as an ERROR carries none. Flight goes
// before speed, since a flying device also moves; a speed of exactly movingKnots counts as moving,
// and an unknown speed as standing still.
Reason Session::WhyRefused() const {
    if (report_.inFlight.value_or(false)) {
        return Reason::InFlight;
    }
    if (report_.groundSpeed && *report_.groundSpeed >= options_.movingKnots) {
        return Reason::Moving;
    }
    return Reason::OutOfRange;
}

} // namespace varnix::device
