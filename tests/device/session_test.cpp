/*
 * Runs whole sessions against the simulated device with no port, no thread and no real waiting.
 * The session hands back actions: a rate to set, bytes to send and a time to wake. Link carries
 * them out, queues the device's replies and feeds back either a reply or a tick until the session
 * ends or waits for confirmation. A write reads the device's values first, then sends what
 * differs, with BAUD last. The tests compare the session's report with the commands the device
 * received.
 */
#include "session.h"
#include "simulated_device.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnix::device {
namespace {

using namespace std::chrono_literals;
using test::SimulatedDevice;

// Runs a session against the simulated device on a clock of its own: each answer arrives 150 ms
// after its command, at the rate the device answered it; bytes at another rate than the host's
// arrive as noise. Stops when the session ends or waits for a confirmation.
struct Link {
    Link(SimulatedDevice& d, Session& s) : device(d), session(s) {}

    SimulatedDevice& device;
    Session& session;
    TimePoint start{};
    TimePoint now{};
    int hostRate = 0;
    std::optional<TimePoint> wake;
    std::deque<std::pair<TimePoint, SimulatedDevice::Reply>> inbox;

    // The rate is set before the bytes go out, since the device receives them at hostRate. wake is
    // replaced each time, also by nothing, so an old deadline does not outlive the step that set
    // it.
    void Apply(const Actions& actions) {
        if (actions.setRate) {
            hostRate = *actions.setRate;
        }
        if (!actions.send.empty()) {
            for (auto& reply : device.Receive(actions.send, hostRate)) {
                inbox.emplace_back(now + 150ms, std::move(reply));
            }
        }
        wake = actions.wakeAt;
    }

    void Run() {
        while (session.state() != State::Finished &&
               session.state() != State::AwaitingConfirmation) {
            // The earlier event goes first, and a reply that arrives exactly at the deadline still
            // counts as in time. With a wake at 100 ms and a reply due at 150 ms, the tick comes
            // first and the reply stays queued to arrive late.
            if (!inbox.empty() && (!wake || inbox.front().first <= *wake)) {
                // Moved into a pair of its own, because pop_front destroys the element.
                auto [at, reply] = std::move(inbox.front());
                inbox.pop_front();
                now = std::max(now, at);
                // The rates are compared on arrival, so a reply still on its way when the host
                // changes rate turns to noise too. The noise keeps the length but holds no "$", so
                // no sentence can begin in it.
                const std::string bytes =
                    reply.rate == hostRate ? reply.bytes : std::string(reply.bytes.size(), '\xF0');
                Apply(session.Receive(bytes, now));
            } else if (wake) {
                now = *wake;
                Apply(session.Tick(now));
            } else {
                // With no reply queued and no deadline set the loop would never end. FAIL returns
                // from the function, which is why Run returns void.
                FAIL() << "the session waits for nothing";
            }
        }
        // Whatever happened, the device saw no command without its valid checksum.
        EXPECT_EQ(device.badCommands, 0u);
    }

    const Report& StartAndRun() {
        Apply(session.Start(now));
        Run();
        return session.report();
    }
    std::chrono::milliseconds Elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
    }
};

int RowOfValue(ChoiceTable table, std::string_view value) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Value == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(SessionTest, InfoReadsEveryItemBetweenTrafficAndChangesNothing) {
    SimulatedDevice device;
    device.errors = {{3, 0x11}, {2, 0x82}};
    device.info.erase("CAP"); // a device that does not know an item answers ERROR
    Session session(Task::Info);
    Link link{device, session};
    const Report& report = link.StartAndRun();
    EXPECT_EQ(report.ending, Ending::Done);
    EXPECT_EQ(report.rate, 19200);
    // A refused item still has its entry, with no value, so the count stays that of InfoKeywords.
    ASSERT_EQ(report.info.size(), std::size(InfoKeywords));
    for (const InfoItem& item : report.info) {
        if (item.keyword == "CAP") {
            EXPECT_FALSE(item.value);
        } else {
            EXPECT_EQ(item.value, device.info.at(item.keyword)) << item.keyword;
        }
    }
    EXPECT_TRUE(report.errorsAnswered);
    EXPECT_EQ(report.errors, (std::vector<DeviceError>{{3, 0x11, ""}, {2, 0x82, ""}}));
    EXPECT_TRUE(device.SetCommands().empty());
    EXPECT_LE(link.Elapsed(), 2s);
}

TEST(SessionTest, FindsTheDevicesRateAmongTheEight) {
    for (const int rate : RatesByCode) {
        SCOPED_TRACE(rate);
        SimulatedDevice device;
        device.rate = rate;
        Session session(Task::Read);
        Link link{device, session};
        const Report& report = link.StartAndRun();
        EXPECT_EQ(report.ending, Ending::Done);
        EXPECT_EQ(report.rate, rate);
        EXPECT_EQ(report.settings.at(3), (DeviceValue{"NMEAOUT", "71"}));
        // Found within 10 s, whichever it is; the reads take the rest.
        EXPECT_LE(link.Elapsed(), 10s + 13 * 150ms);
    }
}

TEST(SessionTest, NoDeviceAnswers) {
    // The second device is not silent: it works at 19200, and the session is given 9600 alone, so
    // it is not found.
    const struct {
        const char* name;
        bool silent;
        std::vector<int> rates;
    } rows[] = {
        {"silent on every rate", true, DetectionOrder()},
        {"only the wrong rate tried", false, {9600}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatedDevice device;
        device.silent = row.silent;
        Options options;
        options.rates = row.rates;
        Session session(Task::Info, options);
        Link link{device, session};
        const Report& report = link.StartAndRun();
        EXPECT_EQ(report.ending, Ending::NoDevice);
        EXPECT_LE(link.Elapsed(), 10s);
        EXPECT_TRUE(device.SetCommands().empty());
    }
}

TEST(SessionTest, ALostAnswerIsAskedAgainADeviceThatStopsIsLost) {
    {
        SimulatedDevice device;
        Session session(Task::Read);
        Link link{device, session};
        // Applied by hand so that the probe's reply is already in the inbox when the drop is set;
        // the lost answer is then the next one.
        link.Apply(session.Start(link.now));
        device.answersToDrop = 1; // the first read's answer (the probe's came through)
        link.Run();
        EXPECT_EQ(session.report().ending, Ending::Done);
        EXPECT_EQ(session.report().settings.at(0), (DeviceValue{"BAUD", "2"}));
        EXPECT_EQ(session.report().sentCommands, 13 + 1u); // the first read was the probe
    }
    {
        SimulatedDevice device;
        device.answersUntil = 5;
        Session session(Task::Read);
        Link link{device, session};
        const Report& report = link.StartAndRun();
        EXPECT_EQ(report.ending, Ending::LinkLost);
        // Five reads were answered, the first of them as the probe.
        EXPECT_TRUE(report.settings.at(4).value);
        EXPECT_FALSE(report.settings.at(5).value);
    }
}

// One row of the write table. device prepares the simulated device and settings edits the default
// settings; both are plain function pointers, so the lambdas given for them cannot capture
// anything.
struct WriteCase {
    const char* name;
    void (*device)(SimulatedDevice&);
    void (*settings)(Settings&);
    std::vector<std::string> sent; // $PFLAC,S commands the device receives, as KEY,VALUE
    std::vector<Change> changes;   // the report's, in order
    std::vector<std::string> unknown;
    Ending ending = Ending::Done;
};

class WriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, SendsOnlyWhatDiffersAndConfirmsEach) {
    const WriteCase& c = GetParam();
    SimulatedDevice device;
    c.device(device);
    Settings s;
    c.settings(s);
    Session session(Task::Write, {}, WantedValues(s).value());
    Link link{device, session};
    const Report& report = link.StartAndRun();
    EXPECT_EQ(report.ending, c.ending);
    // Whole lists are compared in order, so a command too many, a repeat or a wrong sequence fails
    // as much as a missing one.
    EXPECT_EQ(device.SetCommands(), c.sent);
    EXPECT_EQ(report.changes, c.changes);
    EXPECT_EQ(report.unknown, c.unknown);
}

using S = ChangeStatus;
// name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTest,
    testing::Values(
        WriteCase{"same_values_nothing_sent",
                  [](SimulatedDevice& d) { d.values["NMEAOUT"] = "1"; },
                  [](Settings&) {},
                  {},
                  {},
                  {}},
        WriteCase{"nmeaout_keeps_version_cflags_keeps_bits",
                  [](SimulatedDevice& d) { d.values["CFLAGS"] = "1"; },
                  [](Settings& s) {
                      s.messages = RowOfValue(MessagesItems, "3");
                      s.competitionMode = true;
                  },
                  {"NMEAOUT,73", "CFLAGS,3"},
                  {{"NMEAOUT", "71", "73", S::Confirmed}, {"CFLAGS", "1", "3", S::Confirmed}},
                  {}},
        WriteCase{"no_cflags_line_clears_only_competition",
                  [](SimulatedDevice& d) {
                      d.values["CFLAGS"] = "3";
                      d.values["ID"] = "dd1234";
                  },
                  [](Settings& s) {
                      // These agree with the device's 71 and its lower-case ID, which leaves
                      // CFLAGS as the one difference: 3 without the bit of value 2 is 1.
                      s.messages = RowOfValue(MessagesItems, "1");
                      s.deviceIdAddressMode = true;
                      s.deviceId = "DD1234";
                  },
                  {"CFLAGS,1"},
                  {{"CFLAGS", "3", "1", S::Confirmed}},
                  {}},
        WriteCase{"refused_value_named_others_done",
                  [](SimulatedDevice& d) {
                      d.refused = {"RANGE"};
                      d.plainError = true;
                  },
                  [](Settings& s) {
                      // RANGE is refused, yet PILOT after it is still sent and confirmed: one
                      // refusal does not stop the rest, and the ending stays Done. The comma in
                      // the name travels as part of the value.
                      s.infoRange = RowOfValue(InfoRangeItems, "5000");
                      s.logPilot = "Anna, Berg";
                  },
                  {"RANGE,5000", "PILOT,Anna, Berg"},
                  {{"RANGE", "2000", "5000", S::Refused, Reason::OutOfRange},
                   {"PILOT", "", "Anna, Berg", S::Confirmed}},
                  {}},
        WriteCase{"moving_device_refuses",
                  [](SimulatedDevice& d) { d.moving = true; },
                  [](Settings& s) { s.logInterval = RowOfValue(LogIntervalItems, "1"); },
                  {"LOGINT,1"},
                  {{"LOGINT", "4", "1", S::Refused, Reason::Moving}},
                  {}},
        WriteCase{"nothing_sent_in_flight",
                  [](SimulatedDevice& d) { d.inFlight = true; },
                  [](Settings& s) { s.logInterval = RowOfValue(LogIntervalItems, "1"); },
                  {},
                  {{"LOGINT", "4", "1", S::NotDone, Reason::InFlight}},
                  {}},
        WriteCase{"unknown_key_not_sent_classic_without_flight_state",
                  [](SimulatedDevice& d) {
                      // FREQ is the one difference and the device does not know it, so it is
                      // reported as unknown, nothing is sent and the session still ends as Done.
                      d.values.erase("FREQ");
                      d.inFlight.reset();
                  },
                  [](Settings& s) { s.area = RowOfValue(AreaItems, "0"); },
                  {},
                  {},
                  {"FREQ"}},
        WriteCase{"baud_last_then_read_back_at_the_new_rate",
                  [](SimulatedDevice&) {},
                  [](Settings& s) {
                      s.baudRate = RowOfValue(BaudRateItems, "5");
                      s.aircraftType = RowOfValue(AircraftTypeItems, "15");
                  },
                  {"ACFT,15", "BAUD,5"},
                  {{"ACFT", "1", "15", S::Confirmed}, {"BAUD", "2", "5", S::Confirmed}},
                  {}},
        WriteCase{
            "device_gone_mid_write",
            [](SimulatedDevice& d) { d.answersUntil = 13 + 1 + 1; }, // reads, $PFLAJ, ACFT
            [](Settings& s) {
                // 13 reads, the flight state and ACFT use up the 15 answers. PILOT then gets none:
                // it is sent three times in all before the link counts as lost, and ACFT keeps its
                // Confirmed.
                s.aircraftType = RowOfValue(AircraftTypeItems, "2");
                s.logPilot = "Anna";
            },
            {"ACFT,2", "PILOT,Anna", "PILOT,Anna", "PILOT,Anna"},
            {{"ACFT", "1", "2", S::Confirmed}, {"PILOT", "", "Anna", S::NotDone, Reason::LinkLost}},
            {},
            Ending::LinkLost}),
    [](const testing::TestParamInfo<WriteCase>& row) { return std::string(row.param.name); });

TEST(SessionTest, BaudChangeFollowsTheDevice) {
    SimulatedDevice device;
    Settings s;
    s.baudRate = RowOfValue(BaudRateItems, "5");
    Session session(Task::Write, {}, WantedValues(s).value());
    Link link{device, session};
    const Report& report = link.StartAndRun();
    // Code 5 is 57600. Session, device and host must all end at it, for bytes at another rate
    // would arrive as noise.
    EXPECT_EQ(report.rate, 57600);
    EXPECT_EQ(device.rate, 57600);
    EXPECT_EQ(link.hostRate, 57600);
    // Read back at the new rate, after the change.
    EXPECT_EQ(device.commands.back(), "PFLAC,R,BAUD");
}

TEST(SessionTest, ChangesWaitForConfirmationAndCancelStops) {
    SimulatedDevice device;
    Settings s;
    s.logPilot = "Anna";
    Options options;
    options.confirmFirst = true;
    {
        Session session(Task::Write, options, WantedValues(s).value());
        Link link{device, session};
        link.StartAndRun();
        // The reads are done by now, and Run stops by itself at this state; no S command may have
        // gone out yet.
        ASSERT_EQ(session.state(), State::AwaitingConfirmation);
        EXPECT_TRUE(device.SetCommands().empty());
        // Confirm's actions must be applied like those of Start, or nothing is sent; the second
        // Run then carries the write to its end.
        link.Apply(session.Confirm(link.now));
        link.Run();
        EXPECT_EQ(session.report().changes.at(0).status, S::Confirmed);
        EXPECT_EQ(device.values["PILOT"], "Anna");
    }
    {
        // The device is shared with the block above. Its PILOT must go back to empty, or nothing
        // would differ, and its commands must be cleared, or the earlier S command would still be
        // counted.
        device.values["PILOT"] = "";
        device.commands.clear();
        Session session(Task::Write, options, WantedValues(s).value());
        Link link{device, session};
        link.StartAndRun();
        session.Cancel();
        EXPECT_EQ(session.report().ending, Ending::Cancelled);
        EXPECT_EQ(session.report().changes.at(0).reason, Reason::Cancelled);
        // After Cancel the session is over: a late Confirm yields nothing to send.
        EXPECT_TRUE(session.Confirm(link.now).send.empty());
        EXPECT_TRUE(device.SetCommands().empty());
    }
}

TEST(SessionTest, APulledPlugEndsTheSession) {
    SimulatedDevice device;
    Session session(Task::Read);
    Link link{device, session};
    // The probe is out and its reply stays undelivered in the inbox, since Run is not called: the
    // port goes while the session waits.
    link.Apply(session.Start(link.now));
    session.PortLost();
    EXPECT_EQ(session.report().ending, Ending::LinkLost);
    // An ended session asks for no further wake, even when a tick comes 5 s later.
    EXPECT_FALSE(session.Tick(link.now + 5s).wakeAt);
}

} // namespace
} // namespace varnix::device
