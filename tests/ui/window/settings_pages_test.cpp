#include "combo.h"
#include "desktop/Desktop.h"
#include "look/DesignScale.h"
#include "setting_table.h"
#include "window/AircraftAddressHelpForm.h"
#include "window/FlyerForm.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <tuple>

using namespace varnix;
using test::readFile;
using test::writeFile;
using namespace Qt::StringLiterals;

namespace {

const QString InvalidIdMessage =
    u"Illegal value! A 6-letter sequence of the letters 0-9 and A-F is expected"_s;

// Each control of the settings pages as designed: name, group, caption (the label's text for
// lists and fields), x, y, width in the group and height where given, what it shows (selected
// text, field text or "checked"), and whether it is enabled.
struct DesignedControl {
    const char* name;
    const char* group;
    QString caption;
    QRect design;
    QString shows;
    bool enabled;
};

const DesignedControl DesignedControls[] = {
    {"BaudRateComboBox", "Comm", u"Baud Rate:"_s, {96, 24, 73, 0}, u"19200"_s, true},
    {"MessagesComboBox", "Comm", u"Messages:"_s, {96, 55, 185, 0}, u"Navigation and Flarm"_s, true},
    {"AreaComboBox",
     "Radio Settings",
     u"Area:"_s,
     {174, 24, 248, 0},
     u"Automatic (recommended)"_s,
     true},
    {"InfoRangeComboBox",
     "Radio Settings",
     u"Traffic Information Range:"_s,
     {174, 54, 75, 0},
     u"2000m"_s,
     true},
    {"CompModeCheckBox", "Radio Settings", u"Competition Mode"_s, {16, 92, 0, 0}, u""_s, true},
    {"AircraftTypeComboBox",
     "Aircraft Type",
     u"Aircraft Type:"_s,
     {127, 32, 142, 0},
     u"Glider"_s,
     true},
    {"DeviceIdRadioButtonAuto",
     "Aircraft Type",
     u"Automatic"_s,
     {16, 92, 0, 0},
     u"checked"_s,
     true},
    {"DeviceIdRadioButtonAddress",
     "Aircraft Type",
     u"ICAO Aircraft Address"_s,
     {16, 112, 0, 0},
     u""_s,
     true},
    {"DeviceIdEdit", "Aircraft Type", QString(), {173, 109, 68, 0}, u"FFFFFF"_s, false},
    {"DeviceIdHelpButton", "Aircraft Type", u"?"_s, {247, 109, 25, 25}, u""_s, false},
    {"LogIntervalComboBox", "Settings", u"Logging Interval:"_s, {147, 29, 70, 0}, u"4 sec"_s, true},
    {"LogActivatedCheckBox",
     "Settings",
     u"Logging activated"_s,
     {12, 72, 0, 0},
     u"checked"_s,
     false},
    {"LogPilotEdit", "Pilot and Aircraft", u"Pilot Name:"_s, {147, 36, 270, 0}, u""_s, true},
    {"LogAircraftIdEdit",
     "Pilot and Aircraft",
     u"Aircraft Registration:"_s,
     {147, 67, 94, 0},
     u""_s,
     true},
    {"LogAircraftTypeEdit",
     "Pilot and Aircraft",
     u"Aircraft Type:"_s,
     {147, 96, 270, 0},
     u""_s,
     true},
    {"LogCompetitionClassEdit",
     "Pilot and Aircraft",
     u"Competition Class:"_s,
     {147, 127, 270, 0},
     u""_s,
     true},
    {"LogCompetitionIdEdit",
     "Pilot and Aircraft",
     u"Competition Id:"_s,
     {147, 156, 94, 0},
     u""_s,
     true},
};

} // namespace

class SettingsPagesTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void controlsStartAsDesigned_data();
    void controlsStartAsDesigned();
    void assistiveToolsReadEachCaptionBeforeItsControl();
    void everyControlThatHoldsAValueHoldsASetting();
    void everyCaptionIsWhole();
    void indicatorsAndTextLinesAreWhole();
    void deviceIdModeEnablesFieldAndHelp();
    void deviceIdFieldTakesSixCharactersInUpperCase_data();
    void deviceIdFieldTakesSixCharactersInUpperCase();
    void deviceIdUpperCaseKeepsTheCursor();
    void leavingTheDeviceIdField_data();
    void leavingTheDeviceIdField();
    void exitCheckBoxOnScreen();
    void loadThroughTheRealDialogChecksTheFieldOnce();
    void invalidDeviceIdIsSavedAsTyped();
    void tabOrder_data();
    void tabOrder();
    void noControlTakesTheFocusUnasked();
    void wheelTurnsOnlyTheFocusedList();
    void freeTextsTakeWhatTheirLineHolds_data();
    void freeTextsTakeWhatTheirLineHolds();
    void saveAndLoadEverySettingThroughTheWindow();
    void loadErrorLeavesTheSettings_data();
    void loadErrorLeavesTheSettings();
    void saveRefusalLeavesTheFile_data();
    void saveRefusalLeavesTheFile();
    void fileDialogsAreSetUpAndRememberEachForItself();
    void cancelledDialogDoesNothing();
    void helpButtonOpensANewHelpWindowEachTime();
    void wholeJobByKeyboard();

private:
    // These return whether they got there, so that a test stops at the first step that failed:
    // QVERIFY(choose(...)).
    [[nodiscard]] bool choose(const QString& list, const QString& text);
    [[nodiscard]] bool typeInto(const QString& field, const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    [[nodiscard]] bool enterInvalidDeviceId();
    void typeKeys(const QString& text);
    [[nodiscard]] bool saveByKeys(const QString& fileName);
};

// In a helper that returns whether it got there: the failure is recorded as QVERIFY and QCOMPARE
// record it, and the helper returns false.
#define VERIFY_OR_FALSE(statement)                                                                 \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__))     \
            return false;                                                                          \
    } while (false)
#define COMPARE_OR_FALSE(actual, expected)                                                         \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return false;                                                                          \
    } while (false)

// Opens the list with the mouse and picks the row with the arrow keys and Enter. (A click into
// the list right after it opened is taken for the end of the opening click and ignored.)
bool SettingsPagesTest::choose(const QString& list, const QString& text) {
    auto* combo = control<QComboBox>(list);
    click(combo);
    QAbstractItemView* rows = combo->view();
    VERIFY_OR_FALSE(QTest::qWaitFor([rows] { return rows->isVisible(); }));
    const int row = combo->findText(text);
    VERIFY_OR_FALSE(row >= 0);
    const int steps = row - combo->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(rows, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(rows, Qt::Key_Return);
    VERIFY_OR_FALSE(QTest::qWaitFor([rows] { return !rows->isVisible(); }));
    COMPARE_OR_FALSE(combo->currentText(), text);
    return true;
}

// Clicks into the field, selects what it holds and types over it, one key at a time.
bool SettingsPagesTest::typeInto(const QString& field, const QString& text) {
    auto* edit = control<QLineEdit>(field);
    click(edit);
    COMPARE_OR_FALSE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
    return true;
}

// Through the window, as the keyboard goes: to the focused control first.
void SettingsPagesTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// Typed through the window into the focused control, one key at a time.
void SettingsPagesTest::typeKeys(const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
    QCoreApplication::processEvents();
}

// Ctrl+S, the save dialog answered with fileName; Save shows itself pressed before it acts.
bool SettingsPagesTest::saveByKeys(const QString& fileName) {
    const qsizetype dialogs = desktop->fileDialogs().size();
    desktop->queueFileName(fileName);
    pressKey(Qt::Key_S, Qt::ControlModifier);
    VERIFY_OR_FALSE(QTest::qWaitFor([&] { return desktop->fileDialogs().size() > dialogs; }));
    return true;
}

// The field has the focus and holds five characters.
bool SettingsPagesTest::enterInvalidDeviceId() {
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    if (!typeInto(u"DeviceIdEdit"_s, u"4B1A2"_s))
        return false;
    auto* field = control<QLineEdit>(u"DeviceIdEdit"_s);
    COMPARE_OR_FALSE(field->text(), u"4B1A2"_s);
    COMPARE_OR_FALSE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    return true;
}

void SettingsPagesTest::controlsStartAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("caption"); // the label's text for lists and fields
    QTest::addColumn<QRect>("design");    // x, y, width in the group; height where given
    QTest::addColumn<QString>("shows");   // selected text, field text or "checked"
    QTest::addColumn<bool>("enabled");

    for (const DesignedControl& c : DesignedControls) {
        QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromLatin1(c.group)
                              << c.caption << c.design << c.shows << c.enabled;
    }
}

void SettingsPagesTest::controlsStartAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, caption);
    QFETCH(QRect, design);
    QFETCH(QString, shows);
    QFETCH(bool, enabled);

    auto* widget = control<QWidget>(name);
    const auto* box = qobject_cast<const QGroupBox*>(widget->parentWidget());
    QVERIFY(box != nullptr);
    QCOMPARE(box->title(), group);

    const DesignScale scale(window->screen()->logicalDotsPerInchY());
    const QRect placed =
        scale.rect({design.topLeft(), QSize(qMax(design.width(), 1), qMax(design.height(), 1))});
    QCOMPARE(widget->pos(), placed.topLeft());
    if (design.width() > 0)
        QCOMPARE(widget->width(), placed.width());
    if (design.height() > 0)
        QCOMPARE(widget->height(), placed.height());
    QCOMPARE(widget->isEnabled(), enabled);

    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->currentText(), shows);
        // A wheel turned over the page must not pull the focus into a list.
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), shows);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isChecked(), shows == u"checked"_s);
    }

    // The label on the same line, left of the control, names it for assistive technology.
    if (qobject_cast<QComboBox*>(widget) != nullptr ||
        qobject_cast<QLineEdit*>(widget) != nullptr) {
        const QLabel* label = nullptr;
        for (const QLabel* candidate : box->findChildren<QLabel*>()) {
            if (candidate->buddy() == widget)
                label = candidate;
        }
        if (caption.isEmpty()) {
            QCOMPARE(label, nullptr);
        } else {
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), caption);
            QVERIFY(label->geometry().right() < widget->x());
            QVERIFY(label->geometry().bottom() >= widget->y() &&
                    label->y() <= widget->geometry().bottom());
        }
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(name));
}

// A list or text field follows its caption among its group box's children, the order in which
// assistive tools read them.
void SettingsPagesTest::assistiveToolsReadEachCaptionBeforeItsControl() {
    for (const DesignedControl& c : DesignedControls) {
        auto* widget = control<QWidget>(QString::fromLatin1(c.name));
        const bool captioned = qobject_cast<QComboBox*>(widget) != nullptr ||
                               qobject_cast<QLineEdit*>(widget) != nullptr;
        if (!captioned || c.caption.isEmpty())
            continue;
        auto* box = qobject_cast<QGroupBox*>(widget->parentWidget());
        QVERIFY2(box != nullptr, c.name);
        const QList<QLabel*> captions = box->findChildren<QLabel*>();
        const auto caption =
            std::find_if(captions.begin(), captions.end(),
                         [widget](const QLabel* l) { return l->buddy() == widget; });
        QVERIFY2(caption != captions.end(), c.name);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
        QAccessibleInterface* group = field->parent();
        QCOMPARE(group->object(), box);
        QCOMPARE(group->indexOfChild(field),
                 group->indexOfChild(QAccessible::queryAccessibleInterface(*caption)) + 1);
    }
}

// Each setting has a control of its own on a settings page, and each control there that holds a
// value holds a setting; only the display-only "Logging activated" does not, and the device ID's
// mode buttons belong to its field.
void SettingsPagesTest::everyControlThatHoldsAValueHoldsASetting() {
    const QList<QWidget*> pages{control<QWidget>(u"GeneralSettingsPanel"_s),
                                control<QWidget>(u"LoggerSettingsPanel"_s)};
    // That each setting has exactly one control the window checks itself as it is created.
    QList<QWidget*> bound;
    for (const SettingRow& row : SettingTable)
        bound.append(window->settingControl(row));
    for (QWidget* page : pages) {
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            const bool holdsValue = qobject_cast<QComboBox*>(widget) != nullptr ||
                                    qobject_cast<QLineEdit*>(widget) != nullptr ||
                                    qobject_cast<QCheckBox*>(widget) != nullptr;
            if (holdsValue && widget->objectName() != u"LogActivatedCheckBox"_s)
                QVERIFY2(bound.contains(widget), qPrintable(widget->objectName()));
        }
    }
}

// Fonts differ between systems, so this measures what this one draws.
void SettingsPagesTest::everyCaptionIsWhole() {
    for (const char* page : {"GeneralSettingsButton", "LoggerSettingsButton"}) {
        showPage(QString::fromLatin1(page));
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const QString name = widget->objectName();
            if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->title()) < box->width(),
                         qPrintable(name));
            } else if ((qobject_cast<QRadioButton*>(widget) != nullptr ||
                        qobject_cast<QCheckBox*>(widget) != nullptr)) {
                const QSize needed = widget->sizeHint();
                QVERIFY2(needed.width() <= widget->width(),
                         qPrintable(name + u" needs "_s + QString::number(needed.width())));
                QVERIFY2(widget->fontMetrics().height() <= widget->height(), qPrintable(name));
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                const QRect field = combo->style()->subControlRect(
                    QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
                for (int i = 0; i < combo->count(); ++i) {
                    QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <=
                                 field.width(),
                             qPrintable(name + u": "_s + combo->itemText(i)));
                }
                QVERIFY2(combo->fontMetrics().height() <= field.height(), qPrintable(name));
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                QVERIFY2(edit->fontMetrics().height() <= edit->height(), qPrintable(name));
            }
        }
    }
}

// The style draws a check box's or radio button's indicator at its own size, centred on the
// control's height, and a field's line of text centred in its frame with a pixel above and
// below; a control smaller than that cuts them. Measured through the style at each text scale.
void SettingsPagesTest::indicatorsAndTextLinesAreWhole() {
    const auto describe = [](const QWidget* widget, const QString& part, QRect inner) {
        return u"%1: %2 %3,%4 %5x%6 in %7x%8"_s.arg(widget->objectName(), part)
            .arg(inner.x())
            .arg(inner.y())
            .arg(inner.width())
            .arg(inner.height())
            .arg(widget->width())
            .arg(widget->height());
    };
    // QTEST_MAIN makes the style measure at 96 dpi whatever the screen's DPI; the program
    // measures at the screen's, so this window is made as the program makes it.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); });
    window = std::make_unique<TFlyerForm1>();
    QVERIFY(test::showActive(window.get()));

    for (const char* page : {"GeneralSettingsButton", "LoggerSettingsButton"}) {
        showPage(QString::fromLatin1(page));
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
            if (radio || qobject_cast<QCheckBox*>(widget) != nullptr) {
                const auto* button = static_cast<QAbstractButton*>(widget);
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect indicator = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                    button);
                QVERIFY2(button->rect().contains(indicator),
                         qPrintable(describe(button, u"indicator"_s, indicator)));
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                QStyleOptionFrame option;
                option.initFrom(edit);
                option.lineWidth =
                    edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
                const QRect text = edit->style()
                                       ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                       .marginsRemoved(edit->textMargins());
                QVERIFY2(text.height() >= edit->fontMetrics().height() + 2,
                         qPrintable(describe(edit, u"text"_s, text) + u", line "_s +
                                    QString::number(edit->fontMetrics().height())));
            }
        }
    }
}

void SettingsPagesTest::deviceIdModeEnablesFieldAndHelp() {
    showPage(u"GeneralSettingsButton"_s);
    auto* automatic = control<QRadioButton>(u"DeviceIdRadioButtonAuto"_s);
    auto* address = control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s);
    auto* field = control<QLineEdit>(u"DeviceIdEdit"_s);
    auto* help = control<QPushButton>(u"DeviceIdHelpButton"_s);

    clickCaption(address);
    QVERIFY(address->isChecked() && !automatic->isChecked());
    QVERIFY(field->isEnabled());
    QVERIFY(help->isEnabled());

    QVERIFY(typeInto(u"DeviceIdEdit"_s, u"4B1A2C"_s));
    clickCaption(automatic);
    QVERIFY(automatic->isChecked() && !address->isChecked());
    QVERIFY(!field->isEnabled());
    QVERIFY(!help->isEnabled());
    QCOMPARE(field->text(), u"4B1A2C"_s);

    // Selecting the selected mode again changes nothing.
    clickCaption(automatic);
    QVERIFY(automatic->isChecked());
    QVERIFY(!field->isEnabled());
    QVERIFY(desktop->messages().isEmpty());
}

void SettingsPagesTest::deviceIdFieldTakesSixCharactersInUpperCase_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case typed") << u"4b1a2c"_s << QString() << u"4B1A2C"_s;
    QTest::newRow("seventh character refused") << u"4b1a2c7"_s << QString() << u"4B1A2C"_s;
    QTest::newRow("only a to z are raised") << u"\u00e4x-"_s << QString() << u"\u00e4X-"_s;
    QTest::newRow("paste cut to six") << QString() << u"abcdef12"_s << u"ABCDEF"_s;
    QTest::newRow("paste after typing") << u"4b"_s << u"1a2c99"_s << u"4B1A2C"_s;
}

void SettingsPagesTest::deviceIdFieldTakesSixCharactersInUpperCase() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);

    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    QVERIFY(typeInto(u"DeviceIdEdit"_s, typed));
    auto* field = control<QLineEdit>(u"DeviceIdEdit"_s);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(field->text(), shown);
}

// A letter typed inside the text is raised where it is typed, the cursor staying after it.
void SettingsPagesTest::deviceIdUpperCaseKeepsTheCursor() {
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    QVERIFY(typeInto(u"DeviceIdEdit"_s, u"4b1a"_s));
    auto* field = control<QLineEdit>(u"DeviceIdEdit"_s);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, u"e"_s);
    QCOMPARE(field->text(), u"4EB1A"_s);
    QCOMPARE(field->cursorPosition(), 2);
    QTest::keyClicks(field, u"f"_s);
    QCOMPARE(field->text(), u"4EFB1A"_s);
}

void SettingsPagesTest::leavingTheDeviceIdField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("focusAfter"); // "-" for none
    QTest::addColumn<bool>("addressMode");
    QTest::addColumn<QString>("shownAfter");

    const auto row = [](const char* name, const char* text, const char* action, int boxes,
                        const char* focusAfter, bool addressMode, const char* shownAfter) {
        QTest::newRow(name) << QString::fromLatin1(text) << QString::fromLatin1(action) << boxes
                            << QString::fromLatin1(focusAfter) << addressMode
                            << QString::fromLatin1(shownAfter);
    };
    row("invalid, Tab", "4B1A2", "Tab", 1, "DeviceIdEdit", true, "4B1A2");
    row("invalid, Tab twice shows the box twice", "4B1A2", "Tab,Tab", 2, "DeviceIdEdit", true,
        "4B1A2");
    row("invalid, Shift+Tab", "4B1A2", "Shift+Tab", 1, "DeviceIdEdit", true, "4B1A2");
    row("invalid, click Automatic", "4B1A2", "Automatic", 1, "DeviceIdEdit", true, "4B1A2");
    row("invalid, click ? opens no help", "4B1A2", "Help", 1, "DeviceIdEdit", true, "4B1A2");
    row("invalid, click Competition Mode", "4B1A2", "CompetitionMode", 1, "DeviceIdEdit", true,
        "4B1A2");
    row("invalid, right click on a list", "4B1A2", "RightClickList", 1, "DeviceIdEdit", true,
        "4B1A2");
    row("invalid, click on a label does not leave", "4B1A2", "Label", 0, "DeviceIdEdit", true,
        "4B1A2");
    row("invalid, click into the field itself", "4B1A2", "Field", 0, "DeviceIdEdit", true, "4B1A2");
    row("invalid, Overview hides the page", "4B1A2", "Overview", 1, "-", true, "4B1A2");
    // The keys switch pages as the page buttons do, the new page's first control taking the focus.
    row("invalid, Ctrl+Tab shows Logger Settings", "4B1A2", "Ctrl+Tab", 1, "LogIntervalComboBox",
        true, "4B1A2");
    row("invalid, Ctrl+S saves without a check", "4B1A2", "Ctrl+S", 0, "DeviceIdEdit", true,
        "4B1A2");
    row("invalid, load of automatic identity", "4B1A2", "LoadAutomatic", 1, "-", false, "FFFFFF");
    row("invalid, load of an address keeps the focus", "4B1A2", "LoadAddress", 0, "DeviceIdEdit",
        true, "4B1A2C");
    // Only a move the window cannot stop needs the focus put back.
    row("invalid, focus moved by an assistive tool", "4B1A2", "Elsewhere", 1, "DeviceIdEdit", true,
        "4B1A2");
    row("valid, Tab", "4B1A2C", "Tab", 0, "DeviceIdHelpButton", true, "4B1A2C");
    row("valid, click Automatic", "4B1A2C", "Automatic", 0, "DeviceIdRadioButtonAuto", false,
        "4B1A2C");
    row("valid, click ? opens help", "4B1A2C", "Help", 0, "DeviceIdHelpButton", true, "4B1A2C");
    row("valid, Overview", "4B1A2C", "Overview", 0, "-", true, "4B1A2C");
    row("valid, Ctrl+PgUp to the overview", "4B1A2C", "Ctrl+PgUp", 0, "-", true, "4B1A2C");
    row("start text passes", "FFFFFF", "CompetitionMode", 0, "CompModeCheckBox", true, "FFFFFF");
}

// With the text in the focused field, the action either leaves the field or is stopped and
// shows the box; the box is answered OK. Each check beeps once whether the field could take the
// focus back or not.
void SettingsPagesTest::leavingTheDeviceIdField() {
    QFETCH(QString, text);
    QFETCH(QString, action);
    QFETCH(int, boxes);
    QFETCH(QString, focusAfter);
    QFETCH(bool, addressMode);
    QFETCH(QString, shownAfter);

    QVERIFY(writeFile(path(u"auto.txt"_s), "$PFLAC,S,ID,FFFFFF\r\n"));
    QVERIFY(writeFile(path(u"address.txt"_s), "$PFLAC,S,ID,4b1a2c\r\n"));
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    QVERIFY(typeInto(u"DeviceIdEdit"_s, text));
    auto* field = control<QLineEdit>(u"DeviceIdEdit"_s);
    QCOMPARE(QApplication::focusWidget(), field);

    // A help window that opens is closed again and counted.
    int helpWindows = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&helpWindows] {
        if (auto* help =
                qobject_cast<TAircraftAddressHelpForm*>(QApplication::activeModalWidget())) {
            ++helpWindows;
            help->close();
        }
    });
    closer.start(10);

    for (int i = 0; i < boxes; ++i)
        desktop->queueAnswer(QMessageBox::Ok);
    QSignalSpy focusMoves(qApp, &QApplication::focusChanged);
    int saveBoxes = 0;
    auto* automatic = control<QRadioButton>(u"DeviceIdRadioButtonAuto"_s);
    auto* competition = control<QCheckBox>(u"CompModeCheckBox"_s);
    auto* baud = control<QComboBox>(u"BaudRateComboBox"_s);
    for (const QString& step : action.split(u',')) {
        if (step == u"Tab"_s)
            pressKey(Qt::Key_Tab);
        else if (step == u"Shift+Tab"_s)
            pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (step == u"Automatic"_s)
            clickCaption(automatic);
        else if (step == u"Help"_s)
            click(control<QPushButton>(u"DeviceIdHelpButton"_s));
        else if (step == u"CompetitionMode"_s)
            clickCaption(competition);
        else if (step == u"RightClickList"_s)
            clickAt(baud, baud->rect().center(), Qt::RightButton);
        else if (step == u"Label"_s)
            click(control<QLabel>(u"BaudRateLabel"_s));
        else if (step == u"Field"_s)
            clickAt(field, {2, field->height() / 2});
        else if (step == u"Elsewhere"_s)
            baud->setFocus(Qt::OtherFocusReason);
        else if (step == u"Overview"_s)
            showPage(u"OverviewButton"_s);
        else if (step == u"Ctrl+Tab"_s)
            pressKey(Qt::Key_Tab, Qt::ControlModifier);
        else if (step == u"Ctrl+PgUp"_s)
            pressKey(Qt::Key_PageUp, Qt::ControlModifier);
        else if (step == u"Ctrl+S"_s) {
            // The save names the address the device will not take, in a box of its own.
            desktop->queueAnswer(QMessageBox::Ok);
            QVERIFY(saveByKeys(path(u"saved.txt"_s)));
            ++saveBoxes;
        } else if (step == u"LoadAutomatic"_s)
            load(path(u"auto.txt"_s));
        else if (step == u"LoadAddress"_s)
            load(path(u"address.txt"_s));
        else
            QFAIL(qPrintable(step));
    }
    QCoreApplication::processEvents();
    closer.stop();

    QCOMPARE(desktop->messages().size(), boxes + saveBoxes);
    for (const DesktopTestMode::Message& box : desktop->messages()) {
        if (box.caption == u"Save"_s) {
            QVERIFY2(box.text.contains(u"Device ID \"4B1A2\": The device takes an aircraft "
                                       "address of exactly six hexadecimal digits"_s),
                     qPrintable(box.text));
            continue;
        }
        QCOMPARE(box.caption, u"Error"_s);
        QCOMPARE(box.text, InvalidIdMessage);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
    }
    QCOMPARE(desktop->beeps(), boxes);
    QCOMPARE(helpWindows, action == u"Help"_s && boxes == 0 ? 1 : 0);
    // Offscreen, the window is not made active again when a modal window closes.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(focusedControl() != nullptr ? focusedControl()->objectName() : u"-"_s, focusAfter);
    // A stopped move never reached the other control, not even for a moment.
    if (focusAfter == field->objectName() && action != u"Elsewhere"_s)
        QCOMPARE(focusMoves.count(), 0);
    QCOMPARE(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s)->isChecked(), addressMode);
    QCOMPARE(automatic->isChecked(), !addressMode);
    QCOMPARE(field->isEnabled(), addressMode);
    if (boxes > 0) {
        // The stopped click did nothing else.
        QVERIFY(!competition->isChecked());
        QVERIFY(!baud->view()->isVisible());
        QCOMPARE(baud->currentText(), u"19200"_s);
    }

    showPage(u"GeneralSettingsButton"_s);
    QCOMPARE(field->text(), shownAfter);
    QCOMPARE(desktop->messages().size(), boxes + saveBoxes);
}

// The box as the user sees it, answered on screen.
// The open dialog shown for real takes the activation from the window; on a desktop the window
// manager gives it back only later, so the load runs while the window is inactive and moving
// the focus sends no focus-out event. The check must run all the same, once.
void SettingsPagesTest::loadThroughTheRealDialogChecksTheFieldOnce() {
    QVERIFY(writeFile(path(u"auto.txt"_s), "$PFLAC,S,ID,FFFFFF\r\n"));
    QVERIFY(enterInvalidDeviceId());
    desktop->queueAnswer(QMessageBox::Ok);

    test::OnScreenAnswer pick([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        QVERIFY(dialog != nullptr);
        // Typed as a user types it: the dialog may still be reading its folder.
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(name != nullptr);
        name->setText(path(u"auto.txt"_s));
        static_cast<QDialog*>(dialog)->accept();
    });
    click(control<QToolButton>(u"LoadButton"_s));
    QTRY_COMPARE(desktop->messages().size(), 1);
    QVERIFY(pick.answered());
    QVERIFY2(desktop->messages().constFirst().caption == u"Error"_s,
             qPrintable(desktop->messages().constFirst().text));
    QCOMPARE(desktop->messages().constFirst().text, InvalidIdMessage);
    QVERIFY(control<QRadioButton>(u"DeviceIdRadioButtonAuto"_s)->isChecked());
    QCOMPARE(control<QLineEdit>(u"DeviceIdEdit"_s)->text(), u"FFFFFF"_s);
    // Once the window is active again nothing more is checked.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();
    QCOMPARE(desktop->messages().size(), 1);
}

void SettingsPagesTest::exitCheckBoxOnScreen() {
    QVERIFY(enterInvalidDeviceId());

    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    test::OnScreenAnswer ok([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr);
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        QTest::keyClick(box, Qt::Key_Return);
    });

    pressKey(Qt::Key_Tab);
    QTRY_VERIFY(ok.answered());
    QCOMPARE(caption, u"Error"_s);

    QCOMPARE(text, InvalidIdMessage);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The field keeps the focus and has it again once the window is active.
    QCOMPARE(window->focusWidget(), control<QLineEdit>(u"DeviceIdEdit"_s));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(u"DeviceIdEdit"_s));
    QCOMPARE(desktop->beeps(), 1);
}

// Save does not take the focus, so the check does not run; the text is written as it is.
void SettingsPagesTest::invalidDeviceIdIsSavedAsTyped() {
    QVERIFY(enterInvalidDeviceId());
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"saved.txt"_s));
    QVERIFY(readFile(path(u"saved.txt"_s)).contains("\r\n$PFLAC,S,ID,4B1A2\r\n"));
    // Written as typed, then named: the field's own check waits for the focus to leave.
    QCOMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().constFirst().caption, u"Save"_s);
    QVERIFY2(desktop->messages().constFirst().text.contains(u"Device ID \"4B1A2\""_s),
             qPrintable(desktop->messages().constFirst().text));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(u"DeviceIdEdit"_s));
}

namespace {

// The controls of a page that Tab stops at, in reading order: line by line from the top, each
// line from the left. A stop is an enabled control that takes input; of the device ID's two mode
// buttons, only the selected one.
QStringList readingOrder(const QWidget* page) {
    QList<QRect> places;
    QStringList names;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        const bool input = qobject_cast<const QComboBox*>(widget) != nullptr ||
                           qobject_cast<const QLineEdit*>(widget) != nullptr ||
                           qobject_cast<const QAbstractButton*>(widget) != nullptr;
        const auto* radio = qobject_cast<const QRadioButton*>(widget);
        const bool fieldAction = qobject_cast<const QLineEdit*>(widget->parentWidget()) != nullptr;
        if (!input || fieldAction || !widget->isEnabled() ||
            (radio != nullptr && !radio->isChecked()))
            continue;
        places.append(QRect(widget->mapTo(page, QPoint()), widget->size()));
        names.append(widget->objectName());
    }
    QList<qsizetype> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return places[a].top() < places[b].top(); });
    // A control whose middle lies within the first control of a line is on that line.
    QStringList read;
    for (qsizetype first = 0; first < order.size();) {
        const QRect line = places[order[first]];
        qsizetype end = first + 1;
        while (end < order.size() && places[order[end]].center().y() <= line.bottom())
            ++end;
        std::sort(order.begin() + first, order.begin() + end,
                  [&](qsizetype a, qsizetype b) { return places[a].left() < places[b].left(); });
        for (qsizetype i = first; i < end; ++i)
            read.append(names[order[i]]);
        first = end;
    }
    return read;
}

} // namespace

void SettingsPagesTest::tabOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("mode"); // how the device ID mode was chosen
    QTest::addColumn<bool>("backwards");

    QTest::newRow("General Settings, automatic")
        << u"GeneralSettingsButton"_s << u"start"_s << false;
    QTest::newRow("General Settings, automatic, backwards")
        << u"GeneralSettingsButton"_s << u"start"_s << true;
    QTest::newRow("General Settings, address clicked, backwards")
        << u"GeneralSettingsButton"_s << u"click"_s << true;
    // Qt alone would stop at the automatic mode, which had been a stop before the load.
    QTest::newRow("General Settings, address loaded")
        << u"GeneralSettingsButton"_s << u"load"_s << false;
    QTest::newRow("Logger Settings") << u"LoggerSettingsButton"_s << u"start"_s << false;
}

// Forwards Tab goes round the page's stops in reading order and back to the first; backwards it
// starts from the last.
void SettingsPagesTest::tabOrder() {
    QFETCH(QString, page);
    QFETCH(QString, mode);
    QFETCH(bool, backwards);

    if (mode == u"click"_s) {
        showPage(u"GeneralSettingsButton"_s);
        clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
        // Once the automatic mode had the focus, Qt alone would keep it a stop.
        clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAuto"_s));
        clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    } else if (mode == u"load"_s) {
        QVERIFY(writeFile(path(u"address.txt"_s), "$PFLAC,S,ID,4B1A2C\r\n"));
        showPage(u"GeneralSettingsButton"_s);
        load(path(u"address.txt"_s));
        QVERIFY(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s)->isChecked());
    }
    // Switching pages leaves no control with the focus.
    showPage(u"OverviewButton"_s);
    showPage(page);
    QCOMPARE(focusedControl(), nullptr);

    const QString panel =
        page == u"GeneralSettingsButton"_s ? u"GeneralSettingsPanel"_s : u"LoggerSettingsPanel"_s;
    QStringList stops = readingOrder(control<QWidget>(panel));
    if (backwards) {
        std::reverse(stops.begin(), stops.end());
    } else {
        stops.append(stops.constFirst());
    }
    // Each stop in the tab order holds a setting or belongs to the device ID's field.
    for (const QString& name : stops) {
        QWidget* stop = control<QWidget>(name);
        const bool setting =
            std::any_of(SettingTable.begin(), SettingTable.end(),
                        [&](const SettingRow& row) { return window->settingControl(row) == stop; });
        QVERIFY2(setting || name.startsWith(u"DeviceId"_s), qPrintable(name));
    }

    QStringList visited;
    for (int i = 0; i < stops.size(); ++i) {
        if (backwards)
            pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            pressKey(Qt::Key_Tab);
        visited.append(focusedControl() != nullptr ? focusedControl()->objectName() : u"-"_s);
    }
    QCOMPARE(visited, stops);
    QVERIFY(desktop->messages().isEmpty());
}

// Neither showing a page nor the window becoming active again hands the focus to a control.
void SettingsPagesTest::noControlTakesTheFocusUnasked() {
    QCOMPARE(focusedControl(), nullptr);
    showPage(u"GeneralSettingsButton"_s);
    QCOMPARE(focusedControl(), nullptr);

    {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(focusedControl(), nullptr);
    }
    // A busy window manager was seen to hand the activation back to the other window a moment
    // later; with that window gone, the main window is activated once more for the rest.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // A control that had the focus loses it with its page, and Tab starts from the top.
    showPage(u"LoggerSettingsButton"_s);
    click(control<QLineEdit>(u"LogPilotEdit"_s));
    QCOMPARE(focusedControl(), control<QLineEdit>(u"LogPilotEdit"_s));
    showPage(u"GeneralSettingsButton"_s);
    QCOMPARE(focusedControl(), nullptr);
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusedControl(), control<QComboBox>(u"BaudRateComboBox"_s));
    QVERIFY(desktop->messages().isEmpty());
}

void SettingsPagesTest::wheelTurnsOnlyTheFocusedList() {
    showPage(u"GeneralSettingsButton"_s);
    auto* baud = control<QComboBox>(u"BaudRateComboBox"_s);
    const QPoint centre = baud->mapTo(window.get(), baud->rect().center());
    const auto turn = [&] {
        QWheelEvent wheel(centre, baud->mapToGlobal(baud->rect().center()), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(baud, &wheel);
    };

    turn();
    QCOMPARE(baud->currentText(), u"19200"_s);
    QCOMPARE(focusedControl(), nullptr);

    pressKey(Qt::Key_Tab);
    QCOMPARE(focusedControl(), baud);
    turn();
    QCOMPARE(baud->currentText(), u"28800"_s);
}

void SettingsPagesTest::freeTextsTakeWhatTheirLineHolds_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("limit");
    QTest::newRow("pilot name") << u"LogPilotEdit"_s << QByteArray("PILOT") << 238;
    QTest::newRow("registration") << u"LogAircraftIdEdit"_s << QByteArray("GLIDERID") << 235;
    QTest::newRow("aircraft type") << u"LogAircraftTypeEdit"_s << QByteArray("GLIDERTYPE") << 233;
    QTest::newRow("competition class")
        << u"LogCompetitionClassEdit"_s << QByteArray("COMPCLASS") << 234;
    QTest::newRow("competition id") << u"LogCompetitionIdEdit"_s << QByteArray("COMPID") << 237;
}

// Typing and pasting stop at the limit; a longer value from a file is shown whole, typing
// cannot make it longer, and loading a short value afterwards brings the limit back.
void SettingsPagesTest::freeTextsTakeWhatTheirLineHolds() {
    QFETCH(QString, field);
    QFETCH(QByteArray, keyword);
    QFETCH(int, limit);

    showPage(u"LoggerSettingsButton"_s);
    auto* edit = control<QLineEdit>(field);
    QVERIFY(typeInto(field, QString(limit - 1, u'a')));
    QTest::keyClicks(edit, u"bc"_s);
    QCOMPARE(edit->text(), QString(limit - 1, u'a') + u'b');

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(limit + 10, u'p'));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString(limit, u'p'));

    // The longest value a line of the file can give: the reader looks at 255 bytes.
    const QByteArray key = "$PFLAC,S," + keyword + ',';
    const int longest = 255 - static_cast<int>(key.size());
    QVERIFY(longest > limit);
    QVERIFY(writeFile(path(u"long.txt"_s), key + QByteArray(longest, 'L') + "\r\n"));
    desktop->queueAnswer(QMessageBox::Ok); // the load says that a save refuses it as it is
    load(path(u"long.txt"_s));
    QCoreApplication::processEvents();
    QCOMPARE(desktop->messages().size(), 1);
    const QString said = desktop->messages().constFirst().text;
    QVERIFY2(said.endsWith(u"\n%1 \"%2\": %3 characters; a save keeps at most %4 and refuses "
                           "longer"_s.arg(QString::fromLatin1(keyword), QString(longest, u'L'))
                               .arg(longest)
                               .arg(limit)),
             qPrintable(said));
    QCOMPARE(edit->text(), QString(longest, u'L'));
    click(edit);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, u"x"_s);
    QCOMPARE(edit->text().size(), longest);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, u"x"_s);
    QCOMPARE(edit->text(), QString(longest - 1, u'L') + u'x');

    QVERIFY(writeFile(path(u"short.txt"_s), key + "S\r\n"));
    load(path(u"short.txt"_s));
    QCOMPARE(edit->text(), u"S"_s);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString(limit, u'p'));
    QCOMPARE(desktop->messages().size(), 1);
}

// Every control set by hand, saved, compared with a file written by hand; then that file
// loaded into a new window.
void SettingsPagesTest::saveAndLoadEverySettingThroughTheWindow() {
    const QString golden = QStringLiteral(VARNIX_UI_TEST_DATA "/every_setting.txt");

    showPage(u"GeneralSettingsButton"_s);
    QVERIFY(choose(u"BaudRateComboBox"_s, u"57600"_s));
    QVERIFY(choose(u"MessagesComboBox"_s, u"Flarm only"_s));
    QVERIFY(choose(u"AreaComboBox"_s, u"North America (915.0 MHz)"_s));
    QVERIFY(choose(u"InfoRangeComboBox"_s, u"5000m"_s));
    clickCaption(control<QCheckBox>(u"CompModeCheckBox"_s));
    QVERIFY(choose(u"AircraftTypeComboBox"_s, u"Helicopter"_s));
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    QVERIFY(typeInto(u"DeviceIdEdit"_s, u"4b1a2c"_s));
    showPage(u"LoggerSettingsButton"_s);
    QVERIFY(choose(u"LogIntervalComboBox"_s, u"8 sec"_s));
    QVERIFY(typeInto(u"LogPilotEdit"_s, u"J\u00f6rg M\u00fcller"_s));
    QVERIFY(typeInto(u"LogAircraftIdEdit"_s, u"HB-1234"_s));
    QVERIFY(typeInto(u"LogAircraftTypeEdit"_s, u"LS8\u201318"_s));
    QVERIFY(typeInto(u"LogCompetitionClassEdit"_s, u"Club"_s));
    QVERIFY(typeInto(u"LogCompetitionIdEdit"_s, u"X1"_s));

    // The file holds the letters as typed; the device's rules name them after the save.
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"flarmcfg.txt"_s));
    QCOMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().constFirst().caption, u"Save"_s);
    QCOMPARE(readFile(path(u"flarmcfg.txt"_s)), readFile(golden));

    // Saving again replaces the file.
    QVERIFY(typeInto(u"LogCompetitionIdEdit"_s, u"X2"_s));
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"flarmcfg.txt"_s));
    QVERIFY(readFile(path(u"flarmcfg.txt"_s)).endsWith("$PFLAC,S,COMPID,X2\r\n"));

    window = std::make_unique<TFlyerForm1>();
    QVERIFY(test::showActive(window.get()));
    showPage(u"GeneralSettingsButton"_s);
    load(golden);
    QCOMPARE(desktop->messages().size(), 2); // the two saves' boxes

    QCOMPARE(control<QComboBox>(u"BaudRateComboBox"_s)->currentText(), u"57600"_s);
    QCOMPARE(control<QComboBox>(u"MessagesComboBox"_s)->currentText(), u"Flarm only"_s);
    QCOMPARE(control<QComboBox>(u"AreaComboBox"_s)->currentText(), u"North America (915.0 MHz)"_s);
    QCOMPARE(control<QComboBox>(u"InfoRangeComboBox"_s)->currentText(), u"5000m"_s);
    QVERIFY(control<QCheckBox>(u"CompModeCheckBox"_s)->isChecked());
    QCOMPARE(control<QComboBox>(u"AircraftTypeComboBox"_s)->currentText(), u"Helicopter"_s);
    QVERIFY(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s)->isChecked());
    QVERIFY(!control<QRadioButton>(u"DeviceIdRadioButtonAuto"_s)->isChecked());
    QVERIFY(control<QLineEdit>(u"DeviceIdEdit"_s)->isEnabled());
    QVERIFY(control<QPushButton>(u"DeviceIdHelpButton"_s)->isEnabled());
    QCOMPARE(control<QLineEdit>(u"DeviceIdEdit"_s)->text(), u"4B1A2C"_s);
    QCOMPARE(control<QComboBox>(u"LogIntervalComboBox"_s)->currentText(), u"8 sec"_s);
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"J\u00f6rg M\u00fcller"_s);
    QCOMPARE(control<QLineEdit>(u"LogAircraftIdEdit"_s)->text(), u"HB-1234"_s);
    QCOMPARE(control<QLineEdit>(u"LogAircraftTypeEdit"_s)->text(), u"LS8\u201318"_s);
    QCOMPARE(control<QLineEdit>(u"LogCompetitionClassEdit"_s)->text(), u"Club"_s);
    QCOMPARE(control<QLineEdit>(u"LogCompetitionIdEdit"_s)->text(), u"X1"_s);
    QVERIFY(control<QCheckBox>(u"LogActivatedCheckBox"_s)->isChecked());
    QCOMPARE(focusedControl(), nullptr);

    // A file without these lines puts every setting back to its default, and the load says so.
    QVERIFY(writeFile(path(u"other.txt"_s), "$PFLAC,S,OTHER,1\r\n"));
    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"other.txt"_s));
    save(path(u"defaults.txt"_s));
    QCOMPARE(readFile(path(u"defaults.txt"_s)),
             QByteArray("$PFLAC,S,BAUD,2\r\n$PFLAC,S,FREQ,100\r\n$PFLAC,S,RANGE,2000\r\n"
                        "$PFLAC,S,NMEAOUT,1\r\n$PFLAC,S,ACFT,1\r\n$PFLAC,S,ID,FFFFFF\r\n"
                        "$PFLAC,S,LOGINT,4\r\n$PFLAC,S,PILOT,\r\n$PFLAC,S,GLIDERID,\r\n"
                        "$PFLAC,S,GLIDERTYPE,\r\n$PFLAC,S,COMPCLASS,\r\n$PFLAC,S,COMPID,\r\n"));
    QVERIFY(!control<QLineEdit>(u"DeviceIdEdit"_s)->isEnabled());
    QCOMPARE(control<QLineEdit>(u"DeviceIdEdit"_s)->text(), u"FFFFFF"_s);
    // The load's box, and no box for the defaults' save.
    QCOMPARE(desktop->messages().size(), 3);
    QCOMPARE(desktop->messages().constLast().caption, u"Load"_s);
    QCOMPARE(desktop->messages().constLast().icon, QMessageBox::Information);
}

void SettingsPagesTest::loadErrorLeavesTheSettings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << u"missing.txt"_s << u"No such file"_s;
    QTest::newRow("folder") << u"folder"_s << u"folder"_s;
}

void SettingsPagesTest::loadErrorLeavesTheSettings() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QDir(files->path()).mkdir(u"folder"_s));

    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QCheckBox>(u"CompModeCheckBox"_s));
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    QVERIFY(typeInto(u"DeviceIdEdit"_s, u"4B1A2C"_s));
    showPage(u"LoggerSettingsButton"_s);
    QVERIFY(typeInto(u"LogPilotEdit"_s, u"Ann"_s));
    const QStringList before = controlState();

    desktop->queueAnswer(QMessageBox::Ok);
    load(path(name));

    QCOMPARE(desktop->messages().size(), 1);
    const DesktopTestMode::Message box = desktop->messages().constFirst();
    QCOMPARE(box.caption, u"Load"_s);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(box.text.contains(path(name)), qPrintable(box.text));
    QVERIFY2(box.text.contains(reason, Qt::CaseInsensitive), qPrintable(box.text));
    QCOMPARE(controlState(), before);
}

void SettingsPagesTest::saveRefusalLeavesTheFile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("loaded"); // a file loaded first, if any
    QTest::addColumn<QString>("pilotName"); // typed, if any
    QTest::addColumn<QStringList>("named"); // what the message must name
    QTest::addColumn<int>("sentences");     // lines of the message

    QTest::newRow("pilot name from a file longer than its line")
        << u"old.txt"_s << QByteArray("$PFLAC,S,PILOT," + QByteArray(240, 'n') + "\r\n")
        << QString() << QStringList{u"Pilot Name"_s, u"240"_s, u"238"_s} << 1;
    QTest::newRow("character outside Windows-1252")
        << u"old.txt"_s << QByteArray() << u"\u0141ukasz"_s
        << QStringList{u"Pilot Name"_s, u"\u0141"_s} << 1;
    QTest::newRow("every refusal at once")
        << u"old.txt"_s
        << QByteArray("$PFLAC,S,PILOT," + QByteArray(240, 'n') + "\r\n$PFLAC,S,COMPCLASS," +
                      QByteArray(235, 'c') + "\r\n")
        << u"\u0141ukasz"_s
        << QStringList{u"Pilot Name"_s, u"\u0141"_s, u"Competition Class"_s, u"235"_s, u"234"_s}
        << 2;
    QTest::newRow("folder that does not exist")
        << u"nowhere/flarmcfg.txt"_s << QByteArray() << u"Ann"_s
        << QStringList{u"nowhere/flarmcfg.txt"_s} << 1;
}

// The box names the reason, and the file that was there stays as it was.
void SettingsPagesTest::saveRefusalLeavesTheFile() {
    QFETCH(QString, target);
    QFETCH(QByteArray, loaded);
    QFETCH(QString, pilotName);
    QFETCH(QStringList, named);
    QFETCH(int, sentences);

    const QByteArray old = "old content\r\n";
    QVERIFY(writeFile(path(u"old.txt"_s), old));
    showPage(u"LoggerSettingsButton"_s);
    if (!loaded.isEmpty()) {
        QVERIFY(writeFile(path(u"loaded.txt"_s), loaded));
        // The load's box already names the values that a save will refuse.
        desktop->queueAnswer(QMessageBox::Ok);
        load(path(u"loaded.txt"_s));
        QCoreApplication::processEvents();
        QCOMPARE(desktop->messages().size(), 1);
        QCOMPARE(desktop->messages().constFirst().caption, u"Load"_s);
        QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), QString(240, u'n'));
    }
    if (!pilotName.isEmpty())
        QVERIFY(typeInto(u"LogPilotEdit"_s, pilotName));
    const QStringList before = controlState();
    const qsizetype earlier = desktop->messages().size();

    desktop->queueAnswer(QMessageBox::Ok);
    save(path(target));

    QCOMPARE(desktop->messages().size(), earlier + 1);
    const DesktopTestMode::Message box = desktop->messages().constLast();
    QCOMPARE(box.caption, u"Save"_s);
    QCOMPARE(box.icon, QMessageBox::Warning);
    for (const QString& word : named)
        QVERIFY2(box.text.contains(word), qPrintable(box.text));
    QCOMPARE(box.text.split(u'\n').size(), sentences);
    QCOMPARE(readFile(path(u"old.txt"_s)), old);
    QVERIFY(!QFile::exists(path(u"nowhere"_s)));
    QCOMPARE(QDir(files->path()).entryList(QDir::Files | QDir::Hidden).size(),
             loaded.isEmpty() ? 1 : 2);
    QCOMPARE(controlState(), before);
}

void SettingsPagesTest::fileDialogsAreSetUpAndRememberEachForItself() {
    // With no card, the open dialog starts at home; the save dialog in the loaded file's folder.
    const QString defaultPath = QDir::home().absoluteFilePath(u"flarmcfg.txt"_s);
    // The names shown; the second filter's pattern is "*", which matches names without a dot.
    const QString first = u"flarmcfg.txt"_s;
    const QString every = u"*.*"_s;
    QVERIFY(writeFile(path(u"a.cfg"_s), "$PFLAC,S,COMPID,A\r\n"));

    showPage(u"GeneralSettingsButton"_s);
    load(path(u"a.cfg"_s));
    save(path(u"b"_s));

    for (const char* name : {"OpenDialog", "SaveDialog"}) {
        auto* dialog = window->findChild<QFileDialog*>(QLatin1String(name));
        QVERIFY2(dialog != nullptr, name);
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{u"flarmcfg.txt (flarmcfg.txt)"_s, u"*.* (*)"_s}));
        QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // Qt's own dialog also under GNOME's theme: it lists the cards and records nothing.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(!dialog->testOption(QFileDialog::ReadOnly));
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog->defaultSuffix(), QString());
        QVERIFY(dialog->minimumSize() != dialog->maximumSize());
        QCOMPARE(dialog->acceptMode(), QLatin1String(name) == u"OpenDialog"_s
                                           ? QFileDialog::AcceptOpen
                                           : QFileDialog::AcceptSave);
    }
    QCOMPARE(control<QLineEdit>(u"LogCompetitionIdEdit"_s)->text(), u"A"_s);
    QVERIFY(QFile::exists(path(u"b"_s)));

    // Another file and the second filter in the open dialog only.
    desktop->queueAnswer(QMessageBox::Ok);
    desktop->queueFileName(path(u"c"_s), u"*.* (*)"_s);
    click(control<QToolButton>(u"LoadButton"_s));
    // Cancelled after choosing the first filter again: that is forgotten.
    desktop->queueFileName(QString(), u"flarmcfg.txt (flarmcfg.txt)"_s);
    click(control<QToolButton>(u"LoadButton"_s));
    save(path(u"b"_s));
    load(QString());

    const QList<DesktopTestMode::FileDialog> opened = desktop->fileDialogs();
    QCOMPARE(opened.size(), 6);
    const auto proposal = [&opened](int i) {
        return std::tuple(opened[i].objectName, opened[i].selectedFiles,
                          opened[i].selectedNameFilter);
    };
    QCOMPARE(proposal(0), std::tuple(u"OpenDialog"_s, QStringList{defaultPath}, first));
    QCOMPARE(proposal(1), std::tuple(u"SaveDialog"_s, QStringList{path(u"flarmcfg.txt"_s)}, first));
    QCOMPARE(proposal(2), std::tuple(u"OpenDialog"_s, QStringList{path(u"a.cfg"_s)}, first));
    QCOMPARE(proposal(3), std::tuple(u"OpenDialog"_s, QStringList{path(u"c"_s)}, every));
    QCOMPARE(proposal(4), std::tuple(u"SaveDialog"_s, QStringList{path(u"b"_s)}, first));
    QCOMPARE(proposal(5), std::tuple(u"OpenDialog"_s, QStringList{path(u"c"_s)}, every));
    // Only the missing file "c" was worth a box.
    QCOMPARE(desktop->messages().size(), 1);
}

// With the proposed file in the home folder, so that a save that ignores the cancel shows.
void SettingsPagesTest::cancelledDialogDoesNothing() {
    QVERIFY(writeFile(path(u"flarmcfg.txt"_s), "untouched"));
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(files->path()));
    const auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
    showPage(u"LoggerSettingsButton"_s);
    QVERIFY(typeInto(u"LogPilotEdit"_s, u"Ann"_s));
    const QStringList before = controlState();

    load(QString());
    save(QString());

    QCOMPARE(desktop->fileDialogs().size(), 2);
    QVERIFY(desktop->messages().isEmpty());
    QCOMPARE(controlState(), before);
    QCOMPARE(readFile(path(u"flarmcfg.txt"_s)), QByteArray("untouched"));
}

void SettingsPagesTest::helpButtonOpensANewHelpWindowEachTime() {
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    auto* help = control<QPushButton>(u"DeviceIdHelpButton"_s);

    QList<QPointer<QWidget>> opened;
    for (int i = 0; i < 2; ++i) {
        test::OnScreenAnswer ok([&](QWidget& modal) {
            auto* form = qobject_cast<TAircraftAddressHelpForm*>(&modal);
            QVERIFY(form != nullptr);
            QVERIFY(!opened.contains(form));
            opened.append(form);
            QVERIFY(form->parentWidget() == window.get());
            QTest::keyClick(form, Qt::Key_Return);
        });
        click(help);
        QVERIFY(ok.answered());
    }

    QCOMPARE(opened.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(opened[0].isNull());
    QVERIFY(opened[1].isNull());
    QVERIFY(window->findChildren<TAircraftAddressHelpForm*>().isEmpty());
    QVERIFY(desktop->messages().isEmpty());
}

// A pilot without a mouse: from the overview to General Settings, load a file, change the baud
// rate, on to Logger Settings, change the pilot's name, save and quit, by keys alone.
void SettingsPagesTest::wholeJobByKeyboard() {
    QVERIFY(
        writeFile(path(u"card.txt"_s),
                  "$PFLAC,S,BAUD,1\r\n$PFLAC,S,PILOT,Old Name\r\n$PFLAC,S,GLIDERID,D-KXYZ\r\n"));
    auto* baud = control<QComboBox>(u"BaudRateComboBox"_s);
    auto* pilot = control<QLineEdit>(u"LogPilotEdit"_s);

    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(control<QWidget>(u"GeneralSettingsPanel"_s)->isVisible());
    QCOMPARE(focusedControl(), baud);

    desktop->queueFileName(path(u"card.txt"_s));
    pressKey(Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(pilot->text(), u"Old Name"_s);
    QCOMPARE(baud->currentText(), u"9600"_s);
    QCOMPARE(focusedControl(), baud);

    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    QCOMPARE(baud->currentText(), u"28800"_s);
    QVERIFY(!baud->view()->isVisible());

    pressKey(Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(control<QWidget>(u"LoggerSettingsPanel"_s)->isVisible());
    QCOMPARE(focusedControl(), control<QComboBox>(u"LogIntervalComboBox"_s));
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusedControl(), pilot);
    // Tab selects what the field holds, so typing replaces it.
    typeKeys(u"Jane Doe"_s);
    QCOMPARE(pilot->text(), u"Jane Doe"_s);

    QVERIFY(saveByKeys(path(u"flarmcfg.txt"_s)));
    const QByteArray saved = readFile(path(u"flarmcfg.txt"_s));
    QVERIFY2(saved.startsWith("$PFLAC,S,BAUD,3\r\n"), saved.constData());
    QVERIFY2(saved.contains("\r\n$PFLAC,S,PILOT,Jane Doe\r\n"), saved.constData());
    QVERIFY2(saved.contains("\r\n$PFLAC,S,GLIDERID,D-KXYZ\r\n"), saved.constData());

    desktop->queueAnswer(QMessageBox::Ok);
    pressKey(Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().constFirst().text, u"Quit?"_s);
}

QTEST_MAIN(SettingsPagesTest)
#include "settings_pages_test.moc"
