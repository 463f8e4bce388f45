/*
 * Gives page buttons their own accessibility object, which reports the button's live state and
 * turns a press action into a click. The first button constructed installs a factory, through
 * which Qt obtains that object when one is asked for.
 */
#include "window/PageButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace varnix {

namespace {

class PageTabAccessible : public QAccessibleWidget {
public:
    explicit PageTabAccessible(PageButton* button)
        : QAccessibleWidget(button, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // Drops the mnemonic marker, so "&General" is read as "General"; text() returns a
            // copy, so the button keeps its own.
            return button()->text().remove(u'&');
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            // click() takes the same route as a mouse click, so the checked state and signals
            // follow, and a disabled button ignores it.
            button()->click();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because the factory creates this object for a PageButton only.
    PageButton* button() const { return static_cast<PageButton*>(widget()); }
};

QAccessibleInterface* createPageTabAccessible(const QString&, QObject* object) {
    if (auto* button = qobject_cast<PageButton*>(object)) {
        return new PageTabAccessible(button);
    }
    // Null leaves other objects to Qt's remaining factories.
    return nullptr;
}

} // namespace

PageButton::PageButton(QWidget* parent) : QToolButton(parent) {
    // A static local's initialiser runs once, however many buttons are made.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&createPageTabAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // Qt tells of a change of the checked state, which a page tab does not have; a screen
    // reader learns of the selection from this.
    connect(this, &QAbstractButton::toggled, this, [this] {
        QAccessibleEvent event(this, QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    });
}

} // namespace varnix
