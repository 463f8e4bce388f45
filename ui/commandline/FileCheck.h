#pragma once

// `varnix-tool --check FILE...`: each file judged as the device will read it and as a load
// would show it, for a pilot at a terminal and for a script. One item a line,
// "FILE: SEVERITY: TEXT", the severity one of the words error, warning and note in every
// language. Whatever the file or its name holds comes out as printable ASCII (escapedText), so
// that neither a line break nor a terminal's control sequence reaches the terminal.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <string_view>

namespace varnix {

// The exit statuses of a check, the highest that applies.
inline constexpr int CheckPassed = 0;
inline constexpr int CheckRuleBroken = 2; // the device will not take something as the file is
inline constexpr int CheckUnreadable = 3; // a file could not be read, or its card did not answer

// The most characters of a value or a name that an item quotes.
inline constexpr std::size_t MaxQuotedLength = 80;

// The mark after a quoted text that was cut: no escaped text holds it.
inline constexpr std::string_view CutMark = "\u2026";

// bytes as printable ASCII that can be turned back: a backslash as \\, a double quote as \",
// every other byte outside 0x20-0x7E as \xHH (two upper-case hexadecimal digits). Longer than
// most characters, it is cut after the last whole byte's form that fits and CutMark follows.
std::string escapedText(std::string_view bytes, std::size_t most = MaxQuotedLength);

// Checks each file in turn, prints the items on the standard output and returns the status.
// program names the lines that concern the whole run.
int checkFiles(const QStringList& files, const QString& program);

} // namespace varnix
