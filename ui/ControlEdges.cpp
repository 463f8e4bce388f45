#include "ControlEdges.h"

#include "Contrast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace varnix {

namespace {

// Fusion's group boxes shade the page behind their controls a little (#efefef becomes #ececec),
// and colours are drawn in whole 8-bit steps: the edge is fitted with that much to spare.
constexpr double EdgeContrastToFit = VisibleEdgeContrast * 1.05;

bool hasEdge(const QObject* object) {
    return qobject_cast<const QLineEdit*>(object) != nullptr ||
           qobject_cast<const QComboBox*>(object) != nullptr ||
           qobject_cast<const QCheckBox*>(object) != nullptr;
}

// The fainter of the two edges that Fusion draws from a window colour, against the ground.
QColor fusionEdge(const QColor& window, const QColor& ground) {
    const QColor edge = window.darker(140);
    const QColor checkBoxEdge = edge.lighter(110);
    return contrast(edge, ground) <= contrast(checkBoxEdge, ground) ? edge : checkBoxEdge;
}

// The ground is what the controls stand on, not the controls, whose window colour is the fitted
// one. The controls of one parent share their ground, so they share the fitted colour too.
void fitControlsOf(QWidget* parent) {
    QPalette fitted;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = groundOf(parent, group);
        fitted.setColor(group, QPalette::Window,
                        withContrast(ground, ground, EdgeContrastToFit,
                                     [&ground](const QColor& c) { return fusionEdge(c, ground); }));
    }
    for (QObject* child : parent->children()) {
        if (hasEdge(child)) {
            static_cast<QWidget*>(child)->setPalette(fitted);
        }
    }
}

} // namespace

// A control's own window colour hides a change of its parent's from it, so the parents are
// watched.
void ControlEdges::keepVisibleIn(QWidget* page) {
    auto* edges = new ControlEdges(page);
    QList<QWidget*> parents;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (hasEdge(control) && !parents.contains(control->parentWidget())) {
            parents.append(control->parentWidget());
        }
    }
    for (QWidget* parent : parents) {
        fitControlsOf(parent);
        parent->installEventFilter(edges);
    }
}

bool ControlEdges::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        fitControlsOf(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnix
