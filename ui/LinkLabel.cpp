#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

// Shows the label to assistive technology as a link that can be pressed, since it cannot be
// reached with the keyboard.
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

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double ReadableContrast = 4.5;

// The colour with the least change of lightness that reads on the ground; on a ground where no
// lightness reaches it, the one that comes nearest. Luminance grows with lightness, so the search
// halves the way towards white on a dark ground and towards black on a light one.
QColor readableOn(const QColor& colour, const QColor& ground) {
    if (contrast(colour, ground) >= ReadableContrast) {
        return colour;
    }
    const QColor hsl = colour.toHsl();
    const auto withLightness = [&hsl](double lightness) {
        return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness),
                                hsl.alphaF());
    };
    const bool lighter = contrast(Qt::white, ground) >= contrast(Qt::black, ground);
    double faint = hsl.lightnessF();
    double readable = lighter ? 1.0 : 0.0;
    if (contrast(withLightness(readable), ground) < ReadableContrast) {
        return withLightness(readable);
    }
    for (int step = 0; step < 16; ++step) {
        const double middle = (faint + readable) / 2;
        (contrast(withLightness(middle), ground) >= ReadableContrast ? readable : faint) = middle;
    }
    return withLightness(readable);
}

// What the label's text is drawn on: the nearest of itself and its ancestors that paints its
// background.
QColor groundOf(const QWidget* widget, QPalette::ColorGroup group) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            return w->palette().color(group, w->backgroundRole());
        }
    }
    return widget->palette().color(group, QPalette::Window);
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
                        readableOn(inherited.color(group, QPalette::Link), groundOf(this, group)));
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
