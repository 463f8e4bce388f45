// The device's command line, run as the program itself against the simulated device on a
// pseudo-terminal, without a display.

#include "pty_device.h"
#include "simulated_device.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnix::test {
namespace {

using namespace Qt::StringLiterals;

// exitCode stays -1 when the program did not start or end normally, which no test expects.
// outBytes keeps the output as it came: a Windows-1252 byte such as 0xFC is no valid UTF-8 by
// itself and would be lost in out.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

ProgramRun RunProgram(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these the program cannot reach the desktop's display or inherit a Qt platform chosen
    // for the test run. LANGUAGE goes as well, since it can name a language beside LC_ALL.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"}) {
        environment.remove(QLatin1String(name));
    }
    // The program answers in English whatever the desktop running the test speaks.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARNIX_TOOL_EXECUTABLE), arguments);
    ProgramRun run;
    // A start that fails skips the wait for the end. The wait is bounded at 30 seconds, so a
    // program that hangs fails its test instead of stopping the whole run.
    if (!process.waitForStarted() || !process.waitForFinished(30000) ||
        process.exitStatus() != QProcess::NormalExit) {
        // Ended and waited for here, because a QProcess must not be destroyed while its program
        // still runs. ADD_FAILURE does not leave the function, so the caller still gets a
        // ProgramRun, with empty output.
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end by itself";
        return run;
    }
    run.exitCode = process.exitCode();
    run.outBytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Joins the lines as a configuration file holds them, each closed by CR LF, the last one too. The
// tests use it both for files to write and for the exact bytes expected from a read.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

class DeviceCommandLineTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running, so no test works with paths in
    // a folder that was never made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs the program against device; the device's answers may be read after.
    ProgramRun RunWith(SimulatedDevice& device, QStringList arguments,
                       std::size_t unplugAfter = static_cast<std::size_t>(-1)) {
        PtyDevice pty(device);
        EXPECT_FALSE(pty.path().empty());
        // The default is the largest std::size_t, a count that no run reaches, so the plug stays
        // in unless a test gives a number.
        pty.unplugAfter(unplugAfter);
        // Prepended in reverse: the path first, then the option before it, which gives "--device",
        // the path and then the test's own arguments.
        arguments.prepend(QString::fromStdString(pty.path()));
        arguments.prepend(u"--device"_s);
        ProgramRun run = RunProgram(arguments);
        // Stopped before the device's record is looked at, here and in the tests that read device
        // after the call.
        pty.stop();
        // No command ever reached the device without its valid checksum.
        EXPECT_EQ(device.badCommands, 0u);
        return run;
    }
    // Gives a path in the test's folder and writes the file only when there is content. Without
    // content nothing is created, as a test of --read needs, so this cannot make an empty file.
    QString File(const char* name, const std::string& content = {}) {
        const QString path = dir.filePath(QLatin1String(name));
        if (!content.empty()) {
            // Opened without QIODevice::Text, so that CR LF and single Windows-1252 bytes reach
            // the disk unchanged. The file is closed at the end of this block, before the program
            // gets its path.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content.data(), static_cast<qint64>(content.size()));
        }
        return path;
    }
    // A file that cannot be opened reads as empty, so a missing file shows up as a mismatch with
    // the expected content.
    static std::string Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir;
};

TEST_F(DeviceCommandLineTest, InfoNamesWhatTheDeviceIsAndReports) {
    SimulatedDevice device;
    // Taken once, so that the device's dates and the expected lines agree. Dates relative to today
    // keep the test valid on any day: yesterday has expired, and 20 days ahead is still valid but
    // close enough for the warning.
    const QDate today = QDate::currentDate();
    device.info["SWEXP"] = today.addDays(-1).toString(Qt::ISODate).toStdString();
    device.info["OBSTEXP"] = today.addDays(20).toString(Qt::ISODate).toStdString();
    device.errors = {{3, 0x11}, {2, 0x42}};
    const ProgramRun run = RunWith(device, {u"--info"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        u"Device type: PowerFLARM-Core"_s,
        u"Firmware: 7.20, valid until %1 (EXPIRED)"_s.arg(today.addDays(-1).toString(Qt::ISODate)),
        u"Obstacle database: alps-2026-10, valid until %1 (expires soon)"_s.arg(
            today.addDays(20).toString(Qt::ISODate)),
        u"Radio ID: DD1234 (FLARM ID)"_s,
        u"Serial number: 1234567"_s,
        u"Capabilities: AUD;OBST;IGC"_s,
        u"Error 0x11: the firmware has expired; update it"_s,
        u"Error 0x42: another aircraft uses the same radio ID; its alarms are suppressed"_s,
    };
    EXPECT_EQ(lines, expected) << run.out.toStdString();
    // --info must leave the device as it was: it may ask, but not set.
    EXPECT_TRUE(device.SetCommands().empty());
}

TEST_F(DeviceCommandLineTest, ReadGivesTheDevicesValuesAsSaveWritesThem) {
    SimulatedDevice device;
    // A key the device does not know: the file gets no FREQ line, the error output names it, and
    // the exit code is still 0.
    device.values.erase("FREQ");
    device.values["PILOT"] = "M\xFCller Hans";
    // Bit 1 is the competition flag and bit 0 is another. The file must hold 0x03 as the device
    // gave it, not the 0x02 that the setting table writes for a set flag.
    device.values["CFLAGS"] = "0x03";
    const QString file = File("read.txt");
    ProgramRun run = RunWith(device, {u"--read"_s, file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::string expected =
        Lines({"$PFLAC,S,BAUD,2", "$PFLAC,S,RANGE,2000", "$PFLAC,S,NMEAOUT,71", "$PFLAC,S,ACFT,1",
               "$PFLAC,S,CFLAGS,0x03", "$PFLAC,S,ID,FFFFFF", "$PFLAC,S,LOGINT,4",
               "$PFLAC,S,PILOT,M\xFCller Hans", "$PFLAC,S,GLIDERID,", "$PFLAC,S,GLIDERTYPE,",
               "$PFLAC,S,COMPCLASS,", "$PFLAC,S,COMPID,"});
    EXPECT_EQ(Read(file), expected);
    EXPECT_TRUE(run.err.contains(u"FREQ"_s)) << run.err.toStdString();

    // To the standard output, and back: writing what was read sends nothing.
    SimulatedDevice same = device;
    // The copy brings along the commands of the first run. They are cleared once only, so the last
    // check covers both the read to "-" and the write.
    same.commands.clear();
    run = RunWith(same, {u"--read"_s, u"-"_s});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.outBytes.toStdString(), expected);
    run = RunWith(same, {u"--write"_s, file});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(same.SetCommands().empty());
}

TEST_F(DeviceCommandLineTest, WriteSendsOnlyTheChangesEachConfirmed) {
    SimulatedDevice device;
    // The file's 0x02 sets bit 1 and the device's bit 0 must survive: 1 | 2 = 3, hence "CFLAGS,3"
    // below.
    device.values["CFLAGS"] = "1";
    // Differs from the file's DD1234 in letter case only, which is the same address, so no ID
    // command is expected.
    device.values["ID"] = "dd1234";
    const QString file = File(
        "write.txt", Lines({"$PFLAC,S,BAUD,5", "$PFLAC,S,FREQ,100", "$PFLAC,S,RANGE,5000",
                            "$PFLAC,S,NMEAOUT,3", "$PFLAC,S,ACFT,1", "$PFLAC,S,CFLAGS,0x02",
                            "$PFLAC,S,ID,DD1234", "$PFLAC,S,LOGINT,4", "$PFLAC,S,PILOT,Anna"}));
    const ProgramRun run = RunWith(device, {u"--write"_s, file});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // The order counts. BAUD comes first in the file but is sent last, since it changes the speed
    // of the very connection that the other changes use. For NMEAOUT the file's 3 meets the
    // device's 71 and becomes 73, keeping the 7.
    EXPECT_EQ(device.SetCommands(), (std::vector<std::string>{"RANGE,5000", "NMEAOUT,73",
                                                              "CFLAGS,3", "PILOT,Anna", "BAUD,5"}));
    EXPECT_EQ(device.rate, 57600);
    EXPECT_EQ(device.commands.back(), "PFLAC,R,BAUD"); // read back at the new rate
    EXPECT_TRUE(run.out.contains(u"NMEAOUT: \"71\" -> \"73\", confirmed by the device"_s))
        << run.out.toStdString();
    // One confirmation for each of the five commands above; a line for an unchanged setting would
    // raise the count.
    EXPECT_EQ(run.out.count(u"confirmed by the device"_s), 5);
}

TEST_F(DeviceCommandLineTest, ExitStatuses) {
    // Both values differ from the device's, so a write that runs through sends two set commands.
    // The rows share this file, which the program only reads.
    const QString good = File("good.txt", Lines({"$PFLAC,S,LOGINT,1", "$PFLAC,S,RANGE,3000"}));
    // Each row prepares a fresh device, runs the program once and states the outcome: 0 for
    // success, 3 for a file error, 4 for no device or a lost connection, 5 for a device that
    // refuses. The lambdas capture nothing, so they convert to the plain function pointer.
    const struct {
        const char* name;
        void (*device)(SimulatedDevice&);
        QStringList arguments;
        std::size_t unplugAfter;
        int exitCode;
        const char* named; // in the output
        std::size_t setCommands;
    } rows[] = {
        {"refused while moving",
         [](SimulatedDevice& d) { d.moving = true; },
         {u"--write"_s, good},
         static_cast<std::size_t>(-1),
         5,
         "while moving",
         2},
        {"one refused, the other done",
         [](SimulatedDevice& d) { d.refused = {"RANGE"}; },
         {u"--write"_s, good},
         static_cast<std::size_t>(-1),
         5,
         "out of its range",
         2},
        {"in flight nothing sent",
         [](SimulatedDevice& d) { d.inFlight = true; },
         {u"--write"_s, good},
         static_cast<std::size_t>(-1),
         5,
         "in flight",
         0},
        {"silent device",
         [](SimulatedDevice& d) { d.silent = true; },
         {u"--info"_s},
         static_cast<std::size_t>(-1),
         4,
         "No device answers",
         0},
        {"only a wrong rate",
         [](SimulatedDevice&) {},
         {u"--baud"_s, u"9600"_s, u"--info"_s},
         static_cast<std::size_t>(-1),
         4,
         "No device answers",
         0},
        {"rate found",
         [](SimulatedDevice& d) { d.rate = 57600; },
         {u"--info"_s},
         static_cast<std::size_t>(-1),
         0,
         "Device type",
         0},
        {"custom rate given",
         [](SimulatedDevice& d) { d.rate = 28800; },
         {u"--baud"_s, u"28800"_s, u"--info"_s},
         static_cast<std::size_t>(-1),
         0,
         "Device type",
         0},
        {"lost answers asked again",
         [](SimulatedDevice& d) { d.answersToDrop = 2; },
         {u"--baud"_s, u"19200"_s, u"--info"_s},
         static_cast<std::size_t>(-1),
         0,
         "Device type",
         0},
        {"pulled plug while reading",
         [](SimulatedDevice&) {},
         {u"--read"_s, u"-"_s},
         5,
         4,
         "connection",
         0},
        {"pulled plug while writing",
         [](SimulatedDevice&) {},
         {u"--write"_s, good},
         15, // the reads, $PFLAJ and the first change
         4,
         "connection",
         1},
        {"unreadable file",
         [](SimulatedDevice&) {},
         {u"--write"_s, u"/nonexistent/f.txt"_s},
         static_cast<std::size_t>(-1),
         3,
         "f.txt",
         0},
        {"unwritable file",
         [](SimulatedDevice&) {},
         {u"--read"_s, u"/nonexistent/f.txt"_s},
         static_cast<std::size_t>(-1),
         3,
         "f.txt",
         0},
    };
    // Some rows make sense in pairs. A device at 57600 is found without --baud, while --baud 9600
    // fails, because a given rate is the only one tried. A refused RANGE still counts two set
    // commands, since one refusal does not stop the other change; in flight the count is 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatedDevice device;
        row.device(device);
        const ProgramRun run = RunWith(device, row.arguments, row.unplugAfter);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.out.toStdString() << run.err.toStdString();
        // Both streams are searched together, so a row does not tell which of them carries the
        // text.
        EXPECT_TRUE((run.out + run.err).contains(QLatin1String(row.named)))
            << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(device.SetCommands().size(), row.setCommands);
    }
}

// A wrong command line ends with 1 and a pointer to --help before anything goes to the device.
// RunWith puts --device and a valid port in front, so the empty row stands for a call that names
// no action.
TEST_F(DeviceCommandLineTest, MistakesSendNothing) {
    const QStringList rows[] = {
        {u"--info"_s, u"--read"_s, u"-"_s},
        {u"--baud"_s, u"1234"_s, u"--info"_s},
        {},
        {u"--info"_s, u"extra"_s},
        {u"--info"_s, u"--colour"_s},
        {u"--read"_s, u""_s},
    };
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        SimulatedDevice device;
        const ProgramRun run = RunWith(device, arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(u"--help"_s)) << run.err.toStdString();
        // Stricter than SetCommands: not even a question may have been sent.
        EXPECT_TRUE(device.commands.empty());
    }
    // Without --device the program names what is missing.
    const ProgramRun run = RunProgram({u"--info"_s});
    // Run without RunWith, which would have added the missing option.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"PORT"_s)) << run.err.toStdString();
}

} // namespace
} // namespace varnix::test
