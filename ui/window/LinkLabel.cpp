#include "window/LinkLabel.h"

#include "look/Contrast.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace varnix {

namespace {

// Shows the label to assistive technology as a link that can be pressed.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return label()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            label()->click();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* createLinkAccessible(const QString&, QObject* object) {
    if (auto* label = qobject_cast<LinkLabel*>(object)) {
        return new LinkAccessible(label);
    }
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : LinkLabel(QString(), parent) {}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&createLinkAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::Link);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    fitLinkColour();
}

// Measured against the link colour that the label would inherit, since its own palette holds the
// fitted one.
void LinkLabel::fitLinkColour() {
    if (fitting_) {
        return;
    }
    const QPalette inherited =
        parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette(this);
    QPalette fitted;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        fitted.setColor(group, QPalette::Link,
                        withContrast(inherited.color(group, QPalette::Link), groundOf(this, group),
                                     ReadableContrast));
    }
    fitting_ = true;
    setPalette(fitted);
    fitting_ = false;
}

// A font set later keeps the underline that marks the text as a link.
// A palette or a parent that changes later gets a fitted link colour again.
void LinkLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !font().underline()) {
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        fitLinkColour();
    }
    QLabel::changeEvent(event);
}

// The label's text is plain, so Qt's own handling of a focused link does not apply: the keys
// and the frame are the label's.
void LinkLabel::keyPressEvent(QKeyEvent* event) {
    if (textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

// Like a button, a press that is dragged off the label before release does nothing.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    if (rect().contains(event->position().toPoint())) {
        click();
    }
}

} // namespace varnix
