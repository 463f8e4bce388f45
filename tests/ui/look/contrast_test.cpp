// Every text of both windows against what it is drawn on, in a light and in a dark palette: at
// least 4.5:1 (WCAG AA for normal text). Colours must come from the palette, so that a dark
// desktop theme gives light texts and links; a colour fixed in code fails here in one palette.

#include "desktop/Desktop.h"
#include "look/ControlEdges.h"
#include "window/AircraftAddressHelpForm.h"
#include "window/FlyerForm.h"
#include "window/LinkLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

using namespace varnix;
using namespace Qt::StringLiterals;

namespace {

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

// A dark theme as desktops ship them: light texts, and a link colour meant for dark grounds.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

// What the widget's text is drawn on: its own field for edits and lists, the button face for
// raised buttons, otherwise the nearest ancestor that paints its background.
QColor groundOf(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) != nullptr)
        return w->palette().color(QPalette::Base);
    const auto* tool = qobject_cast<const QToolButton*>(w);
    if (qobject_cast<const QComboBox*>(w) != nullptr ||
        (qobject_cast<const QAbstractButton*>(w) != nullptr &&
         qobject_cast<const QLabel*>(w) == nullptr && tool == nullptr &&
         w->inherits("QPushButton")))
        return w->palette().color(QPalette::Button);
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

QColor inkOf(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) != nullptr)
        return w->palette().color(QPalette::Text);
    if (qobject_cast<const QComboBox*>(w) != nullptr || w->inherits("QPushButton") ||
        qobject_cast<const QToolButton*>(w) != nullptr)
        return w->palette().color(QPalette::ButtonText);
    return w->palette().color(w->foregroundRole());
}

bool showsText(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->text().isEmpty();
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr;
}

// How far a control's edge stands out from the page, as drawn: across the middle of its top
// edge, the pixel that differs most from the page just above it.
double edgeContrast(const QImage& shot, const QRect& edge, qreal scale) {
    const int x = qRound((edge.left() + edge.width() / 2) * scale);
    const int top = qRound(edge.top() * scale);
    const QColor page = shot.pixelColor(x, top - qRound(3 * scale));
    double most = 1;
    for (int y = top - 1; y <= top + qRound(2 * scale); ++y)
        most = std::max(most, contrast(shot.pixelColor(x, y), page));
    return most;
}

// Where a control's edge is: a check box's or radio button's is its indicator's.
QRect edgeOf(const QWidget* control, const QWidget* window) {
    QRect edge = control->rect();
    const bool radio = qobject_cast<const QRadioButton*>(control) != nullptr;
    if (radio || qobject_cast<const QCheckBox*>(control) != nullptr) {
        QStyleOptionButton option;
        option.initFrom(control);
        edge = control->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                      : QStyle::SE_CheckBoxIndicator,
                                                &option, control);
    }
    return edge.translated(control->mapTo(window, QPoint(0, 0)));
}

bool hasEdge(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QCheckBox*>(w) != nullptr ||
           qobject_cast<const QRadioButton*>(w) != nullptr;
}

// The enabled controls of window whose edges reach less than 3:1 against the page, as drawn.
QStringList faintEdges(QWidget& window) {
    const QImage shot = window.grab().toImage();
    QStringList faint;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled() || !hasEdge(w))
            continue;
        const double ratio = edgeContrast(shot, edgeOf(w, &window), shot.devicePixelRatio());
        if (ratio < 3)
            faint.append(u"%1 %2:1"_s.arg(w->objectName()).arg(ratio, 0, 'f', 2));
    }
    return faint;
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsReadable_data();
    void everyTextIsReadable();
    void linksTakeThePalettesLinkColour();
    void faintLinkColourIsMadeReadable_data();
    void faintLinkColourIsMadeReadable();
    void linkColourFollowsAPaletteSetLater();
    void controlEdgesStandOut_data();
    void controlEdgesStandOut();
    void fileDialogEdgesStandOut_data();
    void fileDialogEdgesStandOut();
    void otherStylesAreLeftAlone();

private:
    static QStringList faintTexts(const QWidget& window);

    // The palette that the desktop's theme gave at start.
    QPalette desktopPalette_;
};

// Run with GTK's dark theme (GTK_THEME=...:dark), the desktop's palette must be dark indeed, or
// its row would only repeat the light one.
void ContrastTest::initTestCase() {
    // As the program starts; the edges are looked at under Fusion, which every run here has.
    ControlEdges::installForFusion();
    QVERIFY2(qobject_cast<ControlEdges*>(QApplication::style()) != nullptr,
             qPrintable(QApplication::style()->name()));
    desktopPalette_ = QApplication::palette();
    if (qEnvironmentVariable("GTK_THEME").endsWith(u":dark"_s)) {
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORMTHEME"), u"gtk3"_s);
        QVERIFY2(desktopPalette_.color(QPalette::Window).lightness() < 100,
                 qPrintable(desktopPalette_.color(QPalette::Window).name()));
    }
}

void ContrastTest::everyTextIsReadable_data() {
    QTest::addColumn<QPalette>("palette");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    QTest::newRow("light") << fusion->standardPalette();
    QTest::newRow("dark") << darkPalette();
    // As the desktop's theme has it; GTK's dark Adwaita gives a link of 3.5:1 on its window.
    QTest::newRow("the desktop's") << desktopPalette_;
}

// Disabled controls are left out: their faintness is how they say that they are disabled.
QStringList ContrastTest::faintTexts(const QWidget& window) {
    QStringList faint;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled() || !showsText(w))
            continue;
        const double ratio = contrast(inkOf(w), groundOf(w));
        if (ratio < 4.5)
            faint.append(u"%1 %2:1"_s.arg(w->objectName()).arg(ratio, 0, 'f', 2));
    }
    return faint;
}

void ContrastTest::everyTextIsReadable() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    DesktopTestMode desktop;
    TFlyerForm1 window;
    // Each page in turn, since hidden pages are not looked at.
    for (const char* page : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"}) {
        window.ShowPageFor(window.findChild<QAbstractButton*>(QLatin1String(page)));
        const QStringList faint = faintTexts(window);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", "_s)));
    }
    TAircraftAddressHelpForm help(&window);
    const QStringList faint = faintTexts(help);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", "_s)));
    QApplication::setPalette(QPalette());
}

void ContrastTest::linksTakeThePalettesLinkColour() {
    QApplication::setPalette(darkPalette());
    DesktopTestMode desktop;
    TFlyerForm1 window;
    TAircraftAddressHelpForm help(&window);
    for (const QLabel* link :
         {window.findChild<QLabel*>(u"Label3"_s), help.findChild<QLabel*>(u"SwitzerlandLink"_s)}) {
        QVERIFY(link != nullptr);
        QCOMPARE(link->palette().color(link->foregroundRole()), QColor(0x8a, 0xb4, 0xf8));
        QVERIFY(link->font().underline());
    }
    QApplication::setPalette(QPalette());
}

void ContrastTest::faintLinkColourIsMadeReadable_data() {
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("link");
    QTest::addColumn<bool>("kept");
    QTest::newRow("GTK's dark Adwaita")
        << QColor(0x32, 0x32, 0x32) << QColor(0x30, 0x8c, 0xc6) << false;
    QTest::newRow("a pale link on a light window")
        << QColor(0xef, 0xef, 0xef) << QColor(0x8a, 0xb4, 0xf8) << false;
    QTest::newRow("a red link on black") << QColor(Qt::black) << QColor(0x80, 0x10, 0x10) << false;
    QTest::newRow("readable already, light")
        << QColor(0xef, 0xef, 0xef) << QColor(Qt::blue) << true;
    QTest::newRow("readable already, dark")
        << QColor(0x35, 0x35, 0x35) << QColor(0x8a, 0xb4, 0xf8) << true;
}

// Readable, with as little change as will do: the same hue, and lightness moved no further than
// needed (a step less would not read).
void ContrastTest::faintLinkColourIsMadeReadable() {
    QFETCH(QColor, ground);
    QFETCH(QColor, link);
    QFETCH(bool, kept);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::Link, link);
    QWidget window;
    window.setPalette(palette);
    LinkLabel label(u"help@varnix.test"_s, &window);

    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor shown = label.palette().color(group, label.foregroundRole());
        QVERIFY2(contrast(shown, ground) >= 4.5, qPrintable(shown.name()));
        if (kept) {
            QCOMPARE(shown, link);
            continue;
        }
        QCOMPARE(shown.toHsl().hslHue(), link.toHsl().hslHue());
        const bool lighter = shown.lightnessF() > link.lightnessF();
        const QColor stepBack =
            QColor::fromHslF(shown.hslHueF(), shown.hslSaturationF(),
                             static_cast<float>(shown.lightnessF() + (lighter ? -0.01 : 0.01)));
        QVERIFY2(contrast(stepBack, ground) < 4.5, qPrintable(shown.name()));
    }
}

// A theme that changes while the program runs, or a label placed on another ground.
void ContrastTest::linkColourFollowsAPaletteSetLater() {
    QWidget window;
    LinkLabel label(u"help@varnix.test"_s, &window);
    QPalette dark = darkPalette();
    dark.setColor(QPalette::Link, QColor(0x30, 0x8c, 0xc6));
    window.setPalette(dark);
    const QColor onDark = label.palette().color(label.foregroundRole());
    QVERIFY2(contrast(onDark, dark.color(QPalette::Window)) >= 4.5, qPrintable(onDark.name()));

    QPalette light = QApplication::palette();
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
    window.setPalette(light);
    QCOMPARE(label.palette().color(label.foregroundRole()), QColor(0x00, 0x00, 0xff));
}

void ContrastTest::controlEdgesStandOut_data() {
    everyTextIsReadable_data();
    // An edge fitted to a grey window must be fitted again: on this one it would reach 2.8:1.
    QPalette bluish = darkPalette();
    bluish.setColor(QPalette::Window, QColor(0x38, 0x3c, 0x4a));
    QTest::newRow("a bluish dark window") << bluish;
}

// The edges of the fields, lists, check boxes and radio buttons against the page around them: at
// least 3:1 (WCAG's figure for what shows where a control is), in every palette; the desktop's is
// there at the start, the others are given to the window later, as when a desktop changes its
// theme. Disabled controls are left out, as above.
void ContrastTest::controlEdgesStandOut() {
    QFETCH(QPalette, palette);
    DesktopTestMode desktop;
    TFlyerForm1 window;
    const QStringList pages{u"GeneralSettingsButton"_s, u"LoggerSettingsButton"_s};
    for (const QString& page : pages)
        window.ShowPageFor(window.findChild<QAbstractButton*>(page));
    window.setPalette(palette);
    QStringList faint;
    for (const QString& page : pages) {
        window.ShowPageFor(window.findChild<QAbstractButton*>(page));
        faint += faintEdges(window);
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", "_s)));
}

void ContrastTest::fileDialogEdgesStandOut_data() {
    controlEdgesStandOut_data();
}

// The Load dialog's fields and lists, as the Load button makes the dialog, in each palette.
void ContrastTest::fileDialogEdgesStandOut() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    DesktopTestMode desktop;
    TFlyerForm1 window;
    window.ShowPageFor(window.findChild<QAbstractButton*>(u"GeneralSettingsButton"_s));
    desktop.queueFileName(QString()); // cancelled
    window.findChild<QAbstractButton*>(u"LoadButton"_s)->click();
    auto* dialog = window.findChild<QFileDialog*>(u"OpenDialog"_s);
    QVERIFY(dialog != nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The edges, not the focus frame, which Fusion draws in the highlight colour.
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    const QStringList faint = faintEdges(*dialog);
    dialog->hide();
    QApplication::setPalette(QPalette());
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", "_s)));
}

// Another style draws its own edges: no control gets a palette of its own, and the style stays
// the one chosen.
void ContrastTest::otherStylesAreLeftAlone() {
    QApplication::setStyle(QStyleFactory::create(u"Windows"_s));
    ControlEdges::installForFusion();
    const QString chosen = QApplication::style()->name();
    {
        DesktopTestMode desktop;
        TFlyerForm1 window;
        QStringList ownPalettes;
        for (const QWidget* w : window.findChildren<QWidget*>()) {
            if (hasEdge(w) && w->testAttribute(Qt::WA_SetPalette))
                ownPalettes.append(w->objectName());
        }
        QVERIFY2(ownPalettes.isEmpty(), qPrintable(ownPalettes.join(u", "_s)));
    }
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    ControlEdges::installForFusion();
    QCOMPARE(chosen.toLower(), u"windows"_s);
    QVERIFY(qobject_cast<ControlEdges*>(QApplication::style()) != nullptr);
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
