/*
 * Merges a command's shortcuts, writes a key out as text, and widens the Load and Save buttons
 * when their captions need it.
 */
#include "CommandKeys.h"

#include <QToolButton>
#include <algorithm>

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

void fitCommandButtons(QToolButton* load, QToolButton* save) {
    const auto fit = [](QToolButton* button) {
        // As the style draws it: glyph, a 4-pixel gap, caption, and 3 pixels each side.
        const int content = button->iconSize().width() + 4 +
                            button->fontMetrics().horizontalAdvance(button->text()) + 2 * 3;
        // With a 24-pixel icon and a 50-pixel caption the content is 24 + 4 + 50 + 6 = 84, so a
        // button 80 wide grows and one 84 wide stays.
        if (content > button->width()) {
            button->resize(std::max(content, button->sizeHint().width()), button->height());
        }
    };
    fit(load);
    // Needs the final width of load, so it follows fit(load). right() is x + width - 1, hence the
    // + 1; max() keeps Save from moving left.
    save->move(std::max(save->x(), load->geometry().right() + 1), save->y());
    fit(save);
}

} // namespace varnix
