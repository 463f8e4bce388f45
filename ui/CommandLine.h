#pragma once

// The command line: `varnix-tool [FILE]`, -h/--help and -v/--version. Help and the version are
// answered without the desktop, so that they work where there is no display.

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

// True when the arguments as main receives them (the program first) ask for help or the
// version, which the program answers without creating its window or reaching the desktop.
bool asksOnlyForAnAnswer(int argc, const char* const* argv);

// Reads the arguments (the program first), prints help, the version or the mistake, and says
// what the program should do. Needs an application object for the program's name and version.
StartRequest readCommandLine(const QStringList& arguments);

} // namespace varnix
