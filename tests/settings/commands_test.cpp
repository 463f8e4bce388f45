/*
 * Checks how settings become a configuration file and come back: exact bytes against fixtures,
 * texts as other programs write them, refused values, and round trips in both directions.
 * FormatConfiguration and ReadConfiguration work on strings in memory, while SaveSettings and
 * LoadSettings go through files, which the tests put in a TempDir or take from the fixtures. Lines
 * that are not settings travel from a load to a save as keptLines. The last group provokes file
 * system faults and checks the error reported and what is left on disk.
 */
#include "commands.h"
#include "config_writer.h"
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

// VARNIX_TEST_DATA must be defined by the build as a string, the folder of the fixtures. The
// content comes back as bytes, line ends included.
std::string Fixture(const char* name) {
    return ReadBytes(std::string(VARNIX_TEST_DATA) + "/" + name);
}

// An ASSERT cannot be used in a function that returns a value, so a refusal is recorded with
// EXPECT and an empty string is returned for the caller's own comparison to fail on.
std::string Format(const Settings& s) {
    Result<std::string, Errors> r = FormatConfiguration(s);
    EXPECT_TRUE(r) << r.error().front();
    return r ? r.value() : std::string();
}

// Every setting away from its default, as in the every_setting fixture.
Settings EverySetting() {
    // The numbers are row indexes, not the values stored in the file: aircraftType 14 is the last
    // of fifteen rows.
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
    // "Š" here and "€" below exist in Windows-1252 but not in Latin-1, so an encoder that merely
    // keeps the low byte would show up in the golden file.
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
        const Result<std::string, Errors> saved = SaveSettings(file, c.settings);
        ASSERT_TRUE(saved);
        EXPECT_EQ(ReadBytes(file), Fixture(c.golden)) << c.golden;
        // What a save hands back is what it wrote: the window compares it with the file later.
        EXPECT_EQ(saved.value(), Fixture(c.golden)) << c.golden;
    }
}

TEST(SaveCommand, DefaultsAreALineForEverySettingButAClearFlagAndCompetitionAddsCflagsAfterAcft) {
    const std::string defaults = Format(Settings{});
    // Flag rows write no line while they are off, so they are taken off the expected line count.
    // Counting from SettingTable lets the test follow the table when a setting is added.
    const auto clearFlags =
        std::count_if(SettingTable.begin(), SettingTable.end(),
                      [](const SettingRow& r) { return r.kind == SettingKind::Flag; });
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '\n'),
              static_cast<std::ptrdiff_t>(SettingTable.size()) - clearFlags);
    Settings competition;
    competition.competitionMode = true;
    const std::string withFlags = Format(competition);
    // The searched text spans three lines, which fixes the place of CFLAGS between ACFT and ID as
    // well as its value.
    EXPECT_NE(withFlags.find("$PFLAC,S,ACFT,1\r\n$PFLAC,S,CFLAGS,0x02\r\n$PFLAC,S,ID,FFFFFF\r\n"),
              std::string::npos);
}

// Switching off what an earlier file switched on: the flag's line in its place with the bit
// cleared, which a load reads as off and names nothing for; with the flag on, the usual line.
TEST(SaveCommand, AFlagOffIsWrittenOnlyWhenAsked) {
    Settings off;
    const Result<std::string, Errors> written = FormatConfiguration(off, {}, FlagsOff::Written);
    ASSERT_TRUE(written);
    EXPECT_NE(written.value().find("$PFLAC,S,ACFT,1\r\n$PFLAC,S,CFLAGS,0x00\r\n$PFLAC,S,ID,"),
              std::string::npos);
    // The first and the last occurrence are the same, so the line is written once.
    EXPECT_EQ(written.value().find("CFLAGS"), written.value().rfind("CFLAGS"));
    const Loaded back = ReadConfiguration(written.value());
    EXPECT_FALSE(back.settings.competitionMode);
    EXPECT_TRUE(back.findings.empty());
    // The same settings without FlagsOff::Written give no such line: the choice lies in the
    // argument, not in the settings.
    EXPECT_EQ(Format(off).find("CFLAGS"), std::string::npos);

    Settings on;
    on.competitionMode = true;
    const Result<std::string, Errors> still = FormatConfiguration(on, {}, FlagsOff::Written);
    ASSERT_TRUE(still);
    EXPECT_EQ(still.value(), Format(on));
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
        const std::string file = std::string(VARNIX_TEST_DATA) + "/" + c.fixture;
        const Result<Loaded> loaded = LoadSettings(file);
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value().settings, c.expected) << c.fixture;
        // What a save compares the file with before it replaces it.
        EXPECT_EQ(loaded.value().content, ReadBytes(file)) << c.fixture;
    }
}

// Address mode needs exactly six hex digits other than FFFFFF, with nothing before or after them.
// Lower case is accepted and shown in upper case. Five or seven digits, a "G", a leading blank, a
// checksum suffix or no line at all give automatic mode, shown as FFFFFF.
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
        const Settings s = ReadConfiguration(c.line).settings;
        EXPECT_EQ(s.deviceIdAddressMode, c.addressMode) << c.line;
        EXPECT_EQ(s.deviceId, c.shown) << c.line;
    }
}

TEST(LoadCommand, WhatTheFileDoesNotSupplyFallsBackToTheDefaults) {
    EXPECT_EQ(ReadConfiguration("").settings, Settings{});
    // Stored values are compared as text, so "02" is not "2", and no aircraft row stores 14; both
    // settings stay at their defaults.
    EXPECT_EQ(ReadConfiguration("$PFLAC,S,BAUD,02\r\n$PFLAC,S,ACFT,14\r\n").settings, Settings{});
    // The trailing blank makes the value unreadable as flags, so competition mode stays off.
    EXPECT_EQ(ReadConfiguration("$PFLAC,S,CFLAGS,2 \r\n").settings, Settings{});
}

// The file holds the ID but not the mode, so a load has to derive the mode from the ID's text.
// That is why three of these cases come back as plain defaults: an address of FFFFFF, an empty one
// and a five-digit one are written as they stand but do not count as addresses when read. In the
// last case the comma ends the value, so "Doe, John" returns as "Doe".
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
        EXPECT_EQ(ReadConfiguration(bytes).settings, c.loaded) << c.what;
    }
}

// A pilot's UTF-8 editor wrote the file: the texts show as written, and save as Windows-1252.
TEST(LoadCommand, ReadsUtf8FilesAsUtf8AndOthersAsWindows1252) {
    // The encoding is decided for the whole file. In the third case a lone \xe9 in another line
    // makes the content invalid as UTF-8, so the bytes C3 BC in the pilot's name are read as two
    // Windows-1252 characters instead of one "ü".
    const struct {
        const char* what;
        std::string content;
        std::string pilot;
    } cases[] = {
        {"UTF-8", "$PFLAC,S,PILOT,M\xc3\xbcller\r\n", "M\u00fcller"},
        {"Windows-1252", "$PFLAC,S,PILOT,M\xfcller\r\n", "M\u00fcller"},
        {"UTF-8 spoilt by one byte elsewhere", "# \xe9\r\n$PFLAC,S,PILOT,M\xc3\xbcller\r\n",
         "M\u00c3\u00bcller"},
    };
    for (const auto& c : cases) {
        const Settings s = ReadConfiguration(c.content).settings;
        EXPECT_EQ(s.logPilot, c.pilot) << c.what;
        // Both sides are truth values: the single byte FC must appear for the two names read as
        // "Müller" and must be absent for the third, whose two characters are saved as C3 BC
        // again.
        EXPECT_EQ(Format(s).find("$PFLAC,S,PILOT,M\xfcller\r\n") != std::string::npos,
                  c.pilot == "M\u00fcller")
            << c.what;
    }
}

TEST(LoadThenSave, KeepsOnlyTheSettingsKeysAndNormalisesCflags) {
    // $FF has the competition bit set among others, and a save writes only that bit, as 0x02. No
    // row stores BAUD 9, so the default is written, and OTHER vanishes because Format passes on
    // the settings without the kept lines.
    const std::string file = "$PFLAC,S,CFLAGS,$FF\r\n$PFLAC,S,BAUD,9\r\n$PFLAC,S,OTHER,1\r\n";
    const std::string saved = Format(ReadConfiguration(file).settings);
    EXPECT_EQ(saved, Fixture("competition.txt"));
    // The value 4 lacks the competition bit, so the flag is off and no CFLAGS line is written.
    EXPECT_EQ(Format(ReadConfiguration("$PFLAC,S,CFLAGS,4\r\n").settings), Fixture("defaults.txt"));
}

struct Refusal {
    const char* what;
    // A pointer to member, so that one loop can set any of the text fields and look up its table
    // row with RowOf.
    std::string Settings::*field;
    std::string value;
    ErrorKind kind;
    std::size_t limit;     // for TooLong
    std::string character; // for Unencodable
};

// The limits differ because the keyword shares the line with the value: each is 253 less what
// stands before the value. "$PFLAC,S,PILOT," has 15 characters and leaves 238;
// "$PFLAC,S,GLIDERTYPE," has 20 and leaves 233. The length cases are one character over. The line
// feed case shows what a break could do: its second half would become a BAUD command of its own.
TEST(SaveCommand, RefusesWhatALineCannotHoldAndWritesNothing) {
    const Refusal cases[] = {
        {"pilot too long", &Settings::logPilot, std::string(239, 'p'), ErrorKind::TooLong, 238, ""},
        {"registration too long", &Settings::logAircraftId, std::string(236, 'r'),
         ErrorKind::TooLong, 235, ""},
        {"type too long", &Settings::logAircraftType, std::string(234, 't'), ErrorKind::TooLong,
         233, ""},
        {"class too long", &Settings::logCompetitionClass, std::string(235, 'c'),
         ErrorKind::TooLong, 234, ""},
        {"competition id too long", &Settings::logCompetitionId, std::string(238, 'i'),
         ErrorKind::TooLong, 237, ""},
        {"unmappable character", &Settings::logPilot, "Pilot \u2713", ErrorKind::Unencodable, 0,
         "\u2713"},
        {"line feed", &Settings::logAircraftId, "HB\n$PFLAC,S,BAUD,5", ErrorKind::LineBreak, 0, ""},
        {"carriage return", &Settings::logCompetitionId, "A\rB", ErrorKind::LineBreak, 0, ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // Written anew for each case, so that the check at the end of the loop speaks for this
        // save alone.
        const std::string file = dir.Write("flarmcfg.txt", "previous content\r\n");
        Settings s;
        s.*c.field = c.value;
        const Result<std::string, Errors> saved = SaveSettings(file, s);
        ASSERT_FALSE(saved) << c.what;
        ASSERT_EQ(saved.error().size(), 1u) << c.what;
        const Error& error = saved.error().front();
        EXPECT_EQ(error.kind, c.kind) << c.what;
        // Addresses are compared: the error must point at the row in the table itself, not at a
        // copy.
        EXPECT_EQ(error.setting, &RowOf(c.field)) << c.what;
        EXPECT_EQ(error.limit, c.limit) << c.what;
        EXPECT_EQ(error.character, c.character) << c.what;
        EXPECT_EQ(ReadBytes(file), "previous content\r\n") << c.what;
    }
    // The ID is checked apart from the others because it needs address mode switched on as well.
    // "$PFLAC,S,ID," has 12 characters, which leaves 241 of the 253.
    Settings longId;
    longId.deviceIdAddressMode = true;
    longId.deviceId = std::string(242, 'A');
    const Result<std::string, Errors> refused = FormatConfiguration(longId);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().front().setting, &RowOf(&Settings::deviceId));
    EXPECT_EQ(refused.error().front().limit, 241u);
}

// One round of changes serves: every value a save refuses is named, in the order of the file.
TEST(SaveCommand, RefusesEveryValueAtOnce) {
    // The fields are set in another order than they are expected in, so the errors cannot simply
    // follow the assignments here.
    Settings s;
    s.logCompetitionId = "A\rB";
    s.logPilot = std::string(300, 'p');
    s.logAircraftId = "HB \u2713";
    s.logAircraftType = "Duo Discus"; // fits
    s.deviceIdAddressMode = true;
    s.deviceId = std::string(242, 'A');
    TempDir dir;
    const std::string file = dir.Write("flarmcfg.txt", "previous content\r\n");
    const Result<std::string, Errors> saved = SaveSettings(file, s);
    ASSERT_FALSE(saved);
    const struct {
        std::string Settings::*field;
        ErrorKind kind;
        // Given for TooLong only; the other kinds leave it at 0.
        std::size_t length;
    } expected[] = {
        {&Settings::deviceId, ErrorKind::TooLong, 242},
        {&Settings::logPilot, ErrorKind::TooLong, 300},
        {&Settings::logAircraftId, ErrorKind::Unencodable, 0},
        {&Settings::logCompetitionId, ErrorKind::LineBreak, 0},
    };
    // Must stop the test on a mismatch, as the loop below indexes both lists by the same number.
    ASSERT_EQ(saved.error().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Error& error = saved.error()[i];
        EXPECT_EQ(error.setting, &RowOf(expected[i].field)) << i << " " << error;
        EXPECT_EQ(error.kind, expected[i].kind) << i << " " << error;
        EXPECT_EQ(error.length, expected[i].length) << i << " " << error;
    }
    EXPECT_EQ(ReadBytes(file), "previous content\r\n");
}

TEST(SaveCommand, LimitsCountCharactersOfTheFileNotBytesOfUtf8) {
    // The text comes to 476 bytes in memory but 238 in the file, exactly the pilot's limit. One
    // more "é" makes it 239 and is refused.
    std::string pilot;
    for (int i = 0; i < 238; ++i) {
        pilot += "\u00e9"; // one byte in the file, two in UTF-8
    }
    Settings s;
    s.logPilot = pilot;
    EXPECT_TRUE(FormatConfiguration(s));
    s.logPilot += "\u00e9";
    EXPECT_FALSE(FormatConfiguration(s));
}

TEST(SaveCommand, ErrorsNameTheField) {
    Settings s;
    s.logAircraftType = std::string(300, 'x');
    // This path could not be written either, yet the single error names the field: the values are
    // checked first, and a refused value ends the save before the folder matters.
    const Result<std::string, Errors> saved = SaveSettings("/nonexistent/x", s);
    ASSERT_FALSE(saved);
    ASSERT_EQ(saved.error().size(), 1u);
    EXPECT_EQ(saved.error().front().setting, &RowOf(&Settings::logAircraftType))
        << saved.error().front();
}

// Texts the file can carry back unchanged: Windows-1252 characters but the separators.
std::string RandomText(std::mt19937& rng, std::size_t maxLength) {
    // Holds 253 of the 256 byte values. A comma would end the value on loading and a line break is
    // refused on saving, so those three are left out; control characters and the NUL stay in.
    // Built once, at the first call.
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
    // The length is drawn in bytes of the file, the unit that MaxValueLength counts in; decoding
    // to UTF-8 comes last and may make the string longer.
    std::string bytes(length(rng), ' ');
    for (char& c : bytes) {
        c = alphabet[pick(rng)];
    }
    return DecodeCp1252(bytes);
}

TEST(RoundTrip, AnySettingsThatSaveAcceptsLoadBackEqual) {
    // The fixed seed yields the same sequence on each run with the same standard library, so the
    // iteration number in a failure message can be reproduced.
    std::mt19937 rng(20261215);
    const auto row = [&](ChoiceTable table) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(table.size()) - 1)(rng);
    };
    TempDir dir;
    const std::string file = dir / "flarmcfg.txt";
    for (int i = 0; i < 300; ++i) {
        Settings s;
        // Walks the table instead of naming fields, so a new setting of one of these four kinds is
        // covered without a change here.
        for (const SettingRow& setting : SettingTable) {
            switch (setting.kind) {
            case SettingKind::List:
                s.*setting.row = row(*setting.table);
                break;
            case SettingKind::Flag:
                s.*setting.flag = rng() % 2 == 0;
                break;
            case SettingKind::DeviceId:
                // With the flag off, the ID keeps its default, since a load shows FFFFFF in
                // automatic mode and any other text would not compare equal. With it on, FFFFFF is
                // drawn again because it would load as automatic. The digits are in upper case
                // because a load turns them into that.
                s.*setting.flag = rng() % 2 == 0;
                if (s.*setting.flag) {
                    const char* hex = "0123456789ABCDEF";
                    do {
                        (s.*setting.text).clear();
                        for (int k = 0; k < 6; ++k) {
                            s.*setting.text += hex[rng() % 16];
                        }
                    } while (s.*setting.text == AutomaticDeviceId);
                }
                break;
            case SettingKind::Text:
                s.*setting.text = RandomText(rng, MaxValueLength(setting.Keyword()));
                break;
            }
        }

        ASSERT_TRUE(SaveSettings(file, s));
        const Result<Loaded> loaded = LoadSettings(file);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded.value().settings, s) << "iteration " << i;
        // A file this editor saved holds nothing that the window cannot show.
        ASSERT_EQ(loaded.value().findings, std::vector<Finding>{}) << "iteration " << i;
    }
}

// These inputs need not survive unchanged, as a load may cut or replace parts of them. What must
// hold is that one save settles them: reading the saved file gives the same settings as the first
// reading. The last input is built with an explicit length, without which it would end at the NUL.
TEST(RoundTrip, LoadSaveLoadGivesTheFirstLoadsSettings) {
    const std::string contents[] = {
        Fixture("foreign.txt"),
        Fixture("every_setting.txt"),
        "$PFLAC,S,PILOT,a$b\r\n$PFLAC,S,COMPID,\x81\x8d\x8f\x90\x9d\r$PFLAC,S,ID,abcdef\r\n",
        "junk $PFLAC,S,GLIDERID,  spaced  \r\n$PFLAC,S,GLIDERID2,second\n",
        std::string("$PFLAC,S,PILOT,nul\0inside\r\n", 28),
    };
    for (const std::string& content : contents) {
        const Settings first = ReadConfiguration(content).settings;
        const std::string saved = Format(first);
        EXPECT_EQ(ReadConfiguration(saved).settings, first) << content;
    }
}

TEST(RoundTrip, ALoadedValueTooLongForItsLineIsRefusedAtSaveNotCut) {
    const Settings loaded =
        ReadConfiguration("$PFLAC,S,PILOT," + std::string(300, 'n') + "\r\n").settings;
    // The load keeps 240 of the 300 letters, which with the 15 characters before them make 255.
    // That is still two more than the 238 a save accepts, so the save must refuse the value and
    // not shorten it silently.
    EXPECT_EQ(loaded.logPilot.size(), 240u);
    const Result<std::string, Errors> r = FormatConfiguration(loaded);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().front().setting, &RowOf(&Settings::logPilot));
}

// A pilot's card file: settings, then what a flight planner adds, with a waypoint name in the
// file's own encoding; and the lines a save keeps of it when asked.
struct KeepCase {
    const char* what;
    std::string file;
    // The lines in file order, as raw bytes without their line ends.
    std::vector<std::string> kept;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeepCase. Failure messages then show the case's name instead of a dump of its members.
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.what;
}

std::string TaskFile(std::string_view lineEnd, std::string_view zurich, bool lastLineEnded) {
    std::string file;
    for (const std::string_view line :
         {"$PFLAC,S,BAUD,5", "$PFLAC,S,PILOT,Muster", "// task of the day",
          "$PFLAC,S,NEWTASK,Dreieck", "$PFLAC,S,ADDWP,4702217N,00818350E,Start",
          "$PFLAC,S,ADDWP,4659700N,00754000E,"}) {
        file += std::string(line) + std::string(lineEnd);
    }
    // The last line written so far ends in a comma, waiting for its name. Inserting before the
    // line end completes it: with CR LF the name goes in two bytes from the end.
    file.insert(file.size() - lineEnd.size(), zurich);
    file += "$PFLAC,S,ADDWP,4714000N,00721000E,TP2" + std::string(lineEnd);
    file += "$PFLAC,S,ADDWP,4702217N,00818350E,Finish";
    return lastLineEnded ? file + std::string(lineEnd) : file;
}

// What TaskFile writes without its BAUD and PILOT lines; the two functions must be changed
// together.
std::vector<std::string> TaskLines(std::string_view zurich) {
    return {"// task of the day",
            "$PFLAC,S,NEWTASK,Dreieck",
            "$PFLAC,S,ADDWP,4702217N,00818350E,Start",
            "$PFLAC,S,ADDWP,4659700N,00754000E," + std::string(zurich),
            "$PFLAC,S,ADDWP,4714000N,00721000E,TP2",
            "$PFLAC,S,ADDWP,4702217N,00818350E,Finish"};
}

class OtherLines : public testing::TestWithParam<KeepCase> {};

TEST_P(OtherLines, AreEveryLineButBlankOnesAndSettingsInAnySpelling) {
    const TextLines& kept = ReadConfiguration(GetParam().file).keptLines.lines;
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()), GetParam().kept);
}

// Kept: settings first as ever, then the kept lines in order, each ended by CR LF; loaded again
// and saved again, byte for byte the same.
TEST_P(OtherLines, FollowTheSettingsAndSurviveSavingTwice) {
    const Loaded first = ReadConfiguration(GetParam().file);
    const Result<std::string, Errors> saved = FormatConfiguration(first.settings, first.keptLines);
    ASSERT_TRUE(saved);
    // Format gives the settings alone, so what follows them must be exactly the kept lines,
    // whatever line ends the source file had.
    std::string expected = Format(first.settings);
    for (const std::string& line : GetParam().kept) {
        expected += line + "\r\n";
    }
    // The kept lines are then raw bytes of the file, also in the UTF-8 case, and can be appended
    // above without conversion.
    ASSERT_FALSE(first.keptLines.inUtf8);
    EXPECT_EQ(saved.value(), expected);

    // The second pass shows that kept lines neither grow nor shrink. In the case with a CR at the
    // end of the file, "End\r" is saved as "End\r\r\n"; reading takes off one CR with the LF and
    // gives "End\r" again.
    const Loaded second = ReadConfiguration(saved.value());
    EXPECT_EQ(second.settings, first.settings);
    EXPECT_EQ(second.keptLines, first.keptLines);
    const Result<std::string, Errors> again =
        FormatConfiguration(second.settings, second.keptLines);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), saved.value());
}

// A line with a setting anywhere in it is dropped whole, because keeping it would leave a second
// value for that setting in the saved file. This explains the two lone-CR cases: the text is a
// single line there, lost altogether if it contains BAUD, and kept with its CRs inside if it holds
// no setting.
INSTANTIATE_TEST_SUITE_P(
    Files, OtherLines,
    testing::Values(
        KeepCase{"Windows-1252 task", TaskFile("\r\n", "Z\xFCrich", true), TaskLines("Z\xFCrich")},
        KeepCase{"UTF-8 task", TaskFile("\r\n", "Z\xC3\xBCrich", true), TaskLines("Z\xC3\xBCrich")},
        KeepCase{"LF only", TaskFile("\n", "Z\xFCrich", true), TaskLines("Z\xFCrich")},
        KeepCase{"last line not ended", TaskFile("\r\n", "Z\xFCrich", false),
                 TaskLines("Z\xFCrich")},
        // A CR not before an LF is the line's own.
        KeepCase{"CR at the end of the file",
                 "note\r\n$PFLAC,S,ADDWP,x,y,End\r",
                 {"note", "$PFLAC,S,ADDWP,x,y,End\r"}},
        KeepCase{"lower case and duplicate settings",
                 "$pflac,s,baud,3\r\n$PFLAC,S,BAUD,1\r\n$PFLAC,S,BAUD,4\r\n$PFLAC,S,PRIV,1\r\n",
                 {"$PFLAC,S,PRIV,1"}},
        KeepCase{"blank lines", "\r\n  \t\r\n\n$PFLAC,S,BAUD,1\r\n \t x\r\n", {" \t x"}},
        // Anywhere on its line, with blanks, without "$", and by the reader's prefix rule.
        KeepCase{"settings hidden in other lines",
                 "// $PFLAC,S,BAUD,1 was 4800\r\n$GPRMC,1 $PFLAC,S,BAUD,4\r\n"
                 " $ pflac , s , pilot,x\r\nPFLAC,S,LOGINT,2\r\n$PFLAC,S,IDX,1\r\n"
                 "$PFLAC,S,I,1\r\n$PFLAC,S,,ID\r\nPFLAC,S,PFLAC,S,FREQ\r\n",
                 {"$PFLAC,S,I,1", "$PFLAC,S,,ID"}},
        // Blanks inside a word: named in the box as the setting's, so not kept either.
        KeepCase{"blanks inside words",
                 "$PF LAC,S,BAUD,3\r\n$PFLAC,S,BA UD,3\r\nP F L A C,S,FREQ\r\n$PFLAC,S,NO TE,1\r\n",
                 {"$PFLAC,S,NO TE,1"}},
        // The reader sees one line where a CR alone ends each.
        KeepCase{"CR only", "$PFLAC,S,BAUD,1\r$PFLAC,S,NEWTASK,x\r", {}},
        KeepCase{"CR only, no settings",
                 "$PFLAC,S,NEWTASK,x\r$PFLAC,S,ADDWP,y\r",
                 {"$PFLAC,S,NEWTASK,x\r$PFLAC,S,ADDWP,y\r"}}),
    test::CaseName());

// Little-endian UTF-16 with its byte-order mark, as a Windows editor saves "Unicode".
std::string Utf16(std::u16string_view text) {
    // The mark FF FE announces the low byte first, and each unit follows in that order: "ü",
    // U+00FC, becomes FC 00. Surrogates need no special treatment, as units are copied one by one.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Read as its text: the settings show, and the kept lines are written in Windows-1252, or
// refused where it cannot hold them.
TEST(LoadCommand, ReadsUtf16FilesAsTheirText) {
    const Loaded loaded = ReadConfiguration(
        Utf16(u"$PFLAC,S,BAUD,5\r\n$PFLAC,S,PILOT,M\u00FCller\r\n// Z\u00FCrich\r\n"));
    EXPECT_EQ(loaded.settings.baudRate, 5);
    EXPECT_EQ(loaded.settings.logPilot, "M\u00FCller");
    ASSERT_EQ(loaded.findings.size(), 2u);
    EXPECT_EQ(loaded.findings[0].kind, FindingKind::Encoding);
    EXPECT_EQ(loaded.findings[0].encoding, TextEncoding::Utf16);
    EXPECT_EQ(loaded.findings[1].kind, FindingKind::CommentLines);
    // Unlike the lines of an 8-bit file, these have been decoded and are held in UTF-8, so a save
    // has to encode them. That is why "Zürich" ends up with the single byte FC below.
    EXPECT_EQ(loaded.keptLines, (KeptLines{.lines = {"// Z\u00FCrich"}, .inUtf8 = true}));
    const Result<std::string, Errors> saved =
        FormatConfiguration(loaded.settings, loaded.keptLines);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved.value().ends_with("$PFLAC,S,PILOT,M\xFCller\r\n"
                                        "$PFLAC,S,GLIDERID,\r\n$PFLAC,S,GLIDERTYPE,\r\n"
                                        "$PFLAC,S,COMPCLASS,\r\n$PFLAC,S,COMPID,\r\n"
                                        "// Z\xFCrich\r\n"));

    // Windows-1252 has "ó" but neither "Ł" nor "ź". The error carries the whole kept line and the
    // first character that does not fit.
    const Loaded polish = ReadConfiguration(Utf16(u"$PFLAC,S,ADDWP,x,y,\u0141\u00F3d\u017A\r\n"));
    const Result<std::string, Errors> refused =
        FormatConfiguration(polish.settings, polish.keptLines);
    ASSERT_FALSE(refused);
    ASSERT_EQ(refused.error().size(), 1u);
    EXPECT_EQ(refused.error()[0].kind, ErrorKind::Unencodable);
    EXPECT_EQ(refused.error()[0].keptLine, "$PFLAC,S,ADDWP,x,y,\u0141\u00F3d\u017A");
    EXPECT_EQ(refused.error()[0].character, "\u0141");

    // Without its mark it is no text this editor reads.
    const std::string unmarked = Utf16(u"$PFLAC,S,BAUD,5\r\n").substr(2);
    // With the mark cut off, a zero byte follows each letter and the BAUD line is not recognised,
    // so the default row applies instead of row 5.
    EXPECT_EQ(ReadConfiguration(unmarked).settings, Settings{});
}

// A save that a load could not read back is refused, with every refused value; the old file stays.
TEST(OtherLines, ASaveThatALoadWouldRefuseIsRefused) {
    // Lines of 1 KiB, CR LF included, then one that brings the kept lines to exactly the limit.
    const std::size_t rest = MaxKeptLinesSize - 2000 * 1024;
    // Each of the 2000 lines takes 1022 letters and CR LF, 1024 bytes. The last line also needs
    // two bytes for its end, so rest - 2 letters reach the limit exactly and rest - 1 exceed it by
    // one byte.
    const auto keptLines = [](std::size_t lastLine) {
        KeptLines kept;
        for (int i = 0; i < 2000; ++i) {
            kept.lines.push_back(std::string(1022, 'w'));
        }
        kept.lines.push_back(std::string(lastLine, 'w'));
        return kept;
    };
    Settings s;
    s.logPilot = std::string(MaxValueLength("PILOT"), 'p');
    const Result<std::string, Errors> full = FormatConfiguration(s, keptLines(rest - 2));
    ASSERT_TRUE(full);
    // The limit applies to the kept lines alone: with the settings in front, the file is larger
    // than that and must still load, as checked next.
    EXPECT_GT(full.value().size(), MaxKeptLinesSize);
    TempDir dir;
    const std::string largest = dir.Write("largest.txt", full.value());
    const Result<Loaded> loaded = LoadSettings(largest);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().keptLines, keptLines(rest - 2));
    EXPECT_EQ(loaded.value().settings, s);

    const KeptLines kept = keptLines(rest - 1);
    // A second fault on purpose: the refused value and the oversized lines must be reported
    // together, the value first.
    s.logPilot = "two\nlines";
    const std::string file = dir.Write("flarmcfg.txt", "$PFLAC,S,BAUD,0\r\n");
    const Result<std::string, Errors> saved = SaveSettings(file, s, kept);
    ASSERT_FALSE(saved);
    ASSERT_EQ(saved.error().size(), 2u);
    EXPECT_EQ(saved.error()[0].kind, ErrorKind::LineBreak);
    const Error& tooLarge = saved.error()[1];
    EXPECT_EQ(tooLarge.kind, ErrorKind::TooLarge);
    EXPECT_EQ(tooLarge.file, file);
    EXPECT_EQ(tooLarge.length, MaxKeptLinesSize + 1);
    EXPECT_EQ(tooLarge.limit, MaxKeptLinesSize);
    EXPECT_EQ(ReadBytes(file), "$PFLAC,S,BAUD,0\r\n");
}

// Whatever a load takes, a save writes back without a refusal for its size, and the file it
// writes loads again with the same lines: also where the line ends grow by a CR each.
TEST(OtherLines, ALoadedFileAlwaysSavesBack) {
    const std::string settings = "$PFLAC,S,PILOT,Ann\r\n";
    const auto filled = [&](std::string_view line, std::string_view last) {
        std::string content = settings;
        // Leaves room for the last piece, so the size never passes the limit and the subtraction
        // for the padding cannot go below zero. The padding brings the content to exactly the
        // limit.
        while (content.size() + line.size() + last.size() <= MaxConfigurationFileSize) {
            content += line;
        }
        content += last;
        content += std::string(MaxConfigurationFileSize - content.size(), 'z');
        return content;
    };
    const auto utf16Lines = [] {
        std::string content = Utf16(u"$PFLAC,S,PILOT,Ann\r\n");
        while (content.size() + 4 <= MaxConfigurationFileSize) {
            // The explicit length is needed for the zero bytes. Each such line takes four bytes
            // here and three in the saved file: E4, CR and LF.
            content += std::string("\xE4\x00\x0A\x00", 4); // "ä" and LF
        }
        return content;
    };
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"CR LF lines, the last without an end", filled("$PFLAC,S,ADDWP,1\r\n", "x")},
        {"lines ended by LF alone", filled("$PFLAC,S,K,1\n", "x\n")},
        {"lines of one letter", filled("x\n", "x")},
        {"UTF-16 lines of letters beyond ASCII", utf16Lines()},
    };
    for (const auto& c : cases) {
        // Guards the test's own input: content above the limit would fail for another reason than
        // the one tested.
        ASSERT_LE(c.content.size(), MaxConfigurationFileSize) << c.what;
        TempDir dir;
        const std::string file = dir.Write("flarmcfg.txt", c.content);
        const Result<Loaded> loaded = LoadSettings(file);
        ASSERT_TRUE(loaded) << c.what << ": " << loaded.error();
        ASSERT_FALSE(loaded.value().keptLines.lines.empty()) << c.what;
        const Result<std::string, Errors> saved =
            SaveSettings(file, loaded.value().settings, loaded.value().keptLines);
        ASSERT_TRUE(saved) << c.what << ": " << saved.error().front();
        const Result<Loaded> again = LoadSettings(file);
        ASSERT_TRUE(again) << c.what << ": " << again.error();
        EXPECT_EQ(again.value().settings, loaded.value().settings) << c.what;
        // Only the number of lines is compared, because the UTF-16 case is held in UTF-8 at first
        // and comes back as Windows-1252 bytes after the save.
        EXPECT_EQ(again.value().keptLines.lines.size(), loaded.value().keptLines.lines.size())
            << c.what;
    }
}

// Faults on the way to or from the disk: a clear error naming the file, nothing lost.
class CommandFaults : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each starts with its own folder and
    // the counts of directory entries below hold.
    TempDir dir;
    const std::string previous = "$PFLAC,S,BAUD,0\r\n";
};

TEST_F(CommandFaults, FailedSaveLeavesThePreviousFileAndSaysWhy) {
    const struct {
        const char* what;
        std::string target;
        // ErrorKind::System comes with the errno in errnum; for the other kinds errnum stays 0.
        ErrorKind kind;
        int errnum;
    } cases[] = {
        {"missing folder", dir / "missing/flarmcfg.txt", ErrorKind::System, ENOENT},
        {"folder", dir.path().string(), ErrorKind::Folder, 0},
        {"device", "/dev/null", ErrorKind::NotRegular, 0},
        {"empty name", "", ErrorKind::System, ENOENT},
    };
    for (const auto& c : cases) {
        const Result<std::string, Errors> saved = SaveSettings(c.target, EverySetting());
        ASSERT_FALSE(saved) << c.what;
        ASSERT_EQ(saved.error().size(), 1u) << c.what;
        const Error& error = saved.error().front();
        EXPECT_EQ(error.file, c.target) << error;
        EXPECT_EQ(error.kind, c.kind) << error;
        EXPECT_EQ(error.errnum, c.errnum) << error;
    }
    // Would fail if the save had put an ordinary file in the place of the device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0)
        << "a temporary file was left behind";
}

TEST_F(CommandFaults, SaveOntoAFullDiskKeepsThePreviousFile) {
    const std::string file = dir.Write("flarmcfg.txt", previous);
    // A file-size limit below the new file's size stands in for a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Going over the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with EFBIG instead. The previous file, 17 bytes long, is written
    // before the limit applies.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered, so the test can raise it again without special rights.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result<std::string, Errors> saved = SaveSettings(file, EverySetting());
    // The limit and the handler are restored before anything is asserted: a failed ASSERT leaves
    // the function at once, and the rest of the test program would go on with a limit of 100
    // bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().front().errnum, EFBIG) << saved.error().front();
    EXPECT_EQ(ReadBytes(file), previous);
    // The previous file is the single entry, so no partly written file remains beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(CommandFaults, SaveThroughASymbolicLinkReplacesItsTarget) {
    const std::string target = dir.Write("real.txt", previous);
    // The link is relative and resolves in its own folder. A save that replaced the link itself
    // would leave real.txt with its old content and turn flarmcfg.txt into an ordinary file.
    std::filesystem::create_symlink("real.txt", dir / "flarmcfg.txt");
    ASSERT_TRUE(SaveSettings(dir / "flarmcfg.txt", Settings{}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "flarmcfg.txt"));
    EXPECT_EQ(ReadBytes(target), Fixture("defaults.txt"));
}

TEST_F(CommandFaults, FailedLoadLeavesTheSettingsAndSaysWhy) {
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a load that
    // did so would hang instead of failing. /dev/zero, further down, would never reach an end.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string big = dir.Write("big.txt", std::string(4u << 20, ' '));
    // Short lines ended by LF alone, which a save ends by CR LF: 2.25 MiB of kept lines.
    std::string shortLines;
    // 3 << 18 is 786432 lines of two bytes, 1.5 MiB as a file. The excess shows only when a CR is
    // counted for each line.
    for (std::size_t i = 0; i < (3u << 18); ++i) {
        shortLines += "x\n";
    }
    const std::string kept = dir.Write("kept.txt", shortLines);
    const struct {
        const char* what;
        std::string file;
        ErrorKind kind;
        int errnum;
    } cases[] = {
        {"missing", dir / "missing.txt", ErrorKind::System, ENOENT},
        {"folder", dir.path().string(), ErrorKind::Folder, 0},
        {"named pipe", dir / "pipe", ErrorKind::NotRegular, 0},
        {"endless device", "/dev/zero", ErrorKind::NotRegular, 0},
        {"four MiB", big, ErrorKind::TooLarge, 0},
        {"kept lines larger than a save writes", kept, ErrorKind::TooLarge, 0},
    };
    for (const auto& c : cases) {
        const Result<Loaded> loaded = LoadSettings(c.file);
        ASSERT_FALSE(loaded) << c.what;
        EXPECT_EQ(loaded.error().file, c.file) << loaded.error();
        EXPECT_EQ(loaded.error().kind, c.kind) << loaded.error();
        EXPECT_EQ(loaded.error().errnum, c.errnum) << loaded.error();
        // Both cases are TooLarge, and the limit tells them apart: one for the file as read, one
        // for the lines as a save would write them. For the latter, length is the size after
        // saving, three bytes for each two of the file.
        if (c.file == big) {
            EXPECT_EQ(loaded.error().limit, MaxReadFileSize);
        } else if (c.file == kept) {
            EXPECT_EQ(loaded.error().limit, MaxKeptLinesSize);
            EXPECT_EQ(loaded.error().length, shortLines.size() / 2 * 3);
        }
    }
}

TEST_F(CommandFaults, LongFileNamesAreUsedWhole) {
    // Longer than 255 bytes as a path, each component within the file system's limit.
    const std::string folder = dir / std::string(200, 'd');
    std::filesystem::create_directory(folder);
    // The folder's own name has 200 bytes and the file's 204, so the path exceeds 404 bytes.
    const std::string file = folder + "/" + std::string(200, 'f') + ".txt";
    ASSERT_TRUE(SaveSettings(file, EverySetting()));
    const Result<Loaded> loaded = LoadSettings(file);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().settings, EverySetting());
}

} // namespace
} // namespace varnix
