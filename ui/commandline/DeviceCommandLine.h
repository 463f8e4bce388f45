#pragma once

// The device's command line, without a window and without a display:
//     varnix-tool --device PORT [--baud RATE] --info | --read FILE | --write FILE
// Exit status: 0 done, 1 a mistake on the command line (nothing sent), 3 FILE could not be read
// or written, 4 no device answers on PORT or the connection was lost, 5 the device refused a
// change (the others done and confirmed).

#include <QStringList>

class QCommandLineParser;

namespace varnix {

inline constexpr int DeviceDone = 0;
inline constexpr int DeviceMistake = 1;
inline constexpr int DeviceFileFailed = 3;
inline constexpr int DeviceNoAnswer = 4;
inline constexpr int DeviceRefused = 5;

// Whether arguments (as main gets them, the program first) are the device's command line: they
// name --device, --baud, --info, --read or --write before any "--".
bool isDeviceCommandLine(const QStringList& arguments);

// Adds the device's options to the help.
void describeDeviceOptions(QCommandLineParser& parser);

// Runs the device's command line; needs a QCoreApplication and runs its event loop. Returns the
// exit status.
int runDeviceCommandLine(const QStringList& arguments);

} // namespace varnix
