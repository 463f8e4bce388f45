#include "look/ControlEdges.h"

#include "look/Contrast.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

// Fusion's group boxes shade the page behind their controls a little (#efefef becomes #ececec),
// and colours are drawn in whole 8-bit steps: the edge is fitted with that much to spare.
constexpr double EdgeContrastToFit = VisibleEdgeContrast * 1.05;

// The edge that Fusion draws from a window colour: 40 % darker, a check box's then 10 % lighter
// (the fainter of the two is fitted, since a list and a check box share a parent), a radio
// button's 50 % darker. The radio button's circle is smoothed, and where its top falls between
// two rows of pixels each shows an even mix of the edge and the ground: that mix is fitted.
QColor fusionEdge(QStyle::PrimitiveElement element, const QColor& window, const QColor& ground) {
    if (element == QStyle::PE_IndicatorRadioButton) {
        const QColor edge = window.darker(150);
        return QColor::fromRgbF((edge.redF() + ground.redF()) / 2,
                                (edge.greenF() + ground.greenF()) / 2,
                                (edge.blueF() + ground.blueF()) / 2);
    }
    const QColor edge = window.darker(140);
    const QColor checkBoxEdge = edge.lighter(110);
    return contrast(edge, ground) <= contrast(checkBoxEdge, ground) ? edge : checkBoxEdge;
}

// The option with a window colour whose edge reaches the contrast against what the control
// stands on: the nearest ancestor that paints its background, or the control's window colour.
template <typename Option>
Option fitted(QStyle::PrimitiveElement element, const Option& option, const QWidget* widget) {
    Option copy(option);
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    const QColor ground = widget != nullptr && widget->parentWidget() != nullptr
                              ? groundOf(widget->parentWidget(), group)
                              : option.palette.color(group, QPalette::Window);
    copy.palette.setColor(group, QPalette::Window,
                          withContrast(ground, ground, EdgeContrastToFit, [&](const QColor& c) {
                              return fusionEdge(element, c, ground);
                          }));
    return copy;
}

} // namespace

ControlEdges::ControlEdges() : QProxyStyle(u"Fusion"_s) {}

void ControlEdges::installForFusion() {
    QStyle* style = QApplication::style();
    if (qobject_cast<ControlEdges*>(style) != nullptr ||
        style->name().compare(u"Fusion"_s, Qt::CaseInsensitive) != 0) {
        return;
    }
    QApplication::setStyle(new ControlEdges);
}

void ControlEdges::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (option != nullptr && option->state.testFlag(State_Enabled)) {
        if (element == PE_FrameLineEdit) {
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                const QStyleOptionFrame edged = fitted(element, *frame, widget);
                QProxyStyle::drawPrimitive(element, &edged, painter, widget);
                return;
            }
        }
        if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                const QStyleOptionButton edged = fitted(element, *button, widget);
                QProxyStyle::drawPrimitive(element, &edged, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ControlEdges::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (control == CC_ComboBox && option != nullptr && option->state.testFlag(State_Enabled)) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            // Its edge is drawn as a text field's.
            const QStyleOptionComboBox edged = fitted(PE_FrameLineEdit, *box, widget);
            QProxyStyle::drawComplexControl(control, &edged, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace varnix
