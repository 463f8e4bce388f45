#pragma once

// The command line: `varnix-tool [FILE]`, -h/--help, -v/--version and --check FILE... Help, the
// version and mistakes need no display, and the windowed application would end the program where
// there is none: the command line is read once, before any application object exists, and answered
// once a plain one stands with the desktop's language.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace varnix {

class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(varnix::CommandLine)

public:
    // Reads the arguments as main receives them (the program first). Qt's own options
    // (-platform, -style, ...) are left out, as the windowed application takes them out.
    explicit CommandLine(const QStringList& arguments);

    // Whether the command line is answered whole (help, the version, a check or a mistake): the
    // program prints the answer and ends, with no window.
    bool isAnswered() const { return answer_ != Answer::None; }
    // Prints the answer in the language installed now and returns the program's exit code: for
    // a check, checkFiles's.
    int answer() const;
    // The file to load once the window is shown; empty for none.
    const QString& fileName() const { return fileName_; }

private:
    enum class Answer {
        None,
        Help,
        Version,
        Check,
        CheckWithoutFile,
        UnknownOptions,
        ValueGiven,
        SeveralFiles,
        EmptyFileName
    };

    static void describe(QCommandLineParser& parser);

    Answer answer_ = Answer::None;
    QString program_;
    // The mistake's facts: the options not known or the one given a value, the FILE arguments.
    QStringList options_;
    qsizetype files_ = 0;
    QString fileName_;
    QStringList checkFiles_;
};

// The arguments without Qt's own options and their values, read as Qt reads them: with one dash
// or two, and also after "--". Qt does not publish its list; a test holds this one against what
// QApplication itself takes out of argv.
QStringList withoutToolkitOptions(const QStringList& arguments);
// The names of the options that withoutToolkitOptions takes out, without dashes.
QStringList toolkitOptionNames();

} // namespace varnix
