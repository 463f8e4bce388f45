#include "window/CommandKeys.h"

#include <QStyle>
#include <QStyleOptionToolButton>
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
        // What the caption needs as the style draws it: glyph, the tool button's own 4-pixel gap
        // and the caption, with the style's margins around them. The size hint also pads the
        // caption with two spaces, which would widen captions that fit the design's width.
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.toolButtonStyle = button->toolButtonStyle();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.text = button->text();
        const QSize content(button->iconSize().width() + 4 +
                                button->fontMetrics().horizontalAdvance(button->text()),
                            button->height());
        const int needed = button->style()
                               ->sizeFromContents(QStyle::CT_ToolButton, &option, content, button)
                               .width();
        if (needed > button->width()) {
            button->resize(std::max(needed, button->sizeHint().width()), button->height());
        }
    };
    fit(load);
    save->move(std::max(save->x(), load->geometry().right() + 1), save->y());
    fit(save);
}

} // namespace varnix
