// Every box answers Return with OK and Escape with Cancel (or with its only button), whatever
// the desktop's theme, and keeps the theme's order of the buttons. GNOME's theme puts Cancel
// first; without a default button of its own the focus would make Return cancel there.
//
// Run under the plain theme and under QT_QPA_PLATFORMTHEME=gtk3 (ctest: the _gtk3 variant).

#include "window_test.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace varnix;
using test::writeFile;
using namespace Qt::StringLiterals;

namespace {

// What the box looked like when the key was pressed.
struct Seen {
    QString caption;
    bool okIsDefault = false;
    bool okHasFocus = false;
    bool hasCancel = false;
};

} // namespace

class MessageBoxesTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void quitBoxAnswersTheKeys_data();
    void quitBoxAnswersTheKeys();
    void singleOkBoxesAnswerTheKeys_data();
    void singleOkBoxesAnswerTheKeys();

private:
    // Presses the key in the next box that opens, through the window system as the keyboard
    // does, and records what the box showed then.
    void answerNextBoxWith(Qt::Key key);
    void checkOkAnswersReturn(const Seen& seen);

    QTimer answerer_;
    std::optional<Seen> seen_;
};

// Under GNOME's theme the theme must be in effect, or the run would only repeat the plain one.
void MessageBoxesTest::initTestCase() {
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == u"gtk3"_s) {
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_DialogButtonLayout),
                 int(QDialogButtonBox::GnomeLayout));
    }
}

void MessageBoxesTest::answerNextBoxWith(Qt::Key key) {
    seen_.reset();
    answerer_.disconnect();
    connect(&answerer_, &QTimer::timeout, this, [this, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The user presses the key in the box as it stands on the screen: active, its focus set.
        if (box == nullptr || !box->isVisible() || !box->isActiveWindow() || seen_)
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QAbstractButton* cancel = box->button(QMessageBox::Cancel);
        Seen seen;
        seen.caption = box->windowTitle();
        seen.okIsDefault = ok != nullptr && box->defaultButton() == ok;
        seen.okHasFocus = ok != nullptr && box->focusWidget() == ok;
        seen.hasCancel = cancel != nullptr;
        seen_ = seen;
        QTest::keyClick(box->windowHandle(), key);
    });
    answerer_.start(10);
}

void MessageBoxesTest::checkOkAnswersReturn(const Seen& seen) {
    QVERIFY2(seen.okIsDefault, qPrintable(seen.caption));
    QVERIFY2(seen.okHasFocus, qPrintable(seen.caption));
}

void MessageBoxesTest::quitBoxAnswersTheKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("quits");
    QTest::newRow("Return quits") << Qt::Key_Return << true;
    QTest::newRow("Enter quits") << Qt::Key_Enter << true;
    QTest::newRow("Escape cancels") << Qt::Key_Escape << false;
}

void MessageBoxesTest::quitBoxAnswersTheKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(bool, quits);
    answerNextBoxWith(key);

    QCOMPARE(window->close(), quits);

    answerer_.stop();
    QVERIFY(seen_.has_value());
    QCOMPARE(seen_->caption, u"Quit"_s);
    checkOkAnswersReturn(*seen_);
    QCOMPARE(window->isVisible(), !quits);
}

void MessageBoxesTest::singleOkBoxesAnswerTheKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<Qt::Key>("key");
    for (const QString& box : {u"Error"_s, u"Load"_s}) {
        QTest::addRow("%s, Return", qPrintable(box)) << box << Qt::Key_Return;
        QTest::addRow("%s, Escape", qPrintable(box)) << box << Qt::Key_Escape;
    }
}

// The device ID check's "Error" and the load's box of findings: their one button is the
// default, and either key closes the box.
void MessageBoxesTest::singleOkBoxesAnswerTheKeys() {
    QFETCH(QString, box);
    QFETCH(Qt::Key, key);
    showPage(u"GeneralSettingsButton"_s);
    answerNextBoxWith(key);

    if (box == u"Error"_s) {
        clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
        auto* edit = control<QLineEdit>(u"DeviceIdEdit"_s);
        click(edit);
        edit->setText(u"4B1A2"_s);
        click(u"AircraftTypeComboBox"_s);
    } else {
        QVERIFY(writeFile(path(u"planner.txt"_s), "$PFLAC,S,NEWTASK,Triangle\r\n"));
        load(path(u"planner.txt"_s));
    }
    QTRY_VERIFY(seen_.has_value());
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    answerer_.stop();

    QCOMPARE(seen_->caption, box);
    checkOkAnswersReturn(*seen_);
    QVERIFY(!seen_->hasCancel);
}

QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
