#include "look/DesignScale.h"

#include "look/Header.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace varnix {

DesignScale DesignScale::ofScreen(const QScreen* screen) {
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return DesignScale(screen != nullptr ? screen->logicalDotsPerInchY() : DesignDpi);
}

int DesignScale::length(int design) const {
    return static_cast<int>(std::lround(design * factor_));
}

QSize DesignScale::size(QSize design) const {
    return {length(design.width()), length(design.height())};
}

QRect DesignScale::rect(QRect design) const {
    const int left = length(design.x());
    const int top = length(design.y());
    return {left, top, length(design.x() + design.width()) - left,
            length(design.y() + design.height()) - top};
}

namespace {

// The widgets whose children the design places; a control's own children are its business.
bool isDesignContainer(const QWidget* widget) {
    const QMetaObject* kind = widget->metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
           kind == &QGroupBox::staticMetaObject || kind == &Header::staticMetaObject;
}

// A check box or radio button draws its indicator at the style's size, centred on its height,
// and cuts what does not fit: the design's 17 pixels scale to less than the indicator at 96 and
// 192 dpi. Such a control grows about its centre line to what it draws, so that its row stays
// where the design put it.
QRect fitIndicator(const QWidget* widget, QRect placed) {
    QStyle::PixelMetric indicator{};
    if (qobject_cast<const QCheckBox*>(widget) != nullptr) {
        indicator = QStyle::PM_IndicatorHeight;
    } else if (qobject_cast<const QRadioButton*>(widget) != nullptr) {
        indicator = QStyle::PM_ExclusiveIndicatorHeight;
    } else {
        return placed;
    }
    QStyleOption option;
    option.initFrom(widget);
    const int needed = std::max(widget->style()->pixelMetric(indicator, &option, widget),
                                widget->fontMetrics().height());
    const int missing = needed - placed.height();
    if (missing > 0) {
        placed.adjust(0, -(missing / 2), 0, missing - missing / 2);
    }
    return placed;
}

} // namespace

void DesignScale::applyToChildren(QWidget* root) const {
    const auto children = root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() || child->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        child->setGeometry(fitIndicator(child, rect(child->geometry())));
        if (isDesignContainer(child)) {
            applyToChildren(child);
        }
    }
}

QFont designFont(const QString& family, qreal designPixels) {
    QFont font(family);
    font.setPointSizeF(designPixels * 72.0 / DesignScale::DesignDpi);
    return font;
}

} // namespace varnix
