/*
 * Checks how a plan of changes is made from two lists, the values the settings ask for and the
 * values a device answered. The tests build the lists with Wanted and Device, run PlanChanges over
 * them and compare what would be sent and which keys are named as unknown. The last test closes
 * the circle: device values become an editor text, the text becomes settings, and these are
 * planned against the same device values.
 */
#include "commands.h"
#include "plan.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnix::device {
namespace {

// The device's answers to the reads, the defaults of a fresh device with overrides.
std::vector<DeviceValue> Device(std::vector<DeviceValue> overrides = {}) {
    // The order is relied on below: FREQ is read at index 1 and RANGE erased at index 2. An
    // override for a key not in this list has no effect.
    std::vector<DeviceValue> device = {{"BAUD", "2"},    {"FREQ", "100"},    {"RANGE", "2000"},
                                       {"NMEAOUT", "1"}, {"ACFT", "1"},      {"CFLAGS", "0"},
                                       {"ID", "FFFFFF"}, {"LOGINT", "4"},    {"PILOT", ""},
                                       {"GLIDERID", ""}, {"GLIDERTYPE", ""}, {"COMPCLASS", ""},
                                       {"COMPID", ""}};
    for (const DeviceValue& o : overrides) {
        for (DeviceValue& d : device) {
            if (d.keyword == o.keyword) {
                d.value = o.value;
            }
        }
    }
    return device;
}

// value() throws when WantedValues refuses the settings, so a test that expects a refusal calls
// WantedValues itself.
std::vector<WantedValue> Wanted(const Settings& s) {
    return WantedValues(s).value();
}

std::vector<std::string> Sent(const Plan& plan) {
    std::vector<std::string> sent;
    for (const Change& c : plan.changes) {
        sent.push_back(c.keyword + ":" + c.before + "->" + c.after);
    }
    return sent;
}

// Settings hold the row of a choice table, not its value, so tests name the value and look the row
// up; -1 means no row has it.
int RowOfValue(ChoiceTable table, std::string_view value) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Value == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(PlanTest, NothingDiffersNothingIsSent) {
    const Plan plan = PlanChanges(Wanted(Settings{}), Device());
    EXPECT_TRUE(plan.changes.empty());
    EXPECT_TRUE(plan.unknown.empty());
}

TEST(PlanTest, ValuesComparedByTheirKind) {
    // Numbers as numbers, the ID without letter case, texts exactly.
    Settings s;
    s.deviceIdAddressMode = true;
    s.deviceId = "DD1234";
    s.logPilot = "Anna";
    // Only PILOT may differ: 0x64 is 100, and 02000 must be read as decimal 2000, not as octal
    // 1024.
    const Plan plan = PlanChanges(
        Wanted(s),
        Device({{"RANGE", "02000"}, {"FREQ", "0x64"}, {"ID", "0xdd1234"}, {"PILOT", "anna"}}));
    EXPECT_EQ(Sent(plan), std::vector<std::string>{"PILOT:anna->Anna"});

    EXPECT_TRUE(SameValue("LOGINT", "4", "0x4"));
    EXPECT_FALSE(SameValue("LOGINT", "4", "8"));
    EXPECT_TRUE(SameValue("ID", "ffffff", "FFFFFF"));
    EXPECT_FALSE(SameValue("ID", "DD1234", "DD1235"));
    EXPECT_FALSE(SameValue("PILOT", "Anna ", "Anna"));
    EXPECT_FALSE(SameValue("RANGE", "abc", "ABC")); // no number: compared as written
}

TEST(PlanTest, NmeaOutKeepsTheDevicesProtocolVersion) {
    // The last digit selects the messages and what stands before it is the protocol version.
    // Device 93 with 0 wanted keeps the 9 and becomes 90; a device value of 1 has no version to
    // keep, so 3 is sent as it is.
    const struct {
        const char* device;
        const char* file;
        const char* sent; // empty: nothing sent
    } rows[] = {
        {"71", "3", "73"}, {"71", "1", ""}, {"40", "2", "42"},
        {"93", "0", "90"}, {"1", "3", "3"}, {"3", "3", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.device) + " " + row.file);
        Settings s;
        s.messages = RowOfValue(MessagesItems, row.file);
        const Plan plan = PlanChanges(Wanted(s), Device({{"NMEAOUT", row.device}}));
        if (*row.sent == '\0') {
            EXPECT_TRUE(plan.changes.empty());
        } else {
            ASSERT_EQ(plan.changes.size(), 1u);
            EXPECT_EQ(plan.changes[0].after, row.sent);
        }
    }
}

TEST(PlanTest, CFlagsChangesOnlyCompetitionMode) {
    // Competition mode is the bit of value 2. Switching it off turns 7 (4+2+1) into 5, switching
    // it on turns 1 into 3, and a bit already as wanted gives no change.
    const struct {
        const char* device;
        bool competition;
        const char* sent; // empty: nothing sent
    } rows[] = {
        {"1", true, "3"},     {"1", false, ""},  {"3", false, "1"}, {"0x02", true, ""},
        {"0x02", false, "0"}, {"7", false, "5"}, {"0", true, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.device) + (row.competition ? " on" : " off"));
        Settings s;
        s.competitionMode = row.competition;
        const Plan plan = PlanChanges(Wanted(s), Device({{"CFLAGS", row.device}}));
        if (*row.sent == '\0') {
            EXPECT_TRUE(plan.changes.empty());
        } else {
            ASSERT_EQ(plan.changes.size(), 1u);
            EXPECT_EQ(plan.changes[0].after, row.sent);
        }
    }
}

TEST(PlanTest, UnknownKeysAreNamedAndBaudGoesLast) {
    Settings s;
    s.baudRate = RowOfValue(BaudRateItems, "5");
    s.area = RowOfValue(AreaItems, "0");
    s.logInterval = RowOfValue(LogIntervalItems, "1");
    s.logCompetitionId = "XY";
    const Plan plan = PlanChanges(Wanted(s), Device({{"FREQ", std::nullopt}}));
    // BAUD comes first in the device's list but last in the plan, because the other changes must
    // go out before the link's rate moves. FREQ has no value from the device, so it is named and
    // not sent.
    EXPECT_EQ(Sent(plan), (std::vector<std::string>{"LOGINT:4->1", "COMPID:->XY", "BAUD:2->5"}));
    EXPECT_EQ(plan.unknown, std::vector<std::string>{"FREQ"});

    // A device that answered nothing for a key is treated alike.
    std::vector<DeviceValue> partial = Device();
    partial.erase(partial.begin() + 2); // RANGE
    EXPECT_EQ(PlanChanges(Wanted(Settings{}), partial).unknown, std::vector<std::string>{"RANGE"});
}

TEST(PlanTest, TextsAreSentAsASaveWritesThem) {
    Settings s;
    s.logPilot = "Müller";
    const auto wanted = Wanted(s);
    EXPECT_EQ(wanted[8].keyword, "PILOT");
    // The ü, two bytes in UTF-8, becomes the single Latin-1 byte FC.
    EXPECT_EQ(wanted[8].value, "M\xFCller");
    s.logPilot = "line\nbreak";
    // A line break would end the sentence early, so the settings as a whole are refused.
    EXPECT_FALSE(WantedValues(s));
}

// What the editor loads from a device, written back to it, changes nothing: the protocol version
// and the other flag bits stay the device's, and what the device does not know is left out. A
// text the pages cut at its comma, as a load does, is the one change, which the window lists
// before anything is sent.
TEST(PlanTest, ReadIntoTheEditorThenWrittenChangesNothing) {
    struct Row {
        const char* what;
        std::vector<DeviceValue> device;
        std::string nmeaOutLine;
        std::vector<std::string> sent{};
    };
    const Row rows[] = {
        {"fresh device", Device(), "$PFLAC,S,NMEAOUT,1\r\n"},
        {"protocol version 7", Device({{"NMEAOUT", "73"}}), "$PFLAC,S,NMEAOUT,3\r\n"},
        {"protocol version 4, none", Device({{"NMEAOUT", "40"}}), "$PFLAC,S,NMEAOUT,0\r\n"},
        {"competition mode and INFO alerts off", Device({{"CFLAGS", "3"}, {"NMEAOUT", "72"}}),
         "$PFLAC,S,NMEAOUT,2\r\n"},
        {"no FREQ, texts with commas",
         Device({{"FREQ", std::nullopt}, {"PILOT", "Doe, John"}, {"ID", "3e12ab"}}),
         "$PFLAC,S,NMEAOUT,1\r\n",
         {"PILOT:Doe, John->Doe"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string text = EditorConfiguration(row.device);
        EXPECT_NE(text.find(row.nmeaOutLine), std::string::npos) << text;
        EXPECT_EQ(text.find("FREQ") != std::string::npos, row.device[1].value.has_value());
        const Loaded loaded = ReadConfiguration(text);
        // Planned against the very values the text came from: 73 is loaded as 3, and the plan puts
        // the 7 back, so nothing differs.
        const Plan plan = PlanChanges(Wanted(loaded.settings), row.device);
        EXPECT_EQ(Sent(plan), row.sent);
    }
}

} // namespace
} // namespace varnix::device
