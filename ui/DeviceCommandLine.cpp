/*
 * Runs one task against a device on a serial port without a window, and returns the program's exit
 * code. isDeviceCommandLine tells whether the arguments ask for this; runDeviceCommandLine then
 * parses them, rejects mistakes before any link is made, and hands over to info, read or write.
 * Each of these builds a DeviceLink, drives it to its end in a local event loop through run, and
 * prints from the link's report. Results go to the standard output and failures to the standard
 * error. The event loop needs an application object to exist by then.
 */
#include "DeviceCommandLine.h"

#include "DeviceLink.h"
#include "DeviceText.h"
#include "ErrorText.h"
#include "LoadFindingText.h"
#include "commands.h"
#include "config_writer.h"
#include "file_io.h"
#include "plan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

// Exists for its tr(), which gives the free functions below a translation context.
class DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(varnix::DeviceCommandLine)
};

const QStringList DeviceOptions = {u"device"_s, u"baud"_s, u"info"_s, u"read"_s, u"write"_s};

// Encodes for the terminal's locale and flushes at once, so that lines sent to the two streams
// appear in the order they were printed.
void print(std::FILE* stream, const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Returns the exit code, so that a caller can report the mistake and leave in one statement.
int mistake(const QString& program, const QString& what) {
    print(stderr, program + u": "_s + what);
    print(stderr, DeviceCommand::tr("Try '%1 --help' for more information.").arg(program));
    return DeviceMistake;
}

// Runs link to its end (or to its confirmation, which the command line gives at once).
void run(DeviceLink& link) {
    QEventLoop loop;
    QObject::connect(&link, &DeviceLink::finished, &loop, &QEventLoop::quit);
    // Queued, so confirm runs from the event loop after the code that emitted the signal has
    // returned, not in the middle of it.
    QObject::connect(&link, &DeviceLink::awaitingConfirmation, &link, &DeviceLink::confirm,
                     Qt::QueuedConnection);
    link.start();
    loop.exec();
}

// Serves every ending other than Done. The reason that the port did not open, if there is one,
// comes before the general line about the ending.
int linkFailure(const DeviceLink& link, const QString& port) {
    if (!link.openError().isEmpty()) {
        print(stderr, DeviceCommand::tr("%1 cannot be opened: %2").arg(port, link.openError()));
    }
    print(stderr, DeviceText::endingLine(link.report(), port));
    return DeviceNoAnswer;
}

int info(const QString& port, const device::Options& options) {
    DeviceLink link(port, device::Task::Info, options);
    run(link);
    if (link.report().ending != device::Ending::Done) {
        return linkFailure(link, port);
    }
    for (const QString& line : DeviceText::infoLines(link.report(), DeviceText::today())) {
        print(stdout, line);
    }
    return DeviceDone;
}

// Collects the whole configuration in memory first. A link that fails returns before the file is
// touched, so an earlier file of that name keeps its content.
int read(const QString& port, const device::Options& options, const QString& file) {
    DeviceLink link(port, device::Task::Read, options);
    run(link);
    if (link.report().ending != device::Ending::Done) {
        return linkFailure(link, port);
    }
    std::string content;
    for (const device::DeviceValue& value : link.report().settings) {
        if (value.value) {
            content += ConfigurationLine(value.keyword, *value.value);
        } else {
            // Goes to the standard error because with "-" the standard output carries the
            // configuration itself, which a stray message would spoil.
            print(stderr, DeviceCommand::tr("%1: the device does not know this setting; left out")
                              .arg(QString::fromLatin1(value.keyword)));
        }
    }
    // "-" stands for the standard output. The bytes are written as they are, without the
    // conversion to the locale that print makes.
    if (file == u"-"_s) {
        std::fwrite(content.data(), 1, content.size(), stdout);
        std::fflush(stdout);
        return DeviceDone;
    }
    const Result<> written = ReplaceFileContent(QFile::encodeName(file).toStdString(), content);
    if (!written) {
        print(stderr, errorText(Command::Save, written.error(), {}));
        return DeviceFileFailed;
    }
    return DeviceDone;
}

// Reads and checks the file completely before the link is made: a file that cannot be loaded, or a
// setting that cannot be turned into a value, ends with DeviceFileFailed and the device is never
// contacted.
int write(const QString& port, const device::Options& options, const QString& file) {
    const Result<Loaded> loaded = LoadSettings(QFile::encodeName(file).toStdString());
    if (!loaded) {
        print(stderr, errorText(Command::Load, loaded.error(), {}));
        return DeviceFileFailed;
    }
    const auto keyword = [](const SettingRow& row) { return QString::fromUtf8(row.Keyword()); };
    const FindingNames names{.label = keyword,
                             .automatic = DeviceCommand::tr("automatic identity")};
    for (const QString& line : findingLines(loaded.value().findings, names)) {
        // A finding may span several lines; joined into one, each line of output starts with the
        // file's name.
        print(stdout, file + u": "_s + QString(line).replace(u'\n', u' '));
    }
    auto wanted = device::WantedValues(loaded.value().settings);
    if (!wanted) {
        print(stderr, errorsText(Command::Save, wanted.error(), [&](const SettingRow* row) {
                  return row ? keyword(*row) : QString();
              }));
        return DeviceFileFailed;
    }
    DeviceLink link(port, device::Task::Write, options, std::move(wanted.value()));
    run(link);
    const device::Report& report = link.report();
    // Unknown settings and changes are printed before the ending is looked at, so that after a
    // lost connection the user still sees what the report holds up to then.
    for (const std::string& unknown : report.unknown) {
        print(stdout, DeviceText::unknownLine(unknown));
    }
    for (const device::Change& change : report.changes) {
        print(stdout, DeviceText::changeLine(change));
    }
    if (report.ending == device::Ending::Done && report.changes.empty()) {
        print(stdout, DeviceCommand::tr("The device already holds every setting of %1.").arg(file));
    }
    if (report.ending != device::Ending::Done) {
        return linkFailure(link, port); // a lost connection wins over a refusal
    }
    // True for an empty list too, so a device that already held every setting ends with
    // DeviceDone. A single change with another status makes it DeviceRefused, even if the rest
    // were confirmed.
    const bool allConfirmed =
        std::all_of(report.changes.begin(), report.changes.end(), [](const device::Change& c) {
            return c.status == device::ChangeStatus::Confirmed;
        });
    return allConfirmed ? DeviceDone : DeviceRefused;
}

} // namespace

// Looks at the raw arguments, without a parser. The program's name is skipped and the search stops
// at "--", after which everything is a file name. An option counts when written alone or with "=":
// "--baud" and "--baud=9600" match, "--bauds" does not.
bool isDeviceCommandLine(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--"_s) {
            return false;
        }
        for (const QString& option : DeviceOptions) {
            if (argument == u"--"_s + option || argument.startsWith(u"--"_s + option + u'=')) {
                return true;
            }
        }
    }
    return false;
}

void describeDeviceOptions(QCommandLineParser& parser) {
    parser.addOption({u"device"_s,
                      DeviceCommand::tr("Talks to the device on its serial PORT (with --info, "
                                        "--read or --write), without a window. Ends with 0 "
                                        "(done), 1 (a mistake here), 3 (FILE could not be read "
                                        "or written), 4 (no device answers, or the connection "
                                        "was lost) or 5 (the device refused a change)."),
                      DeviceCommand::tr("PORT")});
    parser.addOption({u"baud"_s,
                      DeviceCommand::tr("Uses this RATE only (4800 to 230400) instead of "
                                        "finding the device's rate."),
                      DeviceCommand::tr("RATE")});
    parser.addOption({u"info"_s, DeviceCommand::tr("Prints what the device is and reports.")});
    parser.addOption({u"read"_s,
                      DeviceCommand::tr("Writes the device's settings to FILE (- for the "
                                        "standard output)."),
                      DeviceCommand::tr("FILE")});
    parser.addOption({u"write"_s,
                      DeviceCommand::tr("Sends the settings of FILE that differ from the "
                                        "device's, each confirmed by the device."),
                      DeviceCommand::tr("FILE")});
}

// Checks in a fixed order and reports the first mistake only: syntax, stray arguments, repeated
// options, the port, the number of tasks, the rate and the file name.
int runDeviceCommandLine(const QStringList& arguments) {
    const QString program = arguments.value(0);
    QCommandLineParser parser;
    describeDeviceOptions(parser);
    // parse() only reports an error, where process() would print it and end the program itself;
    // the exit code stays with this function.
    if (!parser.parse(arguments)) {
        return mistake(program, parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return mistake(program, DeviceCommand::tr("Unexpected argument '%1'.")
                                    .arg(parser.positionalArguments().constFirst()));
    }
    for (const QString& option : DeviceOptions) {
        // A repeated option shows as more than one value. --info takes no value and so has none to
        // count, which is why its occurrences are counted in the raw arguments.
        if (parser.values(option).size() > 1 ||
            (option == u"info"_s && arguments.count(u"--info"_s) > 1)) {
            return mistake(program, DeviceCommand::tr("--%1 is given twice.").arg(option));
        }
    }
    const QString port = parser.value(u"device"_s);
    // Catches both a missing --device and an empty one, since value() is empty in either case.
    if (port.isEmpty()) {
        return mistake(program, DeviceCommand::tr("--device needs a PORT."));
    }
    // Adds the three flags as 0 or 1: no task gives 0, --info with --read gives 2, and both are
    // refused.
    const int tasks =
        int(parser.isSet(u"info"_s)) + int(parser.isSet(u"read"_s)) + int(parser.isSet(u"write"_s));
    if (tasks != 1) {
        return mistake(program, DeviceCommand::tr("Give exactly one of --info, --read FILE and "
                                                  "--write FILE."));
    }
    device::Options options;
    if (parser.isSet(u"baud"_s)) {
        bool number = false;
        const int rate = parser.value(u"baud"_s).toInt(&number);
        // Text that is no number and a number outside the table are refused alike: "fast" fails in
        // toInt, 9601 in the search.
        if (!number || std::find(std::begin(device::RatesByCode), std::end(device::RatesByCode),
                                 rate) == std::end(device::RatesByCode)) {
            return mistake(program,
                           DeviceCommand::tr("RATE must be one of 4800, 9600, 19200, 28800, "
                                             "38400, 57600, 115200 and 230400."));
        }
        // Replaces the list of rates with this single one, so no other is left to try.
        options.rates = {rate};
    }
    for (const char* fileOption : {"read", "write"}) {
        // "--read=" is set but has an empty value. Without the isSet test, the option that was not
        // given would be refused as well.
        if (parser.isSet(QLatin1String(fileOption)) &&
            parser.value(QLatin1String(fileOption)).isEmpty()) {
            return mistake(program, DeviceCommand::tr("The FILE name is empty."));
        }
    }
    if (parser.isSet(u"info"_s)) {
        return info(port, options);
    }
    if (parser.isSet(u"read"_s)) {
        return read(port, options, parser.value(u"read"_s));
    }
    return write(port, options, parser.value(u"write"_s));
}

} // namespace varnix
