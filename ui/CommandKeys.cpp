#include "CommandKeys.h"

namespace varnix {

QList<QKeySequence> keysFor(QKeySequence::StandardKey command,
                            std::initializer_list<QKeyCombination> promised) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeyCombination key : promised) {
        if (!keys.contains(QKeySequence(key))) {
            keys.append(QKeySequence(key));
        }
    }
    return keys;
}

QString keyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace varnix
