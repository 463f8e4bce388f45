#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace varnix {

// The windows are designed in pixels at 120 dpi. The desktop's text scale reaches Qt as the
// screen's logical DPI (96 at 100 %), so a design length becomes design * logicalDpi / 120
// device-independent pixels, and the window grows with its text.
class DesignScale {
public:
    static constexpr qreal DesignDpi = 120.0;

    explicit DesignScale(qreal logicalDpi) : factor_(logicalDpi / DesignDpi) {}

    // The scale for windows on the given screen; the primary screen's when it is null.
    static DesignScale ofScreen(const QScreen* screen);

    qreal factor() const { return factor_; }
    int length(int design) const;
    QSize size(QSize design) const;
    // Rounds the edges, not the size, so that controls that touch in the design still touch.
    QRect rect(QRect design) const;

    // Scales the place and size of every control below root that a form laid out in design
    // pixels: the children of plain widgets, frames and group boxes. The insides of compound
    // controls (a combo box's list, say) are theirs to lay out and are left alone. A check box
    // or radio button lower than the indicator its style draws grows about its centre line.
    void applyToChildren(QWidget* root) const;

private:
    qreal factor_;
};

// A font whose height is given in design pixels. Qt turns points into pixels with the same
// logical DPI, so the text scales together with the controls.
QFont designFont(const QString& family, qreal designPixels);

// Stand-ins for the design's fonts, which Linux lacks: Liberation Sans has Arial's metrics and
// is no wider than Tahoma, so every caption fits where the design put it.
inline const QString TextFontFamily = QStringLiteral("Liberation Sans");
inline const QString ButtonFontFamily = QStringLiteral("Liberation Sans");

} // namespace varnix
