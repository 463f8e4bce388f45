/*
 * Converts lengths, sizes and rectangles from design units to the screen's by one factor, and
 * rescales the geometry of a widget tree in place, so applying it twice to the same tree scales it
 * twice.
 */
#include "DesignScale.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace varnix {

DesignScale DesignScale::ofScreen(const QScreen* screen) {
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return DesignScale(screen != nullptr ? screen->logicalDotsPerInchY() : DesignDpi);
}

int DesignScale::length(int design) const {
    return static_cast<int>(std::lround(design * factor_));
}

QSize DesignScale::size(QSize design) const {
    return {length(design.width()), length(design.height())};
}

// Scales both edges and takes the width as their difference, so that neighbours still meet after
// rounding: at factor 1.5, x 1 with width 1 becomes left 2 with width 1, and its neighbour at x 2
// starts at 3.
QRect DesignScale::rect(QRect design) const {
    const int left = length(design.x());
    const int top = length(design.y());
    return {left, top, length(design.x() + design.width()) - left,
            length(design.y() + design.height()) - top};
}

namespace {

// Compares the exact class, not its bases, so a compound control such as a combo box keeps the
// layout it gives its own children.
bool isDesignContainer(const QWidget* widget) {
    const QMetaObject* kind = widget->metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
           kind == &QGroupBox::staticMetaObject;
}

} // namespace

void DesignScale::applyToChildren(QWidget* root) const {
    const auto children = root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() || child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        child->setGeometry(rect(child->geometry()));
        if (isDesignContainer(child))
            applyToChildren(child);
    }
}

QFont designFont(const QString& family, qreal designPixels) {
    QFont font(family);
    font.setPointSizeF(designPixels * 72.0 / DesignScale::DesignDpi);
    return font;
}

} // namespace varnix
