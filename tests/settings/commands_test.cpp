#include "commands.h"
#include "cp1252.h"
#include "test_support.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace varnix {
namespace {

using test::ReadBytes;
using test::TempDir;

std::string Fixture(const char* name) {
    return ReadBytes(std::string(VARNIX_TEST_DATA) + "/" + name);
}

std::string Format(const Settings& s) {
    FormatResult r = FormatConfiguration(s);
    EXPECT_FALSE(r.error) << r.error->message;
    return r.bytes;
}

// Every setting away from its default, as in the every_setting fixture.
Settings EverySetting() {
    Settings s;
    s.baudRate = 5;
    s.area = 4;
    s.infoRange = 5;
    s.messages = 3;
    s.aircraftType = 14;
    s.competitionMode = true;
    s.deviceIdAddressMode = true;
    s.deviceId = "4B1A2C";
    s.logInterval = 0;
    s.logPilot = "René Müller-Šimek";
    s.logAircraftId = "HB-1234";
    s.logAircraftType = "ASG 29 €";
    s.logCompetitionClass = "18m";
    s.logCompetitionId = "RM";
    return s;
}

TEST(SaveCommand, WritesTheGoldenFiles) {
    TempDir dir;
    Settings competition;
    competition.competitionMode = true;
    const struct {
        const char* golden;
        Settings settings;
    } cases[] = {
        {"defaults.txt", Settings{}},
        {"competition.txt", competition},
        {"every_setting.txt", EverySetting()},
    };
    for (const auto& c : cases) {
        const std::string file = dir / c.golden;
        ASSERT_FALSE(SaveSettings(file, c.settings));
        EXPECT_EQ(ReadBytes(file), Fixture(c.golden)) << c.golden;
    }
}

TEST(SaveCommand, DefaultsAreTheTwelveLinesAndCompetitionAddsCflagsAfterAcft) {
    const std::string defaults = Format(Settings{});
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '\n'), 12);
    Settings competition;
    competition.competitionMode = true;
    const std::string withFlags = Format(competition);
    EXPECT_NE(withFlags.find("$PFLAC,S,ACFT,1\r\n$PFLAC,S,CFLAGS,0x02\r\n$PFLAC,S,ID,FFFFFF\r\n"),
              std::string::npos);
}

TEST(LoadCommand, ReadsFilesAsWrittenAndAsOtherProgramsWriteThem) {
    Settings foreign;
    foreign.baudRate = 2; // "4*3A" carries a checksum and matches no row
    foreign.infoRange = 3;
    foreign.messages = 2;
    foreign.aircraftType = 2;
    foreign.competitionMode = true; // "$3"
    foreign.deviceIdAddressMode = true;
    foreign.deviceId = "DD1234";
    foreign.logInterval = 3;
    foreign.logPilot = "Doe"; // cut at the comma
    foreign.logCompetitionId = "X1";

    const struct {
        const char* fixture;
        Settings expected;
    } cases[] = {
        {"defaults.txt", Settings{}},
        {"every_setting.txt", EverySetting()},
        {"foreign.txt", foreign},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Settings loaded = EverySetting();
        loaded.logPilot = "typed before the load";
        ASSERT_FALSE(LoadSettings(std::string(VARNIX_TEST_DATA) + "/" + c.fixture, loaded));
        EXPECT_EQ(loaded, c.expected) << c.fixture;
    }
}

TEST(LoadCommand, DeviceIdSelectsAddressModeOnlyForAValidAddress) {
    const struct {
        const char* line;
        bool addressMode;
        const char* shown;
    } cases[] = {
        {"$PFLAC,S,ID,4B1A2C\r\n", true, "4B1A2C"},
        {"$PFLAC,S,ID,4b1a2c\r\n", true, "4B1A2C"},
        {"$PFLAC,S,ID,FFFFFF\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID,ffffff\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID,\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID,4B1A2\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID,4B1A2CD\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID,4G1A2C\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID, 4B1A2C\r\n", false, "FFFFFF"},
        {"$PFLAC,S,ID,4B1A2C*5F\r\n", false, "FFFFFF"},
        {"", false, "FFFFFF"},
    };
    for (const auto& c : cases) {
        const Settings s = SettingsFromConfiguration(c.line);
        EXPECT_EQ(s.deviceIdAddressMode, c.addressMode) << c.line;
        EXPECT_EQ(s.deviceId, c.shown) << c.line;
    }
}

TEST(LoadCommand, WhatTheFileDoesNotSupplyFallsBackToTheDefaults) {
    EXPECT_EQ(SettingsFromConfiguration(""), Settings{});
    EXPECT_EQ(SettingsFromConfiguration("$PFLAC,S,BAUD,02\r\n$PFLAC,S,ACFT,14\r\n"), Settings{});
    EXPECT_EQ(SettingsFromConfiguration("$PFLAC,S,CFLAGS,2 \r\n"), Settings{});
}

TEST(SaveThenLoad, ModeAndTextRulesSurviveOrNormaliseAsDocumented) {
    Settings addressFFFFFF;
    addressFFFFFF.deviceIdAddressMode = true; // same line as automatic mode
    Settings addressEmpty;
    addressEmpty.deviceIdAddressMode = true;
    addressEmpty.deviceId = "";
    Settings invalidId;
    invalidId.deviceIdAddressMode = true;
    invalidId.deviceId = "4B1A2"; // saved as typed, loaded as automatic
    Settings comma;
    comma.logPilot = "Doe, John";

    const struct {
        const char* what;
        Settings saved;
        const char* idLine;
        Settings loaded;
    } cases[] = {
        {"address FFFFFF", addressFFFFFF, "$PFLAC,S,ID,FFFFFF\r\n", Settings{}},
        {"address empty", addressEmpty, "$PFLAC,S,ID,\r\n", Settings{}},
        {"invalid address", invalidId, "$PFLAC,S,ID,4B1A2\r\n", Settings{}},
        {"comma in pilot", comma, "$PFLAC,S,ID,FFFFFF\r\n",
         [] {
             Settings s;
             s.logPilot = "Doe";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        const std::string bytes = Format(c.saved);
        EXPECT_NE(bytes.find(c.idLine), std::string::npos) << c.what;
        EXPECT_EQ(SettingsFromConfiguration(bytes), c.loaded) << c.what;
    }
}

TEST(LoadThenSave, KeepsOnlyTheThirteenKeysAndNormalisesCflags) {
    const std::string file = "$PFLAC,S,CFLAGS,$FF\r\n$PFLAC,S,BAUD,9\r\n$PFLAC,S,OTHER,1\r\n";
    const std::string saved = Format(SettingsFromConfiguration(file));
    EXPECT_EQ(saved, Fixture("competition.txt"));
    EXPECT_EQ(Format(SettingsFromConfiguration("$PFLAC,S,CFLAGS,4\r\n")), Fixture("defaults.txt"));
}

struct Refusal {
    const char* what;
    std::string Settings::*field;
    std::string value;
    const char* mentions;
};

TEST(SaveCommand, RefusesWhatALineCannotHoldAndWritesNothing) {
    const Refusal cases[] = {
        {"pilot too long", &Settings::logPilot, std::string(239, 'p'), "238"},
        {"registration too long", &Settings::logAircraftId, std::string(236, 'r'), "235"},
        {"type too long", &Settings::logAircraftType, std::string(234, 't'), "233"},
        {"class too long", &Settings::logCompetitionClass, std::string(235, 'c'), "234"},
        {"competition id too long", &Settings::logCompetitionId, std::string(238, 'i'), "237"},
        {"unmappable character", &Settings::logPilot, "Pilot \u2713", "\u2713"},
        {"line feed", &Settings::logAircraftId, "HB\n$PFLAC,S,BAUD,5", "line break"},
        {"carriage return", &Settings::logCompetitionId, "A\rB", "line break"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("flarmcfg.txt", "previous content\r\n");
        Settings s;
        s.*c.field = c.value;
        const std::optional<CommandError> error = SaveSettings(file, s);
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->message.find(c.mentions), std::string::npos) << error->message;
        EXPECT_EQ(ReadBytes(file), "previous content\r\n") << c.what;
    }
    Settings longId;
    longId.deviceIdAddressMode = true;
    longId.deviceId = std::string(242, 'A');
    ASSERT_TRUE(FormatConfiguration(longId).error);
    EXPECT_NE(FormatConfiguration(longId).error->message.find("Device ID"), std::string::npos);
}

TEST(SaveCommand, LimitsCountCharactersOfTheFileNotBytesOfUtf8) {
    std::string pilot;
    for (int i = 0; i < 238; ++i) {
        pilot += "\u00e9"; // one byte in the file, two in UTF-8
    }
    Settings s;
    s.logPilot = pilot;
    EXPECT_FALSE(FormatConfiguration(s).error);
    s.logPilot += "\u00e9";
    EXPECT_TRUE(FormatConfiguration(s).error);
}

TEST(SaveCommand, ErrorsNameTheField) {
    Settings s;
    s.logAircraftType = std::string(300, 'x');
    const std::optional<CommandError> error = SaveSettings("/nonexistent/x", s);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("Aircraft Type"), std::string::npos) << error->message;
}

// Texts the file can carry back unchanged: Windows-1252 characters but the separators.
std::string RandomText(std::mt19937& rng, std::size_t maxLength) {
    static const std::string alphabet = [] {
        std::string a;
        for (int b = 0; b < 256; ++b) {
            if (b != ',' && b != '\r' && b != '\n') {
                a += static_cast<char>(b);
            }
        }
        return a;
    }();
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string bytes(length(rng), ' ');
    for (char& c : bytes) {
        c = alphabet[pick(rng)];
    }
    return DecodeCp1252(bytes);
}

TEST(RoundTrip, AnySettingsThatSaveAcceptsLoadBackEqual) {
    std::mt19937 rng(20261215);
    const auto row = [&](ChoiceTable table) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(table.size()) - 1)(rng);
    };
    TempDir dir;
    const std::string file = dir / "flarmcfg.txt";
    for (int i = 0; i < 300; ++i) {
        Settings s;
        s.baudRate = row(BaudRateItems);
        s.area = row(AreaItems);
        s.infoRange = row(InfoRangeItems);
        s.messages = row(MessagesItems);
        s.aircraftType = row(AircraftTypeItems);
        s.logInterval = row(LogIntervalItems);
        s.competitionMode = rng() % 2 == 0;
        s.deviceIdAddressMode = rng() % 2 == 0;
        if (s.deviceIdAddressMode) {
            const char* hex = "0123456789ABCDEF";
            do {
                s.deviceId.clear();
                for (int k = 0; k < 6; ++k) {
                    s.deviceId += hex[rng() % 16];
                }
            } while (s.deviceId == AutomaticDeviceId);
        }
        s.logPilot = RandomText(rng, 238);
        s.logAircraftId = RandomText(rng, 235);
        s.logAircraftType = RandomText(rng, 233);
        s.logCompetitionClass = RandomText(rng, 234);
        s.logCompetitionId = RandomText(rng, 237);

        ASSERT_FALSE(SaveSettings(file, s));
        Settings loaded;
        ASSERT_FALSE(LoadSettings(file, loaded));
        ASSERT_EQ(loaded, s) << "iteration " << i;
    }
}

TEST(RoundTrip, LoadSaveLoadGivesTheFirstLoadsSettings) {
    const std::string contents[] = {
        Fixture("foreign.txt"),
        Fixture("every_setting.txt"),
        "$PFLAC,S,PILOT,a$b\r\n$PFLAC,S,COMPID,\x81\x8d\x8f\x90\x9d\r$PFLAC,S,ID,abcdef\r\n",
        "junk $PFLAC,S,GLIDERID,  spaced  \r\n$PFLAC,S,GLIDERID2,second\n",
        std::string("$PFLAC,S,PILOT,nul\0inside\r\n", 28),
    };
    for (const std::string& content : contents) {
        const Settings first = SettingsFromConfiguration(content);
        const std::string saved = Format(first);
        EXPECT_EQ(SettingsFromConfiguration(saved), first) << content;
    }
}

TEST(RoundTrip, ALoadedValueTooLongForItsLineIsRefusedAtSaveNotCut) {
    const Settings loaded =
        SettingsFromConfiguration("$PFLAC,S,PILOT," + std::string(300, 'n') + "\r\n");
    EXPECT_EQ(loaded.logPilot.size(), 240u);
    const FormatResult r = FormatConfiguration(loaded);
    ASSERT_TRUE(r.error);
    EXPECT_NE(r.error->message.find("Pilot Name"), std::string::npos);
}

// Faults on the way to or from the disk: a clear error naming the file, nothing lost.
class CommandFaults : public testing::Test {
protected:
    TempDir dir;
    const std::string previous = "$PFLAC,S,BAUD,0\r\n";
};

TEST_F(CommandFaults, FailedSaveLeavesThePreviousFileAndSaysWhy) {
    const struct {
        const char* what;
        std::string target;
        const char* reason;
    } cases[] = {
        {"missing folder", dir / "missing/flarmcfg.txt", "No such file or directory"},
        {"folder", dir.path().string(), "folder"},
        {"device", "/dev/null", "not a regular file"},
        {"empty name", "", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::optional<CommandError> error = SaveSettings(c.target, EverySetting());
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->message.find("\"" + c.target + "\""), std::string::npos) << error->message;
        EXPECT_NE(error->message.find(c.reason), std::string::npos) << error->message;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0)
        << "a temporary file was left behind";
}

TEST_F(CommandFaults, SaveOntoAFullDiskKeepsThePreviousFile) {
    const std::string file = dir.Write("flarmcfg.txt", previous);
    // A file-size limit below the new file's size stands in for a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<CommandError> error = SaveSettings(file, EverySetting());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("File too large"), std::string::npos) << error->message;
    EXPECT_EQ(ReadBytes(file), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(CommandFaults, SaveThroughASymbolicLinkReplacesItsTarget) {
    const std::string target = dir.Write("real.txt", previous);
    std::filesystem::create_symlink("real.txt", dir / "flarmcfg.txt");
    ASSERT_FALSE(SaveSettings(dir / "flarmcfg.txt", Settings{}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "flarmcfg.txt"));
    EXPECT_EQ(ReadBytes(target), Fixture("defaults.txt"));
}

TEST_F(CommandFaults, FailedLoadLeavesTheSettingsAndSaysWhy) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string big = dir.Write("big.txt", std::string(2u << 20, ' '));
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"missing", dir / "missing.txt", "No such file or directory"},
        {"folder", dir.path().string(), "folder"},
        {"named pipe", dir / "pipe", "not a regular file"},
        {"endless device", "/dev/zero", "not a regular file"},
        {"two MiB", big, "larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        Settings s = EverySetting();
        const std::optional<CommandError> error = LoadSettings(c.file, s);
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->message.find("\"" + c.file + "\""), std::string::npos) << error->message;
        EXPECT_NE(error->message.find(c.reason), std::string::npos) << error->message;
        EXPECT_EQ(s, EverySetting()) << c.what;
    }
}

TEST_F(CommandFaults, LongFileNamesAreUsedWhole) {
    // Longer than 255 bytes as a path, each component within the file system's limit.
    const std::string folder = dir / std::string(200, 'd');
    std::filesystem::create_directory(folder);
    const std::string file = folder + "/" + std::string(200, 'f') + ".txt";
    ASSERT_FALSE(SaveSettings(file, EverySetting()));
    Settings loaded;
    ASSERT_FALSE(LoadSettings(file, loaded));
    EXPECT_EQ(loaded, EverySetting());
}

} // namespace
} // namespace varnix
