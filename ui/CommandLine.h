#pragma once

// The command line: `varnix-tool [FILE]`, -h/--help and -v/--version. Help, the version and
// mistakes are answered without the desktop, so that they work where there is no display.

#include <QString>
#include <QStringList>
#include <optional>

namespace varnix {

struct StartRequest {
    // Set when the command line has been answered whole (help, the version, or a mistake, which
    // is printed): the program ends with this code and shows no window.
    std::optional<int> exitCode;
    // The file to load once the window is shown; empty for none.
    QString fileName;
};

// Reads the arguments as main receives them (the program first) and says what the program
// should do. Qt's own options (-platform, -style, ...) are left out, as the windowed application
// takes them out, so that a mistake is found before anything needs a display. Prints help, the
// version or the mistake when print is set; the help names the program only while an
// application object exists.
StartRequest readCommandLine(const QStringList& arguments, bool print = true);

// The arguments without Qt's own options and their values, read as Qt reads them: with one dash
// or two, and also after "--".
QStringList withoutToolkitOptions(const QStringList& arguments);

} // namespace varnix
