/*
 * Drives the help window with simulated mouse and key events and checks its texts, geometry, focus
 * order, keys, link and accessibility data. Around every test row init() sets up a test desktop
 * and an active window, and cleanup() takes both down in reverse order. Tests reach the controls
 * by object name through child(), so those names are part of what they rely on. The test desktop
 * records the addresses that the window opens, and the tests compare that record with
 * RegisterPage. The last test drops the shared window and goes through showModalFor() with an
 * owner of its own.
 */
#include "desktop/Desktop.h"
#include "window/AircraftAddressHelpForm.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using varnix::TAircraftAddressHelpForm;
namespace test = varnix::test;

namespace {

// The target with its scheme, as openedUrls() must report it. The label shows the same address
// without the scheme, so text and target are checked separately.
const QUrl
    RegisterPage(u"https://www.bazl.admin.ch/fachleute/luftfahrzeugregister/index.html?lang=en"_s);

// Gives the point in the window's coordinates, because the mouse events go to the QWindow and not
// to the widget. A button of 75 by 25 at (208, 140) has its own centre at (37, 12), which gives
// (245, 152). The window must be an ancestor of the widget, as mapTo() requires.
QPoint CentreIn(const QWidget* window, const QWidget* widget) {
    return widget->mapTo(window, widget->rect().center());
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a
// test: it fills the table for the slot of the same name, which then runs once per row.
class AircraftAddressHelpFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsItsTexts_data();
    void showsItsTexts();
    void sizesFollowTheDesktopTextScale();
    void everyTextIsWholeAndNothingOverlaps();
    void resizingMovesNothing();
    void tabGoesBetweenOkAndTheLinkOnly();
    void keys_data();
    void keys();
    void linkOpensTheRegisterPageAndTheWindowStaysOpen_data();
    void linkOpensTheRegisterPageAndTheWindowStaysOpen();
    void pressDraggedOffTheLinkOpensNothing();
    void assistiveTechnologyReadsTheTexts();
    void showModalForMakesANewWindowEachTimeAndDestroysIt_data();
    void showModalForMakesANewWindowEachTimeAndDestroysIt();

private:
    // Matches type and object name together, subclasses of T included, and gives null when no
    // descendant fits.
    template <typename T> T* child(const char* name) {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }

    // Declared before form_, so that the form is destroyed first even when the members go without
    // cleanup().
    std::optional<varnix::DesktopTestMode> desktop_;
    std::unique_ptr<TAircraftAddressHelpForm> form_;
};

// The test desktop must exist before the form is built and shown. The wait matters because key
// events and focusWidget() need an active window; if it fails, Qt Test skips the test itself.
void AircraftAddressHelpFormTest::init() {
    desktop_.emplace();
    form_ = std::make_unique<TAircraftAddressHelpForm>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// The form goes before the desktop that stands in for its surroundings. After the last test form_
// is empty already, and reset() then does nothing.
void AircraftAddressHelpFormTest::cleanup() {
    form_.reset();
    desktop_.reset();
}

// Each row pairs a label's object name with its exact text, typographic apostrophes and quotation
// marks included, written as escapes so that the source file's encoding has no say.
void AircraftAddressHelpFormTest::showsItsTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("first line") << u"Label1"_s
                                << u"The hex-value is printed on the bottom line of your "
                                   u"country\u2019s aircraft"_s;
    QTest::newRow("second line") << u"Label2"_s
                                 << u"certificate of registration. Otherwise check with your "
                                    u"country\u2019s FAA office."_s;
    QTest::newRow("third line")
        << u"Label3"_s << u"For Switzerland use the following link or check the last line of the"_s;
    QTest::newRow("fourth line keeps its trailing blank")
        << u"Label4"_s << u"\u201CEintragungszeugnis\u201D: "_s;
    QTest::newRow("link shows the address without a scheme")
        << u"SwitzerlandLink"_s
        << u"www.bazl.admin.ch/fachleute/luftfahrzeugregister/index.html?lang=en"_s;
}

// Title and button caption are compared again in each row, so a wrong one fails all five rows. The
// caption is the raw text with its ampersand, which makes Alt+O the accelerator.
void AircraftAddressHelpFormTest::showsItsTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(form_->windowTitle(), u"Information"_s);
    QCOMPARE(child<QPushButton>("Button1")->text(), u"&Ok"_s);

    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid for the whole child() call.
    const auto* label = child<QLabel>(name.toLatin1().constData());
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QVERIFY(label->isVisible());
}

// The window is drawn in pixels at 120 dpi and grows with the desktop's text scale.
void AircraftAddressHelpFormTest::sizesFollowTheDesktopTextScale() {
    // At 96 dpi the factor is 0.8: the window of 548 by 173 becomes 438.4 by 138.4, rounded to 438
    // by 138.
    const qreal factor = form_->screen()->logicalDotsPerInchY() / 120.0;
    // Rounds each design number on its own, so a position is not the sum of rounded parts.
    const auto scaled = [factor](int design) { return int(std::lround(design * factor)); };

    QCOMPARE(form_->size(), QSize(scaled(548), scaled(173)));
    // The corner must match exactly, while width and height may be one pixel off. At 96 dpi a size
    // of 60 by 20 is expected, and 61 by 19 would still pass.
    const QRect ok = child<QPushButton>("Button1")->geometry();
    QCOMPARE(ok.topLeft(), QPoint(scaled(208), scaled(140)));
    QVERIFY(std::abs(ok.width() - scaled(75)) <= 1 && std::abs(ok.height() - scaled(25)) <= 1);

    // Design tops of the five texts, which share the left edge 12. At 96 dpi the tops become 14,
    // 28, 48, 63 and 78, and the left edge 10.
    const std::pair<const char*, int> tops[] = {
        {"Label1", 17}, {"Label2", 35}, {"Label3", 60}, {"Label4", 79}, {"SwitzerlandLink", 97},
    };
    for (const auto& [name, top] : tops) {
        QCOMPARE(child<QLabel>(name)->pos(), QPoint(scaled(12), scaled(top)));
    }
}

// Fonts differ between systems, so the test measures what this one draws.
void AircraftAddressHelpFormTest::everyTextIsWholeAndNothingOverlaps() {
    const QRect client = form_->rect();
    // A control that is not found enters the list as null; the loop reports it by its index before
    // using it.
    const QList<QWidget*> controls{
        child<QLabel>("Label1"), child<QLabel>("Label2"),          child<QLabel>("Label3"),
        child<QLabel>("Label4"), child<QLabel>("SwitzerlandLink"), child<QPushButton>("Button1"),
    };
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        QVERIFY2(control, qPrintable(u"control %1 missing"_s.arg(i)));
        QVERIFY2(client.contains(control->geometry()), qPrintable(control->objectName()));
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Measures with the label's own font, so the check holds for whichever font the system
            // substitutes.
            const QFontMetrics metrics(label->font());
            const QSize needed = metrics.size(0, label->text());
            // The contents rectangle leaves out the label's frame, so this is the room that the
            // text has at most.
            QVERIFY2(label->contentsRect().width() >= needed.width(),
                     qPrintable(label->objectName()));
            QVERIFY2(label->contentsRect().height() >= needed.height(),
                     qPrintable(label->objectName()));
        }
        // Comparing only with earlier entries covers each pair once: six controls make 15 pairs.
        // Rectangles that merely touch do not intersect.
        for (int j = 0; j < i; ++j) {
            QVERIFY2(
                !control->geometry().intersects(controls[j]->geometry()),
                qPrintable(control->objectName() + u" overlaps "_s + controls[j]->objectName()));
        }
    }
    const auto* button = child<QPushButton>("Button1");
    // With this flag "&Ok" is measured as "Ok", as the button draws it. The strict comparison
    // below leaves at least a pixel for the border.
    const QSize caption = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    QVERIFY(caption.width() < button->width() && caption.height() < button->height());

    const auto* link = child<QLabel>("SwitzerlandLink");
    QVERIFY(link->font().underline());
    // Asks for the colour by the role the label paints with, so it is the colour of the text as
    // drawn.
    QCOMPARE(link->palette().color(link->foregroundRole()), QColor(Qt::blue));
}

void AircraftAddressHelpFormTest::resizingMovesNothing() {
    QList<std::pair<QWidget*, QRect>> before;
    for (QWidget* control : form_->findChildren<QWidget*>()) {
        before.append({control, control->geometry()});
    }
    // Guards the loops below: with no controls found they would compare nothing and pass.
    QVERIFY(before.size() >= 6);

    // Both sizes are computed before the loop starts, so the second is half of the original and
    // not of the doubled one: 438 by 138 goes to 876 by 276, then to 219 by 69. The half size also
    // shows that the controls do not hold the window open.
    for (const QSize size : {form_->size() * 2, form_->size() / 2}) {
        form_->resize(size);
        // Waits, because the window system may apply the new size later.
        QTRY_COMPARE(form_->size(), size);
        for (const auto& [control, geometry] : before) {
            QCOMPARE(control->geometry(), geometry);
        }
    }
}

// Ok has the focus when the window opens; Tab and Shift+Tab go between it and the link, which
// then shows the style's focus frame. A click on the texts or the link takes no focus.
void AircraftAddressHelpFormTest::tabGoesBetweenOkAndTheLinkOnly() {
    const auto* button = child<QPushButton>("Button1");
    auto* link = child<QLabel>("SwitzerlandLink");
    QCOMPARE(QApplication::focusWidget(), button);
    // The look without focus, to be compared with the look after Tab.
    const QImage unfocused = link->grab().toImage();

    // Keys are sent to the window, which passes them to whichever widget has the focus, as real
    // typing does.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    QStyleOption option;
    option.initFrom(link);
    // Styles draw the focus frame only when this flag is set, which happens when the focus moved
    // by keyboard.
    QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    QVERIFY(link->grab().toImage() != unfocused);
    // Coming straight back to Ok after one more Tab shows that the link is the only other stop.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    // Qt delivers Shift+Tab as Key_Backtab with Shift held.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button);

    // The focus was put on Ok by the last Shift+Tab, so it must still be there after each click.
    for (const char* name : {"Label1", "SwitzerlandLink"}) {
        const auto* label = child<QLabel>(name);
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, CentreIn(form_.get(), label));
        QCOMPARE(QApplication::focusWidget(), button);
    }
}

// The streamed types must match the columns exactly, hence int(...) around keys and the braces
// that turn a single modifier into Qt::KeyboardModifiers. No row both closes the window and opens
// the page.
void AircraftAddressHelpFormTest::keys_data() {
    QTest::addColumn<bool>("onLink"); // the link has the focus, else Ok
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("opens");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Enter closes") << false << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("keypad Enter closes")
        << false << int(Qt::Key_Enter) << Qt::KeyboardModifiers{Qt::KeypadModifier} << true
        << false;
    QTest::newRow("Space closes") << false << int(Qt::Key_Space) << none << true << false;
    QTest::newRow("the accelerator Alt+O closes")
        << false << int(Qt::Key_O) << Qt::KeyboardModifiers{Qt::AltModifier} << true << false;
    QTest::newRow("Esc does nothing") << false << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("Enter on the link opens it")
        << true << int(Qt::Key_Return) << none << false << true;
    QTest::newRow("keypad Enter on the link opens it")
        << true << int(Qt::Key_Enter) << Qt::KeyboardModifiers{Qt::KeypadModifier} << false << true;
    QTest::newRow("Esc on the link does nothing")
        << true << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("the accelerator Alt+O closes from the link")
        << true << int(Qt::Key_O) << Qt::KeyboardModifiers{Qt::AltModifier} << true << false;
}

void AircraftAddressHelpFormTest::keys() {
    QFETCH(bool, onLink);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);
    QFETCH(bool, opens);

    // Ok has the focus at the start of every row, so one Tab reaches the link.
    if (onLink) {
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QLabel>("SwitzerlandLink"));
    }
    QTest::keyClick(form_->windowHandle(), Qt::Key(key), modifiers);

    // Comparing the whole list also catches a page opened twice, and one opened by a key that
    // should only close the window.
    QCOMPARE(desktop_->openedUrls(), opens ? QList<QUrl>{RegisterPage} : QList<QUrl>{});
    if (closes) {
        // The accelerator shows the button pressed for a moment before it clicks.
        QTRY_VERIFY(!form_->isVisible());
        // Closing by key counts as accepting the dialog, as a click on Ok would.
        QCOMPARE(form_->result(), int(QDialog::Accepted));
    } else {
        QVERIFY(form_->isVisible());
    }
}

void AircraftAddressHelpFormTest::linkOpensTheRegisterPageAndTheWindowStaysOpen_data() {
    QTest::addColumn<bool>("throughAssistiveTechnology");
    QTest::newRow("clicked with the mouse") << false;
    QTest::newRow("pressed by a screen reader") << true;
}

// Both ways must give the same result: one address handed over, the window still open and the
// focus still on Ok.
void AircraftAddressHelpFormTest::linkOpensTheRegisterPageAndTheWindowStaysOpen() {
    QFETCH(bool, throughAssistiveTechnology);
    auto* link = child<QLabel>("SwitzerlandLink");

    if (throughAssistiveTechnology) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
        QVERIFY(accessible);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        // Checked first because doAction() returns nothing that would tell an unknown action from
        // a done one.
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, CentreIn(form_.get(), link));
    }

    QCOMPARE(desktop_->openedUrls(), QList<QUrl>{RegisterPage});
    QVERIFY(form_->isVisible());
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>("Button1"));
}

void AircraftAddressHelpFormTest::pressDraggedOffTheLinkOpensNothing() {
    const auto* link = child<QLabel>("SwitzerlandLink");
    QWindow* window = form_->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, CentreIn(form_.get(), link));
    // The release lands 10 pixels below the label's height, halfway along it, so it is outside the
    // link though the press was inside.
    QTest::mouseRelease(window, Qt::LeftButton, {},
                        link->mapTo(form_.get(), QPoint(link->width() / 2, link->height() + 10)));
    QVERIFY(desktop_->openedUrls().isEmpty());

    // The aborted press must not leave the link half-pressed for the next click.
    QTest::mouseClick(window, Qt::LeftButton, {}, CentreIn(form_.get(), link));
    // Exactly one address: the aborted press added none and the full click added its own.
    QCOMPARE(desktop_->openedUrls().size(), 1);
}

// The names must equal the visible texts, and the link must also carry the role and states by
// which a screen reader announces it as a link.
void AircraftAddressHelpFormTest::assistiveTechnologyReadsTheTexts() {
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        auto* label = child<QLabel>(name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
    }

    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(child<QLabel>("SwitzerlandLink"));
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QVERIFY(link->state().linked);
    QCOMPARE(link->text(QAccessible::Name),
             u"www.bazl.admin.ch/fachleute/luftfahrzeugregister/index.html?lang=en"_s);
    QVERIFY(link->state().focusable);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    QVERIFY(window);
    // indexOfChild() gives -1 for an interface that is not a child, so this proves that the link
    // can be reached by walking down from the window.
    QVERIFY(window->indexOfChild(link) >= 0);

    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(child<QPushButton>("Button1"));
    QVERIFY(ok);
    // The accessible name drops the ampersand that text() keeps.
    QCOMPARE(ok->text(QAccessible::Name), u"Ok"_s);
}

void AircraftAddressHelpFormTest::showModalForMakesANewWindowEachTimeAndDestroysIt_data() {
    QTest::addColumn<QString>("closeWith");
    QTest::newRow("closed with Ok") << u"Ok"_s;
    QTest::newRow("closed with Enter") << u"Enter"_s;
    QTest::newRow("closed with the close box") << u"close box"_s;
}

// showModalFor() returns only after its window has closed, so everything about the open window is
// noted from inside by the closer and checked afterwards. Two calls per row show that the second
// window is a new one.
void AircraftAddressHelpFormTest::showModalForMakesANewWindowEachTimeAndDestroysIt() {
    QFETCH(QString, closeWith);
    // Without the shared window the owner is the only one that can become active.
    form_.reset();

    QWidget owner;
    owner.setGeometry(40, 30, 600, 500);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    // Filled by position in the append() below, so the order of the fields must match the order of
    // the values there. The checks stay outside the callback, where a failed QVERIFY would return
    // from the lambda only.
    struct Seen {
        // Turns null by itself when the window is destroyed, which is how the end of the window is
        // seen.
        QPointer<QWidget> window;
        bool isHelpForm = false;
        bool ownedByOwner = false;
        bool applicationModal = false;
        bool active = false;
        bool focusOnOk = false;
        qsizetype helpFormsAlive = 0;
        // Whether the window, centred on the owner, would lie wholly inside the screen's available
        // area; only then is the centring checked.
        bool fitsOnScreenCentred = false;
        QPoint centreOffset;
    };
    QList<Seen> seen;

    for (int call = 0; call < 2; ++call) {
        // Must exist before showModalFor(), which blocks until this callback has closed the
        // window.
        test::OnScreenAnswer closer([&](QWidget& modal) {
            auto* button = modal.findChild<QPushButton*>(u"Button1"_s);
            seen.append({&modal, qobject_cast<TAircraftAddressHelpForm*>(&modal) != nullptr,
                         modal.parentWidget() == &owner,
                         modal.windowModality() == Qt::ApplicationModal,
                         QApplication::activeWindow() == &modal,
                         button && QApplication::focusWidget() == button,
                         owner.findChildren<TAircraftAddressHelpForm*>().size(),
                         modal.screen()->availableGeometry().contains(
                             QRect({}, modal.size())
                                 .translated(owner.geometry().center() - modal.rect().center())),
                         modal.geometry().center() - owner.geometry().center()});
            // If the button is missing, this case falls through to the last branch, which closes
            // the window, so the call still returns and focusOnOk reports the failure.
            if (closeWith == u"Ok"_s && button) {
                QTest::mouseClick(modal.windowHandle(), Qt::LeftButton, {},
                                  CentreIn(&modal, button));
            } else if (closeWith == u"Enter"_s) {
                QTest::keyClick(modal.windowHandle(), Qt::Key_Return);
            } else {
                modal.windowHandle()->close();
            }
        });
        TAircraftAddressHelpForm::showModalFor(&owner);

        QVERIFY(closer.answered());
        // One window per call: one entry after the first, two after the second.
        QCOMPARE(seen.size(), call + 1);
        const Seen& now = seen.last();
        QVERIFY(now.isHelpForm);
        QVERIFY(now.ownedByOwner);
        QVERIFY(now.applicationModal);
        QVERIFY(now.active);
        QVERIFY(now.focusOnOk);
        QCOMPARE(now.helpFormsAlive, 1); // the window of the previous call is gone
        // A window that would reach over the screen's edge when centred is kept on the screen,
        // and so off centre.
        if (now.fitsOnScreenCentred) {
            // Allows for rounding of the two centres: an offset of (1, 1) passes, (2, 1) does not.
            QVERIFY2(
                now.centreOffset.manhattanLength() <= 2,
                qPrintable(
                    u"off centre by %1,%2"_s.arg(now.centreOffset.x()).arg(now.centreOffset.y())));
        }
        // Destroyed by the time showModalFor() has returned, not at some later turn of the event
        // loop.
        QVERIFY(now.window.isNull());
        QVERIFY(owner.findChildren<TAircraftAddressHelpForm*>().isEmpty());
    }
}

QTEST_MAIN(AircraftAddressHelpFormTest)
#include "aircraft_address_help_form_test.moc"
