#pragma once

// The commands' keys, and the buttons that show Load and Save.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <initializer_list>

class QToolButton;

namespace varnix {

// The desktop's keys for a command, and after them those of promised that the desktop lacks:
// a platform without a key for quitting, say, still quits with Ctrl+Q.
QList<QKeySequence> keysFor(QKeySequence::StandardKey command,
                            std::initializer_list<QKeyCombination> promised);

// A key as the desktop writes it.
QString keyText(QKeyCombination key);

// A translated caption may need more room than the design gives Load and Save. The bar is empty
// to their right, so a button whose glyph and caption would be cut grows to its size hint and
// Save moves along; a caption that fits keeps the design, which leaves less room around the
// caption than the hint asks for.
void fitCommandButtons(QToolButton* load, QToolButton* save);

} // namespace varnix
