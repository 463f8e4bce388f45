/*
 * Turns the program's arguments into a file to open or an answer to give, and gives that answer in
 * a second step. The constructor drops the options meant for Qt, parses the rest and only records
 * the outcome, so it needs no translation yet. answer() then prints the help, the version or a
 * worded mistake, or runs the file check, and returns the exit code; it wants the application
 * object and the translation in place. Both steps use describe(), so the parser and the help list
 * the same options.
 */
#include "CommandLine.h"

#include "DeviceCommandLine.h"
#include "FileCheck.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

// Flushed at once, so that text sent to stdout and stderr in turn keeps its order even when stdout
// is a pipe and buffered.
void printText(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The first option given a value, as the command line spells it ("--help" of "--help=x").
QString optionWithValue(const QStringList& arguments) {
    // Skips the program's name and stops at "--", after which arguments are file names even if
    // they look like options.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--"_s) {
            break;
        }
        if (argument.startsWith(u'-') && argument.contains(u'=')) {
            return argument.section(u'=', 0, 0);
        }
    }
    return {};
}

} // namespace

// The options and the file, with their descriptions in the language installed now.
void CommandLine::describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        tr("Edits the configuration file of the Varnix device, flarmcfg.txt."));
    // isSet() finds an option by either of its names, so the constructor asks only for the long
    // one.
    parser.addOption({{u"h"_s, u"help"_s}, tr("Shows this help and ends.")});
    parser.addOption(
        {{u"v"_s, u"version"_s}, tr("Shows the program's name and version and ends.")});
    parser.addOption(
        {u"check"_s,
         tr("Checks each FILE without a window, as the device will read it and as a load "
            "would show it. Prints one item a line, \"FILE: SEVERITY: TEXT\", SEVERITY being "
            "error, warning or note. What comes from a file or its name shows a backslash as "
            "\\\\, a quote as \\\" and every other byte outside printable ASCII as \\xHH; a "
            "value longer than 80 characters is cut and marked with \"…\". Ends with 0 (nothing "
            "found that the device will not take), 2 (an error in a file) or 3 (a file could "
            "not be read).")});
    describeDeviceOptions(parser);
    // The argument's name as the help shows it: the same word in its usage line and its list.
    parser.addPositionalArgument(tr("FILE"),
                                 tr("The configuration file to load at start, or to check."),
                                 u'[' + tr("FILE") + u']');
}

namespace {

// Qt's options as QGuiApplication, QApplication, QCoreApplication and the X platform take them.
// Some take the next argument whatever it is, others only when there is one more.
struct ToolkitOption {
    // Held without dashes, as one or two are accepted.
    const char* name;
    // What goes with the option: nothing for Flag, the next argument for Value, and for ValueIfAny
    // the next one only if it exists.
    enum { Flag, Value, ValueIfAny } kind;
};

constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", ToolkitOption::Value},
    {"platformpluginpath", ToolkitOption::Value},
    {"platformtheme", ToolkitOption::Value},
    {"plugin", ToolkitOption::Value},
    {"qwindowgeometry", ToolkitOption::Value},
    {"geometry", ToolkitOption::Value},
    {"qwindowtitle", ToolkitOption::Value},
    {"title", ToolkitOption::Value},
    {"qwindowicon", ToolkitOption::Value},
    {"icon", ToolkitOption::Value},
    {"style", ToolkitOption::ValueIfAny},
    {"stylesheet", ToolkitOption::ValueIfAny},
    {"session", ToolkitOption::ValueIfAny},
    {"display", ToolkitOption::ValueIfAny},
    {"name", ToolkitOption::ValueIfAny},
    {"visual", ToolkitOption::ValueIfAny},
    {"qmljsdebugger", ToolkitOption::ValueIfAny},
    {"reverse", ToolkitOption::Flag},
    {"testability", ToolkitOption::Flag},
    {"widgetcount", ToolkitOption::Flag},
    {"nograb", ToolkitOption::Flag},
    {"dograb", ToolkitOption::Flag},
    {"qdevel", ToolkitOption::Flag},
    {"qdebug", ToolkitOption::Flag},
};

// Taken with their value in one argument, after "=".
constexpr const char* ToolkitOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

} // namespace

QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QStringView name = argument.startsWith(u"--"_s) ? QStringView(argument).mid(2)
                                 : argument.startsWith(u'-')  ? QStringView(argument).mid(1)
                                                              : QStringView();
        // Holds for file names and also for "-" and "--", which have nothing after their dashes;
        // the parser needs "--" to see where options end. An empty argument stays too, so that the
        // constructor can report it.
        if (name.isEmpty()) {
            kept.append(argument);
            continue;
        }
        const auto* option = std::find_if(
            std::begin(ToolkitOptions), std::end(ToolkitOptions),
            [name](const ToolkitOption& o) { return name == QLatin1StringView(o.name); });
        if (option != std::end(ToolkitOptions)) {
            const bool valueFollows = i + 1 < arguments.size();
            // As the last argument, a Value option is dropped alone and the loop ends, while a
            // ValueIfAny option is kept and left to the parser.
            if (option->kind == ToolkitOption::Value ||
                (option->kind == ToolkitOption::ValueIfAny && valueFollows)) {
                ++i;
            } else if (option->kind == ToolkitOption::ValueIfAny) {
                kept.append(argument);
            }
            continue;
        }
        // The "=" in the prefix keeps "style" from matching "stylesheet=x". "--style=fusion" is
        // removed here, while "--platform=xcb" matches nothing and goes on to the parser.
        const bool withEquals = std::any_of(
            std::begin(ToolkitOptionsWithEquals), std::end(ToolkitOptionsWithEquals),
            [name](const char* o) { return name.startsWith(QString::fromLatin1(o) + u'='); });
        if (!withEquals) {
            kept.append(argument);
        }
    }
    return kept;
}

// In table order and without dashes. The options that also take "=" are in the same table, so none
// is left out.
QStringList toolkitOptionNames() {
    QStringList names;
    for (const ToolkitOption& option : ToolkitOptions) {
        names.append(QLatin1StringView(option.name));
    }
    return names;
}

// The order of the branches decides when several apply: a parsing mistake comes first, then help,
// version and check. "--help --check" gives Help, but "--help" beside an unknown option gives
// UnknownOptions.
CommandLine::CommandLine(const QStringList& givenArguments) {
    const QStringList arguments = withoutToolkitOptions(givenArguments);
    // value(0) gives an empty string for an empty list, where indexing would not be allowed.
    program_ = QFileInfo(arguments.value(0)).fileName();
    QCommandLineParser parser;
    describe(parser);
    // A mistake is worded when answered, in the language installed then, not as Qt's parser
    // words it here, before there is any.
    if (!parser.parse(arguments)) {
        options_ = parser.unknownOptionNames();
        answer_ = Answer::UnknownOptions;
        if (options_.isEmpty()) {
            // The parser's other mistake, as none of the options takes a value: "--help=x".
            answer_ = Answer::ValueGiven;
            // Searches the filtered arguments, the same ones the parser saw; in the given ones a
            // "--style=fusion" meant for Qt could be found first and blamed.
            options_.append(optionWithValue(arguments));
        }
    } else if (parser.isSet(u"help"_s)) {
        answer_ = Answer::Help;
    } else if (parser.isSet(u"version"_s)) {
        answer_ = Answer::Version;
    } else if (parser.isSet(u"check"_s)) {
        checkFiles_ = parser.positionalArguments();
        // A check accepts any number of files but needs at least one, unlike a plain start, which
        // takes one or none.
        answer_ = checkFiles_.isEmpty() ? Answer::CheckWithoutFile : Answer::Check;
    } else {
        const QStringList files = parser.positionalArguments();
        files_ = files.size();
        if (files_ > 1) {
            answer_ = Answer::SeveralFiles;
        } else if (files_ == 1 && files.constFirst().isEmpty()) {
            // An argument that is present but empty, as in tool "", is a mistake and must not pass
            // for a start without a file.
            answer_ = Answer::EmptyFileName;
        } else {
            // Reached with one file or none. With none, value(0) is empty, and in both cases
            // answer_ keeps its initial value.
            fileName_ = files.value(0);
        }
    }
}

// Cases that return are finished. Those that break leave their sentence in mistake for the common
// ending, which adds the program's name and the hint and returns EXIT_FAILURE.
int CommandLine::answer() const {
    QString mistake;
    switch (answer_) {
    case Answer::None:
        // The same code as after a printed help, so the return value alone does not tell the
        // caller whether there was anything to answer.
        return EXIT_SUCCESS;
    case Answer::Help: {
        // Described again, now that the texts can be translated; the usage line names the
        // program as the application object has it.
        QCommandLineParser help;
        describe(help);
        printText(stdout, help.helpText());
        return EXIT_SUCCESS;
    }
    case Answer::Version:
        printText(stdout, QCoreApplication::applicationName() + u' ' +
                              QCoreApplication::applicationVersion() + u'\n');
        return EXIT_SUCCESS;
    case Answer::UnknownOptions:
        mistake = options_.size() == 1 ? tr("Unknown option '%1'.").arg(options_.constFirst())
                                       : tr("Unknown options: %1.").arg(options_.join(u", "_s));
        break;
    case Answer::ValueGiven:
        mistake = tr("Unexpected value after '%1'.").arg(options_.value(0));
        break;
    case Answer::SeveralFiles:
        // The count fills %n and also selects the plural form in the translation; tr() takes it as
        // an int.
        mistake =
            tr("Only one FILE can be opened; %n were given.", nullptr, static_cast<int>(files_));
        break;
    case Answer::EmptyFileName:
        mistake = tr("The FILE name is empty.");
        break;
    case Answer::Check:
        // The help promises 0, 2 or 3 for a check, which keeps its results apart from
        // EXIT_FAILURE, used for mistakes on the command line.
        return checkFiles(checkFiles_, program_);
    case Answer::CheckWithoutFile:
        mistake = tr("--check needs at least one FILE.");
        break;
    }
    printText(stderr, program_ + u": "_s + mistake + u"\n"_s +
                          tr("Try '%1 --help' for more information.").arg(program_) + u"\n"_s);
    return EXIT_FAILURE;
}

} // namespace varnix
