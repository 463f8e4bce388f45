#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(varnix::CommandLine)
};

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

bool asksOnlyForAnAnswer(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Everything after "--" is a file name.
        if (argument == "--") {
            return false;
        }
        if (argument == "-h" || argument == "--help" || argument == "-v" ||
            argument == "--version") {
            return true;
        }
    }
    return false;
}

StartRequest readCommandLine(const QStringList& arguments) {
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
    const auto mistake = [&program](const QString& text) {
        print(stderr, program + u": "_s + text + u"\n"_s +
                          CommandLine::tr("Try '%1 --help' for more information.").arg(program) +
                          u"\n"_s);
        return StartRequest{EXIT_FAILURE, {}};
    };

    if (!parser.parse(arguments)) {
        return mistake(parser.errorText());
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return {EXIT_SUCCESS, {}};
    }
    if (parser.isSet(version)) {
        print(stdout, QCoreApplication::applicationName() + u' ' +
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
