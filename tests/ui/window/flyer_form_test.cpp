/*
 * Drives the main window through clicks, keys, close requests, the session manager's signal and
 * the accessibility tree, and checks what it shows, asks and saves. Boxes and file dialogs are
 * mostly answered in advance: a test queues an answer or a file name on desktop, triggers the
 * command, then reads messages() and fileDialogs(), which record what was asked. Tests that need
 * the box or dialog on screen use OnScreenAnswer instead, created before the call that opens it.
 * Controls are found by object name, and a page's name is that of its button with "Panel" in place
 * of "Button".
 */
#include "desktop/Desktop.h"
#include "look/Pictures.h"
#include "window/FlyerForm.h"
#include "window_test.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <optional>

using namespace varnix;
using namespace Qt::StringLiterals;

// Stands in for the desktop's mail program.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Addresses in the order they were handed over; an empty list means that no mail program would
    // have started.
    QList<QUrl> urls;

public slots:
    // QDesktopServices finds this slot by the name "open" and calls it with the address, so name,
    // parameter and slot status belong together.
    void open(const QUrl& url) { urls.append(url); }
};

class FlyerFormTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void startsOnTheOverview();
    void scalesWithTheDesktopTextSize();
    void picturesAreDecodedForTheScreen_data();
    void picturesAreDecodedForTheScreen();
    void headerBandsAreFilled();
    void captionsFitAndControlsDoNotOverlap();
    void pageButtonsSwitchPages_data();
    void pageButtonsSwitchPages();
    void keysSwitchPages_data();
    void keysSwitchPages();
    void loadAndSaveKeysFromTheOverviewShowGeneralSettings_data();
    void loadAndSaveKeysFromTheOverviewShowGeneralSettings();
    void commandsAreActionsThatTheirButtonsShow_data();
    void commandsAreActionsThatTheirButtonsShow();
    void tooltipsNameTheKeys();
    void pageButtonsAreAnnouncedAsPageTabs();
    void assistiveToolsFindEveryControlNamedAndNoDecoration();
    void focusReturnsWhenTheDialogsAndBoxesClose_data();
    void focusReturnsWhenTheDialogsAndBoxesClose();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void unsavedChangesOfferASave_data();
    void unsavedChangesOfferASave();
    void saveChangesAnswered_data();
    void saveChangesAnswered();
    void saveChangesOnScreenDefaultsToSave();
    void sessionEndClosesWithoutAsking();
    void logout_data();
    void logout();
    void mailLabelHandsAddressToDesktop_data();
    void mailLabelHandsAddressToDesktop();

private:
    QString visiblePage() const;
    void pressKeys(const QKeySequence& keys);
    static QRect inkOf(const QLabel& label);
    static QRect contentOf(const QToolButton& button);
};

// Joins the names of all visible pages with a plus sign, so a comparison with one name fails as
// well when two pages show at once ("OverviewPanel+GeneralSettingsPanel") or none does (an empty
// text).
QString FlyerFormTest::visiblePage() const {
    QStringList shown;
    for (const char* page : {"OverviewPanel", "GeneralSettingsPanel", "LoggerSettingsPanel"}) {
        if (control<QWidget>(QLatin1String(page))->isVisible())
            shown.append(QLatin1String(page));
    }
    return shown.join(u'+');
}

// Through the window, as the keyboard goes: shortcuts first, then the focused control.
void FlyerFormTest::pressKeys(const QKeySequence& keys) {
    // Uses the first key combination only, so the sequence must hold at least one; the sequences
    // used here are single combinations.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
    // Lets events that the key has posted run before the caller looks at the result.
    QCoreApplication::processEvents();
}

// Where a one-line label paints the dark pixels of its text: the line is centred vertically.
QRect FlyerFormTest::inkOf(const QLabel& label) {
    // For a label 20 pixels high and a font of height 15 and ascent 12 the baseline is (20 - 15) /
    // 2 + 12 = 14. This holds for a text that starts at the label's left margin.
    const QFontMetrics metrics(label.font());
    const int baseline = (label.height() - metrics.height()) / 2 + metrics.ascent();
    // The tight rectangle is relative to the start of the baseline, so its top is usually negative
    // until it is moved down by the baseline.
    return metrics.tightBoundingRect(label.text()).translated(label.margin(), baseline);
}

// What a flat button draws: its glyph, a 4-pixel gap and its caption side by side, centred,
// with the 3-pixel margin that the style keeps for the pressed look.
QRect FlyerFormTest::contentOf(const QToolButton& button) {
    // With a glyph of 16 by 16 and a caption of 40 by 15 the result is 16 + 4 + 40 + 6 = 66 wide
    // and 16 + 6 = 22 high; without the glyph it is 46 by 21.
    const QFontMetrics metrics(button.font());
    const bool glyph = !button.icon().isNull();
    const QSize size((glyph ? button.iconSize().width() + 4 : 0) +
                         metrics.horizontalAdvance(button.text()) + 2 * 3,
                     qMax(glyph ? button.iconSize().height() : 0, metrics.height()) + 2 * 3);
    QRect content({}, size);
    // Content larger than the button reaches past its edges on both sides once centred, which is
    // what the caller's contains() check detects.
    content.moveCenter(button.rect().center());
    return content;
}

// Checks the state right after the window opens: the overview pressed and shown, its pictures
// loaded, Load and Save out of reach, and no control with the focus.
void FlyerFormTest::startsOnTheOverview() {
    QCOMPARE(window->objectName(), u"FlyerForm1"_s);
    // Read from the platform window, so it is the title that was passed on to the desktop.
    QCOMPARE(window->windowHandle()->title(), u"Varnix-Tool v1.2"_s);
    QVERIFY(control<QToolButton>(u"OverviewButton"_s)->isChecked());
    QVERIFY(!control<QToolButton>(u"GeneralSettingsButton"_s)->isChecked());
    QVERIFY(!control<QToolButton>(u"LoggerSettingsButton"_s)->isChecked());
    QCOMPARE(visiblePage(), u"OverviewPanel"_s);

    const auto* picture = control<QLabel>(u"OverviewImage"_s);
    QVERIFY(!picture->pixmap().isNull());
    const qreal factor = window->screen()->logicalDotsPerInchY() / 120.0;
    // At 96 dpi the factor is 0.8 and the picture measures 304 by 288.
    QCOMPARE(picture->size(), QSize(qRound(380 * factor), qRound(360 * factor)));
    // The pixmap's size divided by its pixel ratio must be the label's size, so the picture fills
    // its place on dense screens too.
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), picture->size());
    for (const char* name : {"HeaderTitleImage", "HeaderPropellerImage"})
        QVERIFY2(!control<QLabel>(QLatin1String(name))->pixmap().isNull(), name);

    for (const char* name : {"LoadButton", "SaveButton"}) {
        auto* button = control<QToolButton>(QLatin1String(name));
        QVERIFY2(!button->isVisible(), name);
        // A hidden button still has a geometry, so the place where it would be can be computed.
        const QPoint centre = button->mapTo(window.get(), button->rect().center());
        // Whatever lies there, a click at that place must not reach the hidden button.
        QVERIFY2(window->childAt(centre) != button, name);
    }

    QCOMPARE(focusedControl(), nullptr);
    // The overview has no control that takes the focus, so Tab finds nowhere to put it.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QCOMPARE(focusedControl(), nullptr);
}

void FlyerFormTest::scalesWithTheDesktopTextSize() {
    const qreal factor = window->screen()->logicalDotsPerInchY() / 120.0;
    // At 96 dpi 624 by 572 becomes 499.2 by 457.6, rounded to 499 by 458.
    QCOMPARE(window->size(), QSize(qRound(624 * factor), qRound(572 * factor)));
    // Equal limits fix the size: the user cannot resize the window, and the flags below offer
    // neither minimizing nor maximizing.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);

    // Texts are set in points, which Qt turns into pixels with the same logical DPI.
    const QFontInfo text(window->font());
    // Fonts come in steps, so a pixel of difference is allowed: at 96 dpi 13 design pixels are
    // 10.4, and 10 or 11 both pass.
    QVERIFY2(qAbs(text.pixelSize() - 13 * factor) <= 1,
             qPrintable(QString::number(text.pixelSize())));
    const QFontInfo button(control<QToolButton>(u"OverviewButton"_s)->font());
    QVERIFY2(qAbs(button.pixelSize() - 15 * factor) <= 1,
             qPrintable(QString::number(button.pixelSize())));

    // Pixel-art glyphs grow by whole steps only, and are drawn at the size their button allows.
    const int glyphScale = qMax(1, qRound(factor));
    for (const auto& [name, size] :
         {std::pair{"LoadButton", QSize(16, 16)}, std::pair{"SaveButton", QSize(17, 16)}}) {
        const auto* glyphButton = control<QToolButton>(QLatin1String(name));
        QCOMPARE(glyphButton->iconSize(), size * glyphScale);
        // Asks the icon what it would really deliver at that size, since an icon may give a
        // smaller picture than the button asks for.
        QCOMPARE(glyphButton->icon().actualSize(glyphButton->iconSize()), size * glyphScale);
    }
}

// The second column is the stem of the artwork's resource name, to which the test adds the ending
// for ratio 1 or ratio 2.
void FlyerFormTest::picturesAreDecodedForTheScreen_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture");

    QTest::newRow("title") << u"HeaderTitleImage"_s << u"header-title"_s;
    QTest::newRow("propeller") << u"HeaderPropellerImage"_s << u"header-propeller"_s;
    QTest::newRow("overview") << u"OverviewImage"_s << u"overview"_s;
}

// Each picture is held once, at the pixels it covers on this screen (to the pixel that libjpeg's
// eighths round up), and drawn as it is. It comes from the artwork at ratio 2 where the one at
// ratio 1 does not cover it. At 96 dpi and ratios 1 and 2 the artwork is the place's size and is
// decoded at full scale.
void FlyerFormTest::picturesAreDecodedForTheScreen() {
    QFETCH(QString, label);
    QFETCH(QString, picture);

    const auto* shown = control<QLabel>(label);
    const QPixmap pixmap = shown->pixmap();
    const qreal ratio = window->devicePixelRatioF();
    // A label that scales its contents would hide a pixmap of the wrong size.
    QVERIFY(!shown->hasScaledContents());
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    // The pixels that the place covers on the screen: a label of 304 by 288 at ratio 1.5 needs 456
    // by 432.
    const QSize needed = (QSizeF(shown->size()) * ratio).toSize();
    // Must be 0 or 1 on each axis. A negative value would mean a picture too small for its place,
    // a larger one more pixels than are shown.
    const QSize extra = pixmap.size() - needed;
    QVERIFY2(extra.width() >= 0 && extra.width() <= 1 && extra.height() >= 0 && extra.height() <= 1,
             qPrintable(u"%1x%2 for %3x%4"_s.arg(pixmap.width())
                            .arg(pixmap.height())
                            .arg(needed.width())
                            .arg(needed.height())));

    const QByteArray one = test::readFile(u":/artwork/"_s + picture + u".jpg"_s);
    const QByteArray two = test::readFile(u":/artwork/"_s + picture + u"@2x.jpg"_s);
    const QSize oneSize = jpegSize(one);
    // One side falling short is enough to call for the larger artwork. With 304 by 288 at ratio 1
    // and 456 by 432 needed, the picture must come from the one at ratio 2.
    const bool sharper = oneSize.width() < needed.width() || oneSize.height() < needed.height();
    // Brings the drawn pixels to a fixed format first, because comparing two images with == takes
    // their formats into account.
    const QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(drawn == decodeJpeg(sharper ? two : one, needed),
             sharper ? "not from @2x" : "not from 1x");
    // Where the need equals one of the shipped sizes, decoding towards a target must change
    // nothing: the result has to equal the plain decoding, pixel for pixel.
    if (needed == oneSize || needed == jpegSize(two))
        QVERIFY2(drawn == decodeJpeg(sharper ? two : one), "scaled, not as shipped");
}

// The header's bands are fills of the lettering's sky blue and of a lighter blue.
void FlyerFormTest::headerBandsAreFilled() {
    // Takes the colours from the painted window, so the test also notices another widget lying
    // over a band.
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (const auto& [name, colour] : {std::pair{"HeaderFillerImage", QColor(0x87, 0xCE, 0xEB)},
                                       std::pair{"HeaderBandImage", QColor(0xD8, 0xEE, 0xFF)}}) {
        const auto* band = control<QLabel>(QLatin1String(name));
        // An empty pixmap shows that the colour is a fill and not a picture.
        QVERIFY2(band->pixmap().isNull(), name);
        // Moves the band's rectangle into the window's coordinates, which are those of the grabbed
        // image before scaling.
        const QRect place(band->mapTo(window.get(), QPoint()), band->size());
        // Two opposite corners and the centre are enough to notice a fill that stops short or
        // starts late. bottomRight() is the last pixel inside, not the first one beyond.
        for (const QPoint corner : {place.topLeft(), place.bottomRight(), place.center()}) {
            // The image is addressed in device pixels: at ratio 2 the point (10, 5) is read at
            // (20, 10).
            const QColor seen = shot.pixelColor((QPointF(corner) * ratio).toPoint());
            QVERIFY2(seen == colour, qPrintable(QLatin1String(name) + u" "_s + seen.name()));
        }
    }
}

void FlyerFormTest::captionsFitAndControlsDoNotOverlap() {
    for (const char* page : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"}) {
        // Hidden widgets are skipped below, so each page has to be shown in turn for its controls
        // to be checked.
        click(control<QToolButton>(QLatin1String(page)));

        const auto widgets = window->findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            if (!widget->isVisible() || widget->isWindow())
                continue;
            // Only labels with text are measured; those that show a picture or a fill have none.
            if (const auto* label = qobject_cast<const QLabel*>(widget);
                label != nullptr && !label->text().isEmpty()) {
                const QRect ink = inkOf(*label);
                QVERIFY2(label->rect().contains(ink),
                         qPrintable(label->objectName() + u" "_s + QString::number(ink.x()) +
                                    u","_s + QString::number(ink.y()) + u" "_s +
                                    QString::number(ink.width()) + u"x"_s +
                                    QString::number(ink.height()) + u" in "_s +
                                    QString::number(label->width()) + u"x"_s +
                                    QString::number(label->height())));
            }
            if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
                const QRect content = contentOf(*button);
                QVERIFY2(button->rect().contains(content), qPrintable(button->objectName()));
            }
            // Geometries are relative to the parent, so only widgets with the same parent can be
            // compared directly. Overlap across panels is covered by comparing the panels
            // themselves.
            const auto siblings =
                widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (const QWidget* other : siblings) {
                if (other != widget && other->isVisible())
                    QVERIFY2(
                        !widget->geometry().intersects(other->geometry()),
                        qPrintable(widget->objectName() + u" overlaps "_s + other->objectName()));
            }
        }
    }
}

// Each row lists clicks in order, then the button that must stay pressed and the page that must
// show. An entry may start with "right " or "middle " to name another mouse button.
void FlyerFormTest::pageButtonsSwitchPages_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("page");

    const QString overview = u"OverviewButton"_s;
    const QString general = u"GeneralSettingsButton"_s;
    const QString logger = u"LoggerSettingsButton"_s;

    QTest::newRow("Overview again at start")
        << QStringList{overview} << overview << u"OverviewPanel"_s;
    QTest::newRow("General Settings")
        << QStringList{general} << general << u"GeneralSettingsPanel"_s;
    QTest::newRow("Logger Settings") << QStringList{logger} << logger << u"LoggerSettingsPanel"_s;
    QTest::newRow("General Settings twice")
        << QStringList{general, general} << general << u"GeneralSettingsPanel"_s;
    QTest::newRow("Logger, then General Settings")
        << QStringList{logger, general} << general << u"GeneralSettingsPanel"_s;
    QTest::newRow("back to the overview")
        << QStringList{logger, overview} << overview << u"OverviewPanel"_s;
    // The expected result is the state before the click, so these rows fail if a button reacts to
    // anything but the left mouse button.
    QTest::newRow("right button does nothing")
        << QStringList{u"right "_s + general} << overview << u"OverviewPanel"_s;
    QTest::newRow("middle button does nothing")
        << QStringList{u"middle "_s + logger} << overview << u"OverviewPanel"_s;
    QTest::newRow("right button on a settings page does nothing")
        << QStringList{general, u"right "_s + overview} << general << u"GeneralSettingsPanel"_s;
}

void FlyerFormTest::pageButtonsSwitchPages() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, pressed);
    QFETCH(QString, page);

    for (const QString& step : clicks) {
        Qt::MouseButton mouseButton = Qt::LeftButton;
        QString name = step;
        if (step.startsWith(u"right "_s))
            mouseButton = Qt::RightButton;
        else if (step.startsWith(u"middle "_s))
            mouseButton = Qt::MiddleButton;
        // Takes the last word: "right GeneralSettingsButton" gives "GeneralSettingsButton", and an
        // entry without a blank is taken whole.
        name = step.section(u' ', -1);
        click(control<QToolButton>(name), mouseButton);
    }

    for (const char* name : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"})
        QCOMPARE(control<QToolButton>(QLatin1String(name))->isChecked(),
                 pressed == QLatin1String(name));
    QCOMPARE(visiblePage(), page);
    // Load and Save belong to both settings pages and are hidden on the overview.
    const bool onSettings = page != u"OverviewPanel"_s;
    QCOMPARE(control<QToolButton>(u"LoadButton"_s)->isVisible(), onSettings);
    QCOMPARE(control<QToolButton>(u"SaveButton"_s)->isVisible(), onSettings);
    // Clicking a page button leaves no control focused, unlike switching by key, which puts the
    // focus into the new page.
    QCOMPARE(focusedControl(), nullptr);
    QVERIFY(desktop->messages().isEmpty());
}

// The pages form a ring: Overview, General Settings, Logger Settings and back to Overview. Rows
// that name a focused control check that a text field, list or check box does not keep the key for
// itself.
void FlyerFormTest::keysSwitchPages_data() {
    QTest::addColumn<QString>("from");    // the page button clicked first
    QTest::addColumn<QString>("focused"); // the control clicked then, or "-"
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("to"); // the page button pressed afterwards
    QTest::addColumn<QString>("focusAfter");

    // Turns the plain literals into the column types; the combination becomes a sequence of one
    // step.
    const auto row = [](const char* name, const char* from, const char* focused,
                        QKeyCombination keys, const char* to, const char* focusAfter) {
        QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(focused)
                            << QKeySequence(keys) << QString::fromLatin1(to)
                            << QString::fromLatin1(focusAfter);
    };
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    row("Ctrl+Tab from the overview", "OverviewButton", "-", ctrl | Qt::Key_Tab,
        "GeneralSettingsButton", "BaudRateComboBox");
    row("Ctrl+Tab from General Settings", "GeneralSettingsButton", "-", ctrl | Qt::Key_Tab,
        "LoggerSettingsButton", "LogIntervalComboBox");
    row("Ctrl+Tab from Logger Settings wraps to the overview", "LoggerSettingsButton", "-",
        ctrl | Qt::Key_Tab, "OverviewButton", "-");
    row("Ctrl+PgDown as Ctrl+Tab", "GeneralSettingsButton", "-", ctrl | Qt::Key_PageDown,
        "LoggerSettingsButton", "LogIntervalComboBox");
    row("Ctrl+Shift+Tab from the overview wraps to Logger Settings", "OverviewButton", "-",
        ctrlShift | Qt::Key_Tab, "LoggerSettingsButton", "LogIntervalComboBox");
    // What X sends for Shift+Tab.
    row("Ctrl+Shift+Backtab from Logger Settings", "LoggerSettingsButton", "-",
        ctrlShift | Qt::Key_Backtab, "GeneralSettingsButton", "BaudRateComboBox");
    row("Ctrl+PgUp from General Settings", "GeneralSettingsButton", "-", ctrl | Qt::Key_PageUp,
        "OverviewButton", "-");
    row("Ctrl+Tab from a text field", "LoggerSettingsButton", "LogPilotEdit", ctrl | Qt::Key_Tab,
        "OverviewButton", "-");
    row("Ctrl+PgUp from a list", "GeneralSettingsButton", "MessagesComboBox", ctrl | Qt::Key_PageUp,
        "OverviewButton", "-");
    row("Ctrl+Shift+Tab from a check box", "GeneralSettingsButton", "CompModeCheckBox",
        ctrlShift | Qt::Key_Tab, "OverviewButton", "-");
    row("Ctrl+PgDown from a list", "GeneralSettingsButton", "AreaComboBox", ctrl | Qt::Key_PageDown,
        "LoggerSettingsButton", "LogIntervalComboBox");
}

// The keys go round the pages as the side buttons show them, and leave the focus in the new
// page's first control.
void FlyerFormTest::keysSwitchPages() {
    QFETCH(QString, from);
    QFETCH(QString, focused);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, to);
    QFETCH(QString, focusAfter);

    click(control<QToolButton>(from));
    // Null for "-", and for a control that is not a list; the check of the current entry at the
    // end then does not apply.
    auto* list = qobject_cast<QComboBox*>(window->findChild<QWidget*>(focused));
    if (focused != u"-"_s) {
        QWidget* start = control<QWidget>(focused);
        // As a click or Tab would put it there, without opening a list.
        start->setFocus(Qt::TabFocusReason);
        // Makes sure that the key really starts from that control, so that the row tests what its
        // name says.
        QCOMPARE(focusedControl(), start);
    }
    // Remembered before the key goes out, to see afterwards whether the list moved to another
    // entry.
    const int row = list != nullptr ? list->currentIndex() : -1;
    pressKeys(keys);

    for (const char* name : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"})
        QCOMPARE(control<QToolButton>(QLatin1String(name))->isChecked(), to == QLatin1String(name));
    const QString page = to == u"OverviewButton"_s ? u"OverviewPanel"_s
                                                   : QString(to).replace(u"Button"_s, u"Panel"_s);
    QCOMPARE(visiblePage(), page);
    // A "-" stands for no focus, which is what the overview leaves behind.
    QCOMPARE(focusedControl() != nullptr ? focusedControl()->objectName() : u"-"_s, focusAfter);
    // Given as by the keyboard, so that the style draws the focus frame.
    if (focusedControl() != nullptr) {
        QStyleOption option;
        // initFrom() reads the widget's present state, the same that a style is given when it
        // paints.
        option.initFrom(focusedControl());
        QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    }
    // A list that had the focus took none of the keys for itself (PgUp and PgDown turn it).
    if (list != nullptr)
        QCOMPARE(list->currentIndex(), row);
    QVERIFY(desktop->messages().isEmpty());
}

// The last column is "-" for rows that start on a settings page: the click on the page button
// gives no control the focus, and the key must not do so either.
void FlyerFormTest::loadAndSaveKeysFromTheOverviewShowGeneralSettings_data() {
    QTest::addColumn<QString>("from"); // the page button clicked first
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("to"); // the page button pressed afterwards
    QTest::addColumn<QString>("focusAfter");

    const auto row = [](const char* name, const char* from, QKeyCombination keys,
                        const char* dialog, const char* to, const char* focusAfter) {
        QTest::newRow(name) << QString::fromLatin1(from) << QKeySequence(keys)
                            << QString::fromLatin1(dialog) << QString::fromLatin1(to)
                            << QString::fromLatin1(focusAfter);
    };
    const auto ctrl = Qt::ControlModifier;
    row("Ctrl+O on the overview", "OverviewButton", ctrl | Qt::Key_O, "OpenDialog",
        "GeneralSettingsButton", "BaudRateComboBox");
    row("Ctrl+S on the overview", "OverviewButton", ctrl | Qt::Key_S, "SaveDialog",
        "GeneralSettingsButton", "BaudRateComboBox");
    row("Ctrl+O on Logger Settings", "LoggerSettingsButton", ctrl | Qt::Key_O, "OpenDialog",
        "LoggerSettingsButton", "-");
    row("Ctrl+S on General Settings", "GeneralSettingsButton", ctrl | Qt::Key_S, "SaveDialog",
        "GeneralSettingsButton", "-");
}

// Ctrl+O and Ctrl+S act as Load and Save on every page. The overview shows neither button, so
// the keys first show General Settings, as Ctrl+Tab does, with the focus in its first control;
// on a settings page they leave page and focus alone.
void FlyerFormTest::loadAndSaveKeysFromTheOverviewShowGeneralSettings() {
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, dialog);
    QFETCH(QString, to);
    QFETCH(QString, focusAfter);

    click(from);
    // Queued before the key, because the dialog asks for its answer as soon as it opens. An empty
    // name stands for Cancel, so no file is touched.
    desktop->queueFileName(QString()); // cancelled
    pressKeys(keys);

    // Waits, since the key may open the dialog from a later turn of the event loop.
    QTRY_COMPARE(desktop->fileDialogs().size(), 1);
    // Tells Load from Save: the two dialogs carry different object names.
    QCOMPARE(desktop->fileDialogs().constFirst().objectName, dialog);
    for (const char* name : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"})
        QCOMPARE(control<QToolButton>(QLatin1String(name))->isChecked(), to == QLatin1String(name));
    QCOMPARE(visiblePage(), QString(to).replace(u"Button"_s, u"Panel"_s));
    // Checked after the dialog was cancelled, so the focus must also have come through the dialog
    // unchanged.
    QCOMPARE(focusedControl() != nullptr ? focusedControl()->objectName() : u"-"_s, focusAfter);
    QVERIFY(desktop->messages().isEmpty());
}

// Page actions have no button of their own, hence "-". The last column names the one effect that
// proves the command ran, seen from General Settings: the next page is Logger Settings, the
// previous one the overview.
void FlyerFormTest::commandsAreActionsThatTheirButtonsShow_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("button"); // the button that shows it, or "-"
    // The desktop decides which keys stand behind a standard key, so the test looks them up
    // instead of listing them.
    QTest::addColumn<QKeySequence::StandardKey>("desktopKeys");
    QTest::addColumn<QList<QKeySequence>>("promisedKeys");
    QTest::addColumn<QString>("acts"); // the dialog or box that it opens, or the page it shows

    // Makes one single-step sequence per combination, so that they count as alternatives and not
    // as keys to press one after another.
    const auto keys = [](std::initializer_list<QKeyCombination> combinations) {
        QList<QKeySequence> list;
        for (const QKeyCombination combination : combinations)
            list.append(QKeySequence(combination));
        return list;
    };
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Load") << u"LoadAction"_s << u"LoadButton"_s << QKeySequence::Open
                          << keys({ctrl | Qt::Key_O}) << u"OpenDialog"_s;
    QTest::newRow("Save") << u"SaveAction"_s << u"SaveButton"_s << QKeySequence::Save
                          << keys({ctrl | Qt::Key_S}) << u"SaveDialog"_s;
    QTest::newRow("Quit") << u"QuitAction"_s << u"QuitButton"_s << QKeySequence::Quit
                          << keys({ctrl | Qt::Key_Q}) << u"Quit?"_s;
    QTest::newRow("next page") << u"NextPageAction"_s << u"-"_s << QKeySequence::NextChild
                               << keys({ctrl | Qt::Key_Tab, ctrl | Qt::Key_PageDown})
                               << u"LoggerSettingsPanel"_s;
    QTest::newRow("previous page")
        << u"PreviousPageAction"_s << u"-"_s << QKeySequence::PreviousChild
        << keys({ctrlShift | Qt::Key_Tab, ctrl | Qt::Key_PageUp}) << u"OverviewPanel"_s;
}

// Each command is one action, held by the window, with the desktop's keys and those README
// promises; its button shows it. Disabled, neither its keys nor its button act, so no second
// road reaches the command.
void FlyerFormTest::commandsAreActionsThatTheirButtonsShow() {
    QFETCH(QString, action);
    QFETCH(QString, button);
    QFETCH(QKeySequence::StandardKey, desktopKeys);
    QFETCH(QList<QKeySequence>, promisedKeys);
    QFETCH(QString, acts);

    auto* command = window->findChild<QAction*>(action);
    QVERIFY(command != nullptr);
    // The window itself must hold the action; one added only to a button on a hidden page could
    // not be reached by key there.
    QVERIFY(window->actions().contains(command));
    // Joins both sets, since the desktop's own bindings may lack a promised key or add others.
    for (const QKeySequence& key : QKeySequence::keyBindings(desktopKeys) + promisedKeys)
        QVERIFY2(command->shortcuts().contains(key), qPrintable(key.toString()));
    QToolButton* shown = button != u"-"_s ? control<QToolButton>(button) : nullptr;
    if (shown != nullptr) {
        // With the command as its default action the button takes text, icon, tooltip and enabled
        // state from it, so both change together.
        QCOMPARE(shown->defaultAction(), command);
        QCOMPARE(shown->toolTip(), command->toolTip());
    }

    // From this page each command has a visible effect: Load and Save are shown, and both
    // neighbouring pages differ from it.
    click(u"GeneralSettingsButton"_s);
    // Gathers each possible effect in one list: dialogs opened, boxes shown and a page other than
    // General Settings. An empty list means that nothing happened.
    const auto acted = [this] {
        QStringList seen;
        for (const DesktopTestMode::FileDialog& dialog : desktop->fileDialogs())
            seen.append(dialog.objectName);
        for (const DesktopTestMode::Message& message : desktop->messages())
            seen.append(message.text);
        if (visiblePage() != u"GeneralSettingsPanel"_s)
            seen.append(visiblePage());
        return seen;
    };
    // One switch has to silence both roads: the button must turn disabled with the action, and
    // neither the click nor a promised key may have an effect.
    command->setEnabled(false);
    if (shown != nullptr) {
        QVERIFY(!shown->isEnabled());
        click(shown);
    }
    for (const QKeySequence& key : promisedKeys)
        pressKeys(key);
    // That something does not happen cannot be waited for, so this gives a delayed effect a short
    // time to show up.
    QTest::qWait(50);
    QCOMPARE(acted(), QStringList());

    // The counterpart to the silent half: without it, a command that never worked would pass too.
    command->setEnabled(true);
    if (acts.endsWith(u"Dialog"_s))
        desktop->queueFileName(QString()); // cancelled
    else if (acts == u"Quit?"_s)
        desktop->queueAnswer(QMessageBox::Cancel);
    // One key is enough here, as the shortcuts were compared above.
    pressKeys(promisedKeys.constFirst());
    // The list must hold exactly the one effect, so a command that ran twice or also changed the
    // page fails.
    QTRY_COMPARE(acted(), QStringList{acts});
}

// Each button that has a key names it, as the desktop writes it; the page buttons name the keys
// that go round the pages.
void FlyerFormTest::tooltipsNameTheKeys() {
    // Written out in full, so a change of wording or of the displayed key has to be made here as
    // well.
    const QList<std::pair<const char*, QString>> tips{
        {"LoadButton", u"Load (Ctrl+O)"_s},
        {"SaveButton", u"Save (Ctrl+S)"_s},
        {"QuitButton", u"Quit (Ctrl+Q)"_s},
        {"OverviewButton", u"Overview (next page Ctrl+Tab, previous page Ctrl+Shift+Tab)"_s},
        {"GeneralSettingsButton",
         u"General Settings (next page Ctrl+Tab, previous page Ctrl+Shift+Tab)"_s},
        {"LoggerSettingsButton",
         u"Logger Settings (next page Ctrl+Tab, previous page Ctrl+Shift+Tab)"_s},
    };
    for (const auto& [name, tip] : tips) {
        auto* button = control<QToolButton>(QLatin1String(name));
        QCOMPARE(button->toolTip(), tip);
        // A button that takes no focus leaves it in the field being edited when it is clicked.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

// A screen reader announces the side column's page buttons as the page tabs they are, the one
// of the page shown selected, and can press them; Qt would make check boxes of them.
void FlyerFormTest::pageButtonsAreAnnouncedAsPageTabs() {
    // Looks the interface up anew on each call, so the state read is the current one.
    const auto tab = [this](const char* name) {
        return QAccessible::queryAccessibleInterface(control<QToolButton>(QLatin1String(name)));
    };
    // Collects the selected tabs by name. Comparing with a list of one proves both that the right
    // tab is selected and that no other is.
    const auto selected = [&tab] {
        QStringList names;
        for (const char* name : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"})
            if (tab(name)->state().selected)
                names.append(tab(name)->text(QAccessible::Name));
        return names;
    };
    for (const char* name : {"OverviewButton", "GeneralSettingsButton", "LoggerSettingsButton"}) {
        QAccessibleInterface* accessible = tab(name);
        QVERIFY2(accessible != nullptr, name);
        QCOMPARE(accessible->role(), QAccessible::PageTab);
        QCOMPARE(accessible->text(QAccessible::Name),
                 control<QToolButton>(QLatin1String(name))->text());
        QVERIFY(accessible->state().selectable);
        // The tabs take no keyboard focus, and the interface must say so, in line with the
        // buttons' focus policy.
        QVERIFY(!accessible->state().focusable);
        QVERIFY(accessible->actionInterface() != nullptr);
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
    QCOMPARE(selected(), QStringList{u"Overview"_s});

    // Presses the tab the way a screen reader does, without a mouse event, and must have the same
    // effect as a click.
    tab("LoggerSettingsButton")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(visiblePage(), u"LoggerSettingsPanel"_s);
    QCOMPARE(selected(), QStringList{u"Logger Settings"_s});
    // An ordinary click must move the announced selection too, not only the press through the
    // interface.
    click(u"GeneralSettingsButton"_s);
    QCOMPARE(selected(), QStringList{u"General Settings"_s});
    QCOMPARE(focusedControl(), nullptr);
}

// What assistive tools reach from the window: every control and picture among it has a name,
// the warning marks of fields whose text is fine are not there at all, and neither are the
// pictures that only decorate.
void FlyerFormTest::assistiveToolsFindEveryControlNamedAndNoDecoration() {
    // Roles that a user can operate or that carry meaning; for these an empty name would leave a
    // screen reader with nothing to say. Other roles, such as plain containers, may go unnamed.
    const QList<QAccessible::Role> named{
        QAccessible::Button,       QAccessible::PushButton, QAccessible::CheckBox,
        QAccessible::RadioButton,  QAccessible::PageTab,    QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::Link,       QAccessible::Graphic,
    };
    QStringList reached;
    // Serves as the work list of a breadth-first walk that starts at the window and grows while it
    // is read.
    QList<QAccessibleInterface*> tree{QAccessible::queryAccessibleInterface(window.get())};
    // Goes by index because append() below may move the list's storage, which would invalidate
    // iterators.
    for (qsizetype next = 0; next < tree.size(); ++next) {
        QAccessibleInterface* node = tree.at(next);
        // An interface need not stand for an object; such a node enters the list with an empty
        // name.
        const QString name = node->object() != nullptr ? node->object()->objectName() : QString();
        reached.append(name);
        if (named.contains(node->role()))
            QVERIFY2(
                !node->text(QAccessible::Name).isEmpty(),
                qPrintable(u"unnamed "_s + name + u" of role "_s + QString::number(node->role())));
        // A list's rows are its own.
        if (node->role() == QAccessible::ComboBox)
            continue;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            QVERIFY2(child != nullptr, qPrintable(name));
            // Each way through the tree agrees with the others.
            QCOMPARE(child->parent(), node);
            // A child whose reported position differs from the one it was found at would send a
            // screen reader to the wrong neighbour.
            QCOMPARE(node->indexOfChild(child), i);
            tree.append(child);
        }
    }
    // Pictures with a meaning must be reachable, those that only decorate must not. The propeller
    // belongs to the second group although it is a picture like the title.
    for (const char* picture : {"HeaderTitleImage", "OverviewImage"})
        QVERIFY2(reached.contains(QLatin1String(picture)), picture);
    for (const char* decoration : {"HeaderFillerImage", "HeaderBandImage", "HeaderPropellerImage"})
        QVERIFY2(!reached.contains(QLatin1String(decoration)), decoration);
    // Samples from different kinds of control, so that a walk that ended early does not pass for
    // lack of anything to object to.
    for (const char* control : {"LogPilotEdit", "BaudRateComboBox", "QuitButton", "Label3"})
        QVERIFY2(reached.contains(QLatin1String(control)), control);
}

void FlyerFormTest::focusReturnsWhenTheDialogsAndBoxesClose_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("command"); // "Ctrl+O", "Ctrl+S", "Load" or "Save" (a click)
    // The file typed in the dialog on screen, or "-" to cancel it there; a file in brackets is
    // answered without showing the dialog.
    QTest::addColumn<QString>("typed");

    // Every row starts with a control focused on its page; the rows differ in how the command is
    // given and in how many windows follow, from a single dialog or box to a dialog with a box
    // after it.
    const auto row = [](const char* name, const char* page, const char* focused,
                        const char* command, const char* typed) {
        QTest::newRow(name) << QString::fromLatin1(page) << QString::fromLatin1(focused)
                            << QString::fromLatin1(command) << QString::fromLatin1(typed);
    };
    row("Ctrl+O, the dialog cancelled", "LoggerSettingsButton", "LogPilotEdit", "Ctrl+O", "-");
    row("Ctrl+S, the dialog cancelled", "GeneralSettingsButton", "CompModeCheckBox", "Ctrl+S", "-");
    row("a click on Load, the dialog cancelled", "GeneralSettingsButton", "AreaComboBox", "Load",
        "-");
    // The bracketed name is queued, so no dialog appears and the error box is the first window on
    // screen.
    row("Ctrl+O, the error box closed", "GeneralSettingsButton", "BaudRateComboBox", "Ctrl+O",
        "[missing/flarmcfg.txt]");
    row("Ctrl+O, a file typed, the findings box closed", "LoggerSettingsButton",
        "LogAircraftIdEdit", "Ctrl+O", "findings.txt");
    row("a click on Save, a file typed, the error box closed", "LoggerSettingsButton",
        "LogIntervalComboBox", "Save", "missing/flarmcfg.txt");
    row("Ctrl+S, a file typed", "GeneralSettingsButton", "DeviceIdRadioButtonAuto", "Ctrl+S",
        "saved.txt");
}

// The control that had the focus before Load or Save has it again when the dialog and every box
// after it have closed, on screen as the window manager activates the window again.
void FlyerFormTest::focusReturnsWhenTheDialogsAndBoxesClose() {
    QFETCH(QString, page);
    QFETCH(QString, focused);
    QFETCH(QString, command);
    QFETCH(QString, typed);

    // A file that loads but gives rise to a box about its contents, used by the row with the
    // findings box.
    QVERIFY(test::writeFile(path(u"findings.txt"_s), "$PFLAC,S,PRIV,1\r\n"));
    click(page);
    QWidget* start = control<QWidget>(focused);
    start->setFocus(Qt::TabFocusReason);
    // The starting point must hold, or the comparison at the end would say nothing about a return.
    QCOMPARE(focusedControl(), start);

    // With brackets the name goes through the queue: mid() drops the first and last character, so
    // "[missing/flarmcfg.txt]" becomes "missing/flarmcfg.txt".
    const bool queued = typed.startsWith(u'[');
    if (queued)
        desktop->queueFileName(path(typed.mid(1, typed.size() - 2)));
    // Escape cancels a dialog and closes a box that has only OK; a box may follow a dialog.
    std::optional<test::OnScreenAnswer> box;
    const auto escape = [](QWidget& modal) {
        QTest::keyClick(modal.windowHandle(), Qt::Key_Escape);
    };
    // Answers whichever window comes up first. For a queued name that is the box, otherwise the
    // file dialog.
    test::OnScreenAnswer first([&](QWidget& modal) {
        if (queued || typed == u"-"_s) {
            escape(modal);
            return;
        }
        // The name field of Qt's own file dialog, found by the object name that Qt gives it.
        auto* name = modal.findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(name != nullptr);
        name->setText(path(typed));
        // Set up before Return is sent, because Return closes the dialog and the box may follow
        // before keyClick() comes back.
        box.emplace(escape);
        QTest::keyClick(modal.windowHandle(), Qt::Key_Return);
    });
    if (command.startsWith(u"Ctrl+"_s))
        pressKeys(QKeySequence(command));
    else
        click(command + u"Button"_s);
    // A plain click or key may return before the dialog is up, so the answer is waited for.
    QTRY_VERIFY(first.answered());
    // Only a typed name leads to a second window. The bracketed name does not match "missing"
    // because it starts with the bracket; there the first answer already was the one for the box.
    if (typed == u"findings.txt"_s || typed.startsWith(u"missing"_s))
        QTRY_VERIFY(box->answered());
    // No dialog or box may remain open before the focus is judged, as a modal window would still
    // hold it.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Where no window manager activates the window again, the test does.
    if (QGuiApplication::platformName() != u"xcb"_s)
        window->activateWindow();
    // Qt gives the focus back to a window's control when that window becomes active, so activation
    // is checked first.
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    QTRY_COMPARE(focusedControl(), start);
    // Shows that the save ran to its end and was not merely dismissed.
    if (typed == u"saved.txt"_s)
        QVERIFY(QFile::exists(path(typed)));
}

void FlyerFormTest::closingAsksFirst_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    // Three routes with two answers each make six rows.
    for (const QString& route : {u"Quit button"_s, u"close box"_s, u"Ctrl+Q"_s}) {
        QTest::addRow("%s, Cancel", qPrintable(route)) << route << QMessageBox::Cancel;
        QTest::addRow("%s, OK", qPrintable(route)) << route << QMessageBox::Ok;
    }
}

void FlyerFormTest::closingAsksFirst() {
    QFETCH(QString, route);
    QFETCH(QMessageBox::StandardButton, answer);

    // Leaves the starting page, so that after Cancel it can be seen that page and button were
    // kept.
    click(control<QToolButton>(u"LoggerSettingsButton"_s));
    // Must be queued first: the box takes its answer while the close request is still being
    // handled.
    desktop->queueAnswer(answer);
    // The close box, Alt+F4, the system menu and the task bar all reach the window this way.
    const auto close = [this, route] {
        // The routes differ only in how the request is made; the question and its consequences
        // must be the same for all.
        if (route == u"Quit button"_s) {
            click(control<QToolButton>(u"QuitButton"_s));
        } else if (route == u"Ctrl+Q"_s) {
            pressKeys(QKeySequence(Qt::ControlModifier | Qt::Key_Q));
            // The shortcut may act later than the key call, so this waits until the question has
            // been recorded.
            QVERIFY(QTest::qWaitFor([this] { return !desktop->messages().isEmpty(); }));
        } else {
            window->windowHandle()->close();
        }
    };

    if (answer == QMessageBox::Ok) {
        // The program ends when its event loop does: run it and see it stop.
        QTimer::singleShot(0, window.get(), close);
        // Ends the loop with code 1 if closing the window has not ended it within five seconds, so
        // the test fails instead of hanging.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        // Code 0 means that the loop ended by itself, because the last window closed, and not
        // through the timer above.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
    } else {
        close();
        // Cancel must leave everything as it was: the window open, the same page shown and its
        // button pressed.
        QVERIFY(window->isVisible());
        QVERIFY(control<QToolButton>(u"LoggerSettingsButton"_s)->isChecked());
        QCOMPARE(visiblePage(), u"LoggerSettingsPanel"_s);
    }

    // One question per request, whichever route was taken; a second one would mean that two parts
    // of the window ask.
    QCOMPARE(desktop->messages().size(), 1);
    const DesktopTestMode::Message asked = desktop->messages().constFirst();
    QCOMPARE(asked.caption, u"Quit"_s);
    QCOMPARE(asked.text, u"Quit?"_s);
    QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(asked.informativeText, QString());
}

// The steps are words carried out from left to right, and the flag says whether unsaved changes
// remain afterwards. Several rows undo a change, because what counts is the difference from the
// last load or save and not whether something was touched.
void FlyerFormTest::unsavedChangesOfferASave_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("changed");

    // Splits at blanks and skips empty parts, so the empty text of the first row gives no steps at
    // all instead of one empty step.
    const auto row = [](const char* name, const QString& steps, bool changed) {
        QTest::newRow(name) << steps.split(u' ', Qt::SkipEmptyParts) << changed;
    };
    row("nothing done", u""_s, false);
    row("a list changed", u"baud"_s, true);
    row("a text typed", u"pilot"_s, true);
    row("a list changed and changed back", u"baud baud-back"_s, false);
    row("changed, then saved", u"baud save"_s, false);
    row("saved, then changed", u"save pilot"_s, true);
    // A save that fails must not count as one, or the change would be lost without a question.
    row("changed, the save refused", u"baud refused-save"_s, true);
    row("changed, then a file loaded", u"pilot load"_s, false);
    row("a file loaded, then changed", u"load baud"_s, true);
    row("a file loaded, then changed back to it", u"load baud baud-back"_s, false);
    row("a file loaded whose list value the window cannot show", u"load-unlisted"_s, false);
    // A load that fails replaces nothing, so the change made before it still counts.
    row("changed, the load failed", u"pilot failed-load"_s, true);
    // In automatic mode the field's text is not written.
    row("an address typed, then automatic chosen", u"address automatic"_s, false);
    row("an address typed", u"address"_s, true);
}

// With changes since the last load or save (or the start), closing offers to save them, Save the
// default; without, the plain "Quit?". The title marks the same changes.
void FlyerFormTest::unsavedChangesOfferASave() {
    QFETCH(QStringList, steps);
    QFETCH(bool, changed);

    // The two files differ in whether the list has an entry for their value; loading the second
    // one brings up a box.
    QVERIFY(test::writeFile(path(u"loaded.txt"_s), "$PFLAC,S,BAUD,3\r\n$PFLAC,S,PILOT,Max\r\n"));
    QVERIFY(test::writeFile(path(u"unlisted.txt"_s), "$PFLAC,S,BAUD,7\r\n"));
    click(u"GeneralSettingsButton"_s);
    auto* baud = control<QComboBox>(u"BaudRateComboBox"_s);
    for (const QString& step : steps) {
        if (step == u"baud"_s) {
            // Moves to the next entry and wraps at the end. Together with the step below it
            // returns to the start: with six entries, 0 goes to 1, and (1 + 6 - 1) % 6 is 0 again.
            baud->setCurrentIndex((baud->currentIndex() + 1) % baud->count());
        } else if (step == u"baud-back"_s) {
            baud->setCurrentIndex((baud->currentIndex() + baud->count() - 1) % baud->count());
        } else if (step == u"pilot"_s) {
            // Sets the text on a field whose page may be hidden; the change has to count all the
            // same.
            control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Erika"_s);
        } else if (step == u"address"_s) {
            control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s)->setChecked(true);
            // Two changes at once: the mode and the address. A later "automatic" takes back the
            // mode only and leaves the address in the field.
            control<QLineEdit>(u"DeviceIdEdit"_s)->setText(u"4B1A2C"_s);
        } else if (step == u"automatic"_s) {
            control<QRadioButton>(u"DeviceIdRadioButtonAuto"_s)->setChecked(true);
        } else if (step == u"save"_s) {
            save(path(u"saved.txt"_s));
        } else if (step == u"refused-save"_s) {
            // The OK is for the box that reports the failed save; the folder "missing" does not
            // exist.
            desktop->queueAnswer(QMessageBox::Ok);
            save(path(u"missing/saved.txt"_s));
        } else if (step == u"load"_s) {
            load(path(u"loaded.txt"_s));
        } else if (step == u"load-unlisted"_s) {
            desktop->queueAnswer(QMessageBox::Ok);
            load(path(u"unlisted.txt"_s));
            // Waits for the box about the value, so that it is counted among the earlier boxes and
            // not taken for the question on closing.
            QTRY_COMPARE(desktop->messages().size(), 1);
        } else if (step == u"failed-load"_s) {
            desktop->queueAnswer(QMessageBox::Ok);
            load(path(u"missing.txt"_s));
        } else {
            // A misspelt step fails the row instead of being passed over.
            QFAIL(qPrintable(step));
        }
    }
    // The flag and the asterisk in the platform window's title must agree with the question that
    // follows.
    QCOMPARE(window->isWindowModified(), changed);
    QCOMPARE(window->windowHandle()->title().contains(u'*'), changed);
    // Some steps show boxes of their own, so the count is taken here and the question must raise
    // it by exactly one.
    const qsizetype boxes = desktop->messages().size();
    // Cancel keeps the window open in both cases, so the same answer serves for either question.
    desktop->queueAnswer(QMessageBox::Cancel);
    QVERIFY(!window->close());
    QCOMPARE(desktop->messages().size(), boxes + 1);
    const DesktopTestMode::Message asked = desktop->messages().constLast();
    QCOMPARE(asked.caption, u"Quit"_s);
    if (changed) {
        // The two questions differ in text, buttons and default: Save is the default where work
        // could be lost, OK where nothing is at stake.
        QCOMPARE(asked.text, u"The settings have changed since the last save. Save them?"_s);
        QCOMPARE(asked.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(asked.defaultButton, QMessageBox::Save);
    } else {
        QCOMPARE(asked.text, u"Quit?"_s);
        QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(asked.defaultButton, QMessageBox::Ok);
    }
    QCOMPARE(asked.informativeText, QString());
    QVERIFY(window->isVisible());
}

// Of the three rows that answer Save only the one whose file is written closes the window; a
// cancelled or failed save must keep it open, because the changes are still unsaved.
void FlyerFormTest::saveChangesAnswered_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("saveAs"); // the Save dialog's answer; empty cancels it
    QTest::addColumn<bool>("closes");

    QTest::newRow("Save, confirmed") << QMessageBox::Save << u"saved.txt"_s << true;
    QTest::newRow("Save, the dialog cancelled") << QMessageBox::Save << QString() << false;
    QTest::newRow("Save, refused") << QMessageBox::Save << u"missing/saved.txt"_s << false;
    QTest::newRow("Discard") << QMessageBox::Discard << QString() << true;
    QTest::newRow("Cancel") << QMessageBox::Cancel << QString() << false;
}

void FlyerFormTest::saveChangesAnswered() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);

    // Any change will do to bring up the offer to save.
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Erika"_s);
    desktop->queueAnswer(answer);
    // Only Save goes on to a file dialog, so only then is a name queued; an empty one cancels the
    // dialog.
    if (answer == QMessageBox::Save)
        desktop->queueFileName(saveAs.isEmpty() ? QString() : path(saveAs));
    if (saveAs.startsWith(u"missing"_s))
        desktop->queueAnswer(QMessageBox::Ok); // the box that says why
    // close() reports whether the window accepted the request, so one call gives both the action
    // and the verdict.
    QCOMPARE(window->close(), closes);
    QCOMPARE(window->isVisible(), !closes);
    // The file may exist only in the row that confirms the save, and its contents are looked at
    // only then.
    QCOMPARE(QFile::exists(path(u"saved.txt"_s)), saveAs == u"saved.txt"_s);
    if (QFile::exists(path(u"saved.txt"_s)))
        QVERIFY(test::readFile(path(u"saved.txt"_s)).contains("PILOT,Erika"));
    // Discard and Cancel must not lead to the Save dialog at all.
    QCOMPARE(desktop->fileDialogs().size(), answer == QMessageBox::Save ? 1 : 0);
}

// As the user sees it: Return would save; here Cancel is clicked and the window stays.
void FlyerFormTest::saveChangesOnScreenDefaultsToSave() {
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Erika"_s);
    // Noted while the box is open and compared after it has closed, when the box itself can no
    // longer be asked.
    bool saveIsDefault = false;
    QMessageBox::StandardButtons buttons;
    // Set up before close(), which does not return until the box has been answered.
    test::OnScreenAnswer cancel([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr);
        // Compares the buttons themselves, so it tests what Return would press on the box as
        // shown.
        saveIsDefault = box->defaultButton() == box->button(QMessageBox::Save);
        buttons = box->standardButtons();
        box->button(QMessageBox::Cancel)->click();
    });

    // The click on Cancel inside the callback is what makes close() return false here.
    QVERIFY(!window->close());

    QVERIFY(cancel.answered());
    QVERIFY(saveIsDefault);
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(window->isVisible());
}

void FlyerFormTest::sessionEndClosesWithoutAsking() {
    // Tells the window that the session is ending; the close that follows must then go through
    // without a question. No answer is queued, and the empty message list confirms that none was
    // needed.
    window->sessionEnding();

    QVERIFY(window->close());
    QVERIFY(desktop->messages().isEmpty());
    QVERIFY(!window->isVisible());
}

// NoButton marks rows in which nothing may be asked: without changes, or when the session manager
// allows no interaction. Only Cancel stops the logout.
void FlyerFormTest::logout_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("interaction"); // the session manager lets the window ask
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("endsWithoutAsking"); // the logout goes on, the window closes

    QTest::newRow("no changes") << false << true << QMessageBox::NoButton << false << true;
    // With no chance to ask, the logout goes on although changes are unsaved, and no file is
    // written.
    QTest::newRow("changes, no interaction")
        << true << false << QMessageBox::NoButton << false << true;
    QTest::newRow("changes: Save") << true << true << QMessageBox::Save << true << true;
    QTest::newRow("changes: Discard") << true << true << QMessageBox::Discard << false << true;
    QTest::newRow("changes: Cancel") << true << true << QMessageBox::Cancel << false << false;
}

// Through the session manager's own signal, as a logout reaches the program.
void FlyerFormTest::logout() {
    QFETCH(bool, changed);
    QFETCH(bool, interaction);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, saved);
    QFETCH(bool, endsWithoutAsking);

    if (changed)
        control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Erika"_s);
    // Must be set before the signal, as the window decides while handling it whether it may ask.
    desktop->allowSessionInteraction(interaction);
    // The box and the Save dialog are answered one after the other, so a row that saves queues
    // both an answer and a file name.
    if (answer != QMessageBox::NoButton)
        desktop->queueAnswer(answer);
    if (saved)
        desktop->queueFileName(path(u"saved.txt"_s));
    // The application object owns its session manager as a child, which is how the test gets hold
    // of it.
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager != nullptr);
    // Sends the signal that a desktop session triggers at logout; its effects are checked as soon
    // as emit returns.
    emit qApp->commitDataRequest(*manager);

    // One question where an answer was prepared, otherwise none.
    QCOMPARE(desktop->messages().size(), answer != QMessageBox::NoButton ? 1 : 0);
    if (!desktop->messages().isEmpty())
        QCOMPARE(desktop->messages().constFirst().buttons,
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(QFile::exists(path(u"saved.txt"_s)), saved);
    // Tells the session manager not to start the program again at the next login, whatever the
    // answer was.
    QCOMPARE(manager->restartHint(), QSessionManager::RestartNever);
    // After a logout that goes on the window closes without a word; a cancelled one asks again.
    if (!endsWithoutAsking)
        desktop->queueAnswer(QMessageBox::Cancel);
    // Shows that the logout's outcome is remembered: after one that goes on the window closes at
    // once, after a cancelled one the usual question comes back and its Cancel keeps the window
    // open.
    QCOMPARE(window->close(), endsWithoutAsking);
}

// Only the left button may hand the address over; the other two expect an empty list.
void FlyerFormTest::mailLabelHandsAddressToDesktop_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QList<QUrl>>("handedOver");

    QTest::newRow("left button") << Qt::LeftButton
                                 << QList<QUrl>{QUrl(u"mailto:help@varnix.test"_s)};
    QTest::newRow("right button") << Qt::RightButton << QList<QUrl>{};
    QTest::newRow("middle button") << Qt::MiddleButton << QList<QUrl>{};
}

void FlyerFormTest::mailLabelHandsAddressToDesktop() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QList<QUrl>, handedOver);

    // Through the real desktop services this time, with the mail program replaced.
    desktop.reset();
    UrlCatcher mailProgram;
    // Sends each address with the mailto scheme to the slot named here, so that no mail program
    // starts during the test.
    QDesktopServices::setUrlHandler(u"mailto"_s, &mailProgram, "open");

    auto* label = control<QLabel>(u"Label3"_s);
    QCOMPARE(label->text(), u"help@varnix.test"_s);
    click(label, button);
    // Taken back before the comparisons: a failed one returns at once, and the handler would then
    // point to a local object that is gone.
    QDesktopServices::unsetUrlHandler(u"mailto"_s);

    // Comparing the whole list shows that the address was handed over once and unchanged, or not
    // at all.
    QCOMPARE(mailProgram.urls, handedOver);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(FlyerFormTest)
#include "flyer_form_test.moc"
