#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(varnix::CommandLine)
};

void printText(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

namespace {

// Qt's options as QGuiApplication, QApplication, QCoreApplication and the X platform take them.
// Some take the next argument whatever it is, others only when there is one more.
struct ToolkitOption {
    const char* name;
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
        if (name.isEmpty()) {
            kept.append(argument);
            continue;
        }
        const auto* option = std::find_if(
            std::begin(ToolkitOptions), std::end(ToolkitOptions),
            [name](const ToolkitOption& o) { return name == QLatin1StringView(o.name); });
        if (option != std::end(ToolkitOptions)) {
            const bool valueFollows = i + 1 < arguments.size();
            if (option->kind == ToolkitOption::Value ||
                (option->kind == ToolkitOption::ValueIfAny && valueFollows)) {
                ++i;
            } else if (option->kind == ToolkitOption::ValueIfAny) {
                kept.append(argument);
            }
            continue;
        }
        const bool withEquals = std::any_of(
            std::begin(ToolkitOptionsWithEquals), std::end(ToolkitOptionsWithEquals),
            [name](const char* o) { return name.startsWith(QString::fromLatin1(o) + u'='); });
        if (!withEquals) {
            kept.append(argument);
        }
    }
    return kept;
}

StartRequest readCommandLine(const QStringList& givenArguments, bool print) {
    const QStringList arguments = withoutToolkitOptions(givenArguments);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("Edits the configuration file of the Varnix device, flarmcfg.txt."));
    const QCommandLineOption help({u"h"_s, u"help"_s},
                                  CommandLine::tr("Shows this help and ends."));
    const QCommandLineOption version(
        {u"v"_s, u"version"_s}, CommandLine::tr("Shows the program's name and version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        u"FILE"_s, CommandLine::tr("The configuration file to load at start."), u"[FILE]"_s);

    const QString program = QFileInfo(arguments.value(0)).fileName();
    const auto show = [print](std::FILE* stream, const QString& text) {
        if (print) {
            printText(stream, text);
        }
    };
    const auto mistake = [&program, &show](const QString& text) {
        show(stderr, program + u": "_s + text + u"\n"_s +
                         CommandLine::tr("Try '%1 --help' for more information.").arg(program) +
                         u"\n"_s);
        return StartRequest{EXIT_FAILURE, {}};
    };

    if (!parser.parse(arguments)) {
        return mistake(parser.errorText());
    }
    if (parser.isSet(help)) {
        // The help names the program from the application object, which a silent reading may
        // not have.
        if (print) {
            printText(stdout, parser.helpText());
        }
        return {EXIT_SUCCESS, {}};
    }
    if (parser.isSet(version)) {
        show(stdout, QCoreApplication::applicationName() + u' ' +
                         QCoreApplication::applicationVersion() + u'\n');
        return {EXIT_SUCCESS, {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return mistake(CommandLine::tr("Only one FILE can be opened; %n were given.", nullptr,
                                       static_cast<int>(files.size())));
    }
    if (files.size() == 1 && files.constFirst().isEmpty()) {
        return mistake(CommandLine::tr("The FILE name is empty."));
    }
    return {std::nullopt, files.value(0)};
}

} // namespace varnix
