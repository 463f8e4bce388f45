#pragma once

// How well one colour stands out from another, as WCAG measures it, and the colours fitted to a
// ground that way: texts need 4.5:1, the edges that show where a control is 3:1.

#include <QColor>
#include <QPalette>
#include <functional>

class QWidget;

namespace varnix {

constexpr double ReadableContrast = 4.5;
constexpr double VisibleEdgeContrast = 3.0;

// WCAG's contrast ratio, from 1 (the same) to 21 (black and white).
double contrast(const QColor& a, const QColor& b);

// The colour of colour's hue and saturation whose lightness is moved no further than needed for
// shown(it) to reach ratio against ground; on a ground where no lightness reaches it, the one that
// comes nearest. shown is what the style makes of the colour (by default the colour itself).
QColor withContrast(const QColor& colour, const QColor& ground, double ratio,
                    const std::function<QColor(const QColor&)>& shown = {});

// What a widget is drawn on: the nearest of start and its ancestors that paints its background.
QColor groundOf(const QWidget* start, QPalette::ColorGroup group);

} // namespace varnix
