#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <initializer_list>

namespace varnix {

// The desktop's keys for a command, and after them those of promised that the desktop lacks:
// a platform without a key for quitting, say, still quits with Ctrl+Q.
QList<QKeySequence> keysFor(QKeySequence::StandardKey command,
                            std::initializer_list<QKeyCombination> promised);

// A key as the desktop writes it.
QString keyText(QKeyCombination key);

} // namespace varnix
