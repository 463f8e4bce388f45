// The "Device…" window as the pilot uses it, against the simulated device on a pseudo-terminal:
// what the device reports, its settings read into the pages, a write with its differences
// confirmed, a device that does not answer, and Cancel while the window talks to it.

#include "DeviceLink.h"
#include "DeviceWindow.h"
#include "pty_device.h"
#include "simulated_device.h"
#include "window_test.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace varnix::test {

// Drives the window with key events and button clicks, finds its widgets by object name and checks
// both ends: what the window shows and what the simulated device has received. A test that talks
// to a device sets up a SimulatedDevice, wraps it in a PtyDevice, opens the window on that path,
// starts one command and waits for the end of the conversation. It stops the pseudo-terminal
// before it reads the simulation's fields. Answers to message boxes are queued on the desktop
// before the click that leads to them, and the boxes shown are read back from there.
class DeviceWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void nothingOfTheLinkBeforeTheCommand();
    void labelsNameTheirControlsAndKeysReachThem();
    void infoShowsWhatTheDeviceReports();
    void readShowsTheDevicesSettingsAsALoadDoes();
    // Qt Test calls a slot with the suffix _data before the test of the same name, and runs that
    // test once for each row the slot adds.
    void writeSendsOnlyTheDifferencesEachConfirmed_data();
    void writeSendsOnlyTheDifferencesEachConfirmed();
    void aDeviceThatStopsAnsweringEndsInABox_data();
    void aDeviceThatStopsAnsweringEndsInABox();
    void cancelStopsAtOnce_data();
    void cancelStopsAtOnce();

private:
    // Opens the window by its key, as the pilot would, with path typed as its port.
    DeviceWindow* openDeviceWindow(const std::string& path);
    // Waits until the window's conversation has ended.
    [[nodiscard]] static bool waitForEnd(DeviceWindow* device, int milliseconds = 12000);
    static QStringList reportLines(const DeviceWindow* device);
    // Whether the first report line with this text carries an icon. The search is case-sensitive,
    // and a missing line also gives false, with a warning in the test's output.
    static bool marked(const DeviceWindow* device, const QString& containing);
};

// Returns null when the key opened no window or the window did not become active in time, so
// callers check the result before they use it. The window is looked up right after the key, which
// means that it has to exist once the key click has been handled.
DeviceWindow* DeviceWindowTest::openDeviceWindow(const std::string& path) {
    QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    auto* device = window->findChild<DeviceWindow*>();
    // qWaitForWindowActive() would not do: it counts a window as active while its owner is.
    if (device == nullptr ||
        !QTest::qWaitFor([device] { return QApplication::activeWindow() == device; })) {
        return nullptr;
    }
    auto* port = device->findChild<QComboBox*>(u"PortComboBox"_s);
    // The field is emptied first, or the typed path would be added to a port that the window had
    // already filled in.
    port->lineEdit()->clear();
    QTest::keyClicks(port->lineEdit(), QString::fromStdString(path));
    return device;
}

// The end is recognised by two signs together: the window has no DeviceLink child left, and its
// Info button can be pressed again. Both also hold before a command has started, so call this only
// once the command is under way. On a timeout it returns false.
bool DeviceWindowTest::waitForEnd(DeviceWindow* device, int milliseconds) {
    return QTest::qWaitFor(
        [device] {
            return device->findChildren<DeviceLink*>().isEmpty() &&
                   device->findChild<QPushButton*>(u"InfoButton"_s)->isEnabled();
        },
        milliseconds);
}

QStringList DeviceWindowTest::reportLines(const DeviceWindow* device) {
    QStringList lines;
    const auto* list = device->findChild<QListWidget*>(u"ReportList"_s);
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

bool DeviceWindowTest::marked(const DeviceWindow* device, const QString& containing) {
    const auto* list = device->findChild<QListWidget*>(u"ReportList"_s);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().contains(containing)) {
            return !list->item(i)->icon().isNull();
        }
    }
    qWarning("no line holds %s", qPrintable(containing));
    return false;
}

void DeviceWindowTest::nothingOfTheLinkBeforeTheCommand() {
    QVERIFY(window->findChildren<DeviceWindow*>().isEmpty());
    QVERIFY(window->findChildren<DeviceLink*>().isEmpty());
    const auto* action = window->findChild<QAction*>(u"DeviceAction"_s);
    QVERIFY(action != nullptr);
    // The shortcut is compared in the platform's own spelling, for example "Ctrl+D" on Linux.
    QVERIFY(action->toolTip().contains(
        QKeySequence(Qt::CTRL | Qt::Key_D).toString(QKeySequence::NativeText)));
    // From the overview, the key shows the settings behind the window it opens.
    QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    auto* device = window->findChild<DeviceWindow*>();
    QVERIFY(device != nullptr);
    QVERIFY(device->isModal());
    QVERIFY(control<QWidget>(u"GeneralSettingsPanel"_s)->isVisible());
    // Opening the window must not touch a port: a link may exist only after one of the commands
    // has been given.
    QVERIFY(device->findChildren<DeviceLink*>().isEmpty());
    // Qt reports a focus widget only for the active window, so the activation is awaited before
    // the focus is checked.
    QVERIFY(QTest::qWaitFor([device] { return QApplication::activeWindow() == device; }));
    QCOMPARE(QApplication::focusWidget(), device->findChild<QComboBox*>(u"PortComboBox"_s));
}

void DeviceWindowTest::labelsNameTheirControlsAndKeysReachThem() {
    // No command is given in this test, so the path needs no device behind it.
    DeviceWindow* device = openDeviceWindow("/dev/null-port");
    QVERIFY(device != nullptr);
    for (const QLabel* label : device->findChildren<QLabel*>()) {
        // The status line is no caption for a control, so it needs no buddy.
        if (label->objectName() == u"StatusLabel"_s) {
            continue;
        }
        QVERIFY2(label->buddy() != nullptr, qPrintable(label->text()));
        // The accessible name has to be the caption without its key marker and colon: a text such
        // as "&Name:" demands "Name".
        QCOMPARE(label->buddy()->accessibleName(),
                 QString(label->text()).remove(u'&').remove(u':'));
    }
    for (const char* name :
         {"PortComboBox", "RateComboBox", "InfoButton", "ReadButton", "WriteButton", "CancelButton",
          "ReportList", "DifferencesTree", "CloseButton", "StatusLabel"}) {
        QVERIFY2(!device->findChild<QWidget*>(QLatin1String(name))->accessibleName().isEmpty(),
                 name);
    }
    // Tab goes from the port down the window; Cancel is skipped while nothing runs.
    auto* port = device->findChild<QComboBox*>(u"PortComboBox"_s);
    port->setFocus(Qt::TabFocusReason);
    QStringList order;
    // The focus is recorded before each Tab, so the first entry is the port itself and seven
    // rounds give the seven names compared below.
    for (int i = 0; i < 7; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // A focused widget without a name of its own is recorded under its parent's name, so that
        // the inner part of a control counts as the control.
        order << (focused->objectName().isEmpty() ? focused->parentWidget()->objectName()
                                                  : focused->objectName());
        QTest::keyClick(device->windowHandle(), Qt::Key_Tab);
    }
    QCOMPARE(order,
             (QStringList{u"PortComboBox"_s, u"RateComboBox"_s, u"InfoButton"_s, u"ReadButton"_s,
                          u"WriteButton"_s, u"ReportList"_s, u"DifferencesTree"_s}));
    // A caption's key reaches its control.
    QTest::keyClick(device->windowHandle(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), device->findChild<QComboBox*>(u"RateComboBox"_s));
    // Escape destroys the window instead of hiding it. The guarded pointer becomes null then,
    // where the plain one would dangle.
    const QPointer<DeviceWindow> open(device);
    QTest::keyClick(device->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(open.isNull());
    QVERIFY(desktop->messages().isEmpty());
}

void DeviceWindowTest::infoShowsWhatTheDeviceReports() {
    SimulatedDevice simulated;
    // One date lies in the past and one far ahead: the firmware line must be marked and say
    // EXPIRED, while the line of the obstacle database stays unmarked.
    simulated.info["SWEXP"] = "2020-01-31";
    simulated.info["OBSTEXP"] = "2099-12-31";
    simulated.info["RADIOID"] = "1,3E1234";
    simulated.errors = {{2, 0x42}, {1, 0x82}};
    PtyDevice pty(simulated);
    QVERIFY(!pty.path().empty());
    // The editor gives the device another address than the one it sends.
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    control<QLineEdit>(u"DeviceIdEdit"_s)->setText(u"3E1235"_s);

    DeviceWindow* device = openDeviceWindow(pty.path());
    QVERIFY(device != nullptr);
    // The button's key clicks it a moment later, as a click shows.
    QTest::keyClick(device->windowHandle(), Qt::Key_I, Qt::AltModifier);
    // Until the delayed click arrives there is no link and the Info button is enabled, which
    // waitForEnd() would take for the end. A first report line shows that the conversation has
    // begun.
    QTRY_VERIFY_WITH_TIMEOUT(!reportLines(device).isEmpty(), 12000);
    QVERIFY(waitForEnd(device));
    pty.stop();

    const QStringList lines = reportLines(device);
    QVERIFY2(lines.size() >= 9, qPrintable(lines.join(u'\n')));
    QVERIFY(lines.at(0).contains(u"PowerFLARM-Core"_s));
    // Searching the joined text, line break included, also proves that the two IDs stand directly
    // below each other, in this order.
    QVERIFY(lines.join(u'\n').contains(u"Radio ID: 3E1234 (ICAO aircraft address)\nDevice ID in "
                                       u"the editor: 3E1235"_s));
    QVERIFY(marked(device, u"Firmware"_s));
    QVERIFY(lines.join(u'\n').contains(u"EXPIRED"_s));
    // The capital letter matters: it finds the line about the database itself, not the marked
    // error line further down, which says "obstacle database has expired".
    QVERIFY(!marked(device, u"Obstacle database"_s));
    QVERIFY(marked(device, u"Device ID in the editor"_s));
    QVERIFY(marked(device, u"same radio ID"_s));
    QVERIFY(marked(device, u"obstacle database has expired"_s));
    QVERIFY(!marked(device, u"Serial number"_s));
    QVERIFY(desktop->messages().isEmpty());
    QVERIFY(simulated.SetCommands().empty());
    QCOMPARE(simulated.badCommands, std::size_t(0));
}

void DeviceWindowTest::readShowsTheDevicesSettingsAsALoadDoes() {
    SimulatedDevice simulated;
    simulated.values["BAUD"] = "4";
    simulated.values["NMEAOUT"] = "73"; // protocol version 7, Flarm only
    simulated.values["LOGINT"] = "3";   // no row of the list
    simulated.values["PILOT"] = "Jane Doe";
    simulated.values["ID"] = "3E1234";
    // With this value erased the device has one setting fewer than the window asks for, which must
    // appear as a marked "does not know" line and not end the read.
    simulated.values.erase("FREQ");
    PtyDevice pty(simulated);
    DeviceWindow* device = openDeviceWindow(pty.path());
    QVERIFY(device != nullptr);
    desktop->queueAnswer(QMessageBox::Ok); // the load's findings
    device->findChild<QPushButton*>(u"ReadButton"_s)->click();
    QVERIFY(waitForEnd(device));
    pty.stop();

    QCOMPARE(control<QComboBox>(u"BaudRateComboBox"_s)->currentText(), u"38400"_s);
    QCOMPARE(control<QComboBox>(u"MessagesComboBox"_s)->currentText(), u"Flarm only"_s);
    QCOMPARE(control<QLineEdit>(u"LogPilotEdit"_s)->text(), u"Jane Doe"_s);
    QVERIFY(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s)->isChecked());
    QCOMPARE(control<QLineEdit>(u"DeviceIdEdit"_s)->text(), u"3E1234"_s);
    QVERIFY(marked(device, u"does not know"_s));
    // What the list cannot show is named as a load names it, the port as its source.
    QTRY_COMPARE(desktop->messages().size(), 1);
    const auto& box = desktop->messages().constFirst();
    QCOMPARE(box.caption, u"Load"_s);
    QVERIFY2(box.text.contains(QString::fromStdString(pty.path())), qPrintable(box.text));
    QVERIFY2(box.text.contains(u"Logging Interval"_s), qPrintable(box.text));
    QVERIFY(simulated.SetCommands().empty());
}

void DeviceWindowTest::writeSendsOnlyTheDifferencesEachConfirmed_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("sent");
    // BAUD is expected last because it changes the rate of the link that carries the commands. The
    // other two are sent while the old rate still holds, and the device ends at 38400.
    QTest::newRow("Send") << QMessageBox::Ok
                          << QStringList{u"NMEAOUT,73"_s, u"PILOT,Jane"_s, u"BAUD,4"_s};
    QTest::newRow("Cancel in the question") << QMessageBox::Cancel << QStringList{};
}

void DeviceWindowTest::writeSendsOnlyTheDifferencesEachConfirmed() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, sent);
    SimulatedDevice simulated;
    simulated.values["NMEAOUT"] = "71";
    simulated.values["CFLAGS"] = "1"; // INFO alerts off, which the editor does not show
    PtyDevice pty(simulated);
    showPage(u"GeneralSettingsButton"_s);
    control<QComboBox>(u"BaudRateComboBox"_s)->setCurrentText(u"38400"_s);
    control<QComboBox>(u"MessagesComboBox"_s)->setCurrentText(u"Flarm only"_s);
    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Jane"_s);

    DeviceWindow* device = openDeviceWindow(pty.path());
    QVERIFY(device != nullptr);
    desktop->queueAnswer(answer);
    // Sending raises two boxes, the question and the result, and the answers are used in that
    // order. A cancelled question has no result box, so no second answer is queued.
    if (answer == QMessageBox::Ok) {
        desktop->queueAnswer(QMessageBox::Ok); // the result
    }
    device->findChild<QPushButton*>(u"WriteButton"_s)->click();
    QVERIFY(waitForEnd(device));
    pty.stop();

    QStringList sets;
    for (const std::string& set : simulated.SetCommands()) {
        sets << QString::fromStdString(set);
    }
    // Compares the order as well as the content, so an extra command for an unchanged setting
    // would fail here too.
    QCOMPARE(sets, sent);
    // The editor has no control for this value, so it must be neither sent nor reset.
    QCOMPARE(simulated.values["CFLAGS"], std::string("1"));
    const auto& question = desktop->messages().constFirst();
    QVERIFY2(question.text.contains(u"Send 3 changes"_s), qPrintable(question.text));
    for (const QString& difference :
         {u"Baud Rate: on the device 19200, in the editor 38400"_s,
          u"on the device Navigation and Flarm, in the editor Flarm only"_s,
          u": on the device \"\", in the editor \"Jane\""_s}) {
        QVERIFY2(question.informativeText.contains(difference, Qt::CaseInsensitive),
                 qPrintable(question.informativeText));
    }
    auto* tree = device->findChild<QTreeWidget*>(u"DifferencesTree"_s);
    // The differences are listed whether or not they are sent; the last column then tells what
    // became of them.
    QCOMPARE(tree->topLevelItemCount(), 3);
    if (answer == QMessageBox::Ok) {
        QCOMPARE(desktop->messages().size(), 2);
        QVERIFY2(desktop->messages().at(1).text.contains(u"3 changes sent, each confirmed"_s),
                 qPrintable(desktop->messages().at(1).text));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tree->topLevelItem(i)->text(3), u"confirmed"_s);
        }
        QCOMPARE(simulated.rate, 38400);
    } else {
        QCOMPARE(desktop->messages().size(), 1);
        QVERIFY(device->findChild<QLabel*>(u"StatusLabel"_s)->text().contains(u"Cancelled"_s));
        QCOMPARE(tree->topLevelItem(0)->text(3), u"not done"_s);
    }
}

void DeviceWindowTest::aDeviceThatStopsAnsweringEndsInABox_data() {
    QTest::addColumn<int>("answersUntil");
    QTest::addColumn<bool>("unplug");
    QTest::addColumn<QString>("text");
    QTest::newRow("silent from the start") << 0 << false << u"No device answers on"_s;
    QTest::newRow("stops after three answers") << 3 << false << u"was lost"_s;
    QTest::newRow("plug pulled") << -1 << true << u"was lost"_s;
}

void DeviceWindowTest::aDeviceThatStopsAnsweringEndsInABox() {
    QFETCH(int, answersUntil);
    QFETCH(bool, unplug);
    QFETCH(QString, text);
    SimulatedDevice simulated;
    // The row's number selects the fault: 0 makes the device silent from the start, 3 lets it stop
    // after three answers, and -1 sets neither, which leaves the failure to the unplugging.
    simulated.silent = answersUntil == 0;
    if (answersUntil > 0) {
        simulated.answersUntil = static_cast<std::size_t>(answersUntil);
    }
    PtyDevice pty(simulated);
    if (unplug) {
        pty.unplugAfter(4);
    }
    DeviceWindow* device = openDeviceWindow(pty.path());
    QVERIFY(device != nullptr);
    desktop->queueAnswer(QMessageBox::Ok);
    QElapsedTimer clock;
    clock.start();
    device->findChild<QPushButton*>(u"ReadButton"_s)->click();
    QVERIFY(waitForEnd(device, 10000));
    // The clock also covers the click itself, which the limit given to waitForEnd() does not.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    pty.stop();
    QCOMPARE(desktop->messages().size(), 1);
    QVERIFY2(desktop->messages().constFirst().text.contains(text),
             qPrintable(desktop->messages().constFirst().text));
    QCOMPARE(desktop->messages().constFirst().icon, QMessageBox::Warning);
    // The editor's pages keep what they showed.
    QCOMPARE(control<QComboBox>(u"BaudRateComboBox"_s)->currentText(), u"19200"_s);
}

void DeviceWindowTest::cancelStopsAtOnce_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel while the rate is sought") << true << false;
    QTest::newRow("Cancel while settings are read") << false << false;
    QTest::newRow("Escape while settings are read") << false << true;
}

void DeviceWindowTest::cancelStopsAtOnce() {
    QFETCH(bool, silent);
    QFETCH(bool, escape);
    SimulatedDevice simulated;
    simulated.silent = silent;
    // Taking 150 ms as the delay of each answer, thirteen answers need about 1950 ms. The cancel
    // after 450 ms thus falls early in the read, and the wait of 2500 ms at the end outlasts it.
    PtyDevice pty(simulated, std::chrono::milliseconds(150));
    DeviceWindow* device = openDeviceWindow(pty.path());
    QVERIFY(device != nullptr);
    const QPointer<DeviceWindow> open(device);
    device->findChild<QPushButton*>(u"ReadButton"_s)->click();
    auto* cancel = device->findChild<QPushButton*>(u"CancelButton"_s);
    QVERIFY(cancel->isEnabled());
    // The focus must have moved to Cancel when the command started, since the Space key below
    // presses whatever has the focus.
    QCOMPARE(QApplication::focusWidget(), cancel);
    QTest::qWait(silent ? 300 : 450);
    QElapsedTimer clock;
    clock.start();
    if (escape) {
        QTest::keyClick(device->windowHandle(), Qt::Key_Escape);
        // Escape ends the conversation and the window with it, so nothing in this branch may use
        // the device pointer afterwards.
        QTRY_VERIFY(open.isNull());
    } else {
        QTest::keyClick(device->windowHandle(), Qt::Key_Space);
        QVERIFY(waitForEnd(device, 1000));
        QVERIFY(device->findChild<QLabel*>(u"StatusLabel"_s)->text().contains(u"Cancelled"_s));
        // The focus goes back to the button that started the command, so the keyboard can repeat
        // it.
        QVERIFY(device->findChild<QPushButton*>(u"ReadButton"_s)->hasFocus());
    }
    QVERIFY(clock.elapsed() < 1000);
    // Longer than the whole read would take: the thirteen questions were not all asked.
    QTest::qWait(2500);
    pty.stop();
    QVERIFY2(simulated.commands.size() < 13,
             qPrintable(QString::number(simulated.commands.size())));
    QVERIFY(desktop->messages().isEmpty());
    // Values already read before the cancel must not reach the editor's pages: they change after a
    // complete read or not at all.
    QCOMPARE(control<QComboBox>(u"BaudRateComboBox"_s)->currentText(), u"19200"_s);
}

} // namespace varnix::test

// Supplies main() with a QApplication and runs the private slots. The include after it brings in
// the class's meta-object code, needed here because a class with Q_OBJECT is defined in a source
// file.
QTEST_MAIN(varnix::test::DeviceWindowTest)
#include "device_window_test.moc"
