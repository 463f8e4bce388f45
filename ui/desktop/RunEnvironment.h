#pragma once

// What the program settles with its environment before the windowed application exists.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace varnix {

// Qt's file dialog keeps its history and last folder in QtProject.conf under the user's
// configuration folder and reads them back at the next start. The program keeps nothing between
// runs: QSettings' user files go to a folder that cannot be made, so nothing is written, not
// even a folder that a killed program would leave behind. The dialogs live as long as the window
// and remember for the run themselves. Call before any QSettings is made.
void keepSettingsForThisRunOnly();

// The platform plugin list for QT_QPA_PLATFORM, or empty to leave the choice to Qt. Under a
// Wayland compositor with XWayland, X is preferred: there the compositor draws the title bar and
// honours a fixed size and a missing minimise or maximise box, which Qt's own Wayland title bar
// does not. Wayland stays the fallback. A platform the user chose (QT_QPA_PLATFORM or -platform)
// is never overridden. arguments are the program's, the program first.
QByteArray preferredPlatform(const QProcessEnvironment& environment, const QStringList& arguments);

} // namespace varnix
