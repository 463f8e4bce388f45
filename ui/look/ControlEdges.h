#pragma once

// Fusion, Qt's style on GNOME and most other desktops, draws the edge of a text field, a list, a
// check box and a radio button in the control's window colour made 40 % darker (a check box's
// then 10 % lighter). On a dark window that edge all but vanishes (1.2:1 under GTK's dark
// Adwaita), and on Fusion's light one it reaches 2:1; the edge that shows where a control is
// should reach 3:1 against what the control stands on. This style draws those edges as Fusion
// does, from a window colour in the ground's hue fitted so that they reach it, whatever palette
// the window or a dialog has, now or later. A disabled control keeps its faint edge. Any other
// style draws its own edges and is left as it is.

#include <QProxyStyle>

namespace varnix {

class ControlEdges : public QProxyStyle {
    Q_OBJECT

public:
    // Installs the style for the whole application if its style is Fusion; once is enough.
    static void installForFusion();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    ControlEdges();
};

} // namespace varnix
