#pragma once

// Fusion, Qt's style on GNOME and most other desktops, draws the edge of a text field, a list and
// a check box in the control's window colour made 40 % darker (a check box's then 10 % lighter).
// On a dark window that edge all but vanishes (1.2:1 under GTK's dark Adwaita), and on Fusion's
// light one it reaches 2:1; the edge that shows where a control is should reach 3:1 against the
// page. Each such control gets a window colour, in the page's hue, whose edge reaches it, fitted
// again whenever the page's palette changes. The page keeps its colour, and a disabled control
// its faint edge.

#include <QObject>

class QWidget;

namespace varnix {

class ControlEdges : public QObject {
    Q_OBJECT

public:
    // Fits the text fields, lists and check boxes inside page, for as long as it lives.
    static void keepVisibleIn(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ControlEdges(QObject* parent) : QObject(parent) {}
};

} // namespace varnix
