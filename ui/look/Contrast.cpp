/*
 * Measures the contrast of two colours and shifts a colour's lightness until it stands out enough
 * from a ground. withContrast judges each candidate through contrast, after passing it through
 * shown when one is given. groundOf finds the background colour that can serve as that ground.
 */
#include "look/Contrast.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Luminance grows with lightness, so the search halves the way towards white on a dark ground
// and towards black on a light one.
QColor withContrast(const QColor& colour, const QColor& ground, double ratio,
                    const std::function<QColor(const QColor&)>& shown) {
    const auto reaches = [&](const QColor& c) {
        return contrast(shown ? shown(c) : c, ground) >= ratio;
    };
    if (reaches(colour)) {
        return colour;
    }
    const QColor hsl = colour.toHsl();
    const auto withLightness = [&hsl](double lightness) {
        return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness),
                                hsl.alphaF());
    };
    const auto shownAt = [&](double lightness) {
        const QColor c = withLightness(lightness);
        return shown ? shown(c) : c;
    };
    // Both extremes are tried as shown; with no shown, a ground of luminance 0.18 gives white 4.57
    // and black 4.6, so the search darkens.
    const bool lighter = contrast(shownAt(1.0), ground) >= contrast(shownAt(0.0), ground);
    double faint = hsl.lightnessF();
    double enough = lighter ? 1.0 : 0.0;
    if (!reaches(withLightness(enough))) {
        return withLightness(enough);
    }
    // Throughout, enough reaches the ratio and faint does not; 16 halvings shrink their gap to
    // 1/65536, and returning enough keeps the result on the passing side.
    for (int step = 0; step < 16; ++step) {
        const double middle = (faint + enough) / 2;
        (reaches(withLightness(middle)) ? enough : faint) = middle;
    }
    return withLightness(enough);
}

QColor groundOf(const QWidget* start, QPalette::ColorGroup group) {
    for (const QWidget* w = start; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            return w->palette().color(group, w->backgroundRole());
        }
    }
    // Used when the walk meets neither a filled background nor a window; start must not be null.
    return start->palette().color(group, QPalette::Window);
}

} // namespace varnix
