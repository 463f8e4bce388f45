#pragma once

#include <QString>

namespace varnix {

// The main window's title: caption first, then the file loaded or saved last (none when empty)
// with the card or folder it lies in, and Qt's "[*]" where the desktop shows the mark of unsaved
// changes. card: the card the file lies on, empty when none.
QString windowTitle(const QString& caption, const QString& fileName, const QString& card);

} // namespace varnix
