// What the device will not take, as the window tells it: the mark in a field while typing, the
// box after a save that wrote the file as it always does, and the Load box for a planner's task.

#include "commands.h"
#include "window_test.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

using namespace varnix;
using namespace Qt::StringLiterals;

namespace {

// The field's warning mark: its one action, which the field holds only while it is shown.
QAction* markOf(QLineEdit* field) {
    const QList<QAction*> actions = field->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    if (actions.size() != 1)
        return nullptr;
    QAction* mark = actions.constFirst();
    return mark->isVisible() == field->actions().contains(mark) ? mark : nullptr;
}

// The buttons inside the field that assistive tools find, by name, and their descriptions.
QStringList accessibleButtonsIn(QLineEdit* field) {
    QStringList buttons;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        buttons.append(child->text(QAccessible::Name) + u": "_s +
                       child->text(QAccessible::Description));
    }
    return buttons;
}

// What assistive tools read as the field's description.
QString describedAs(QLineEdit* field) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    return accessible != nullptr ? accessible->text(QAccessible::Description) : u"(none)"_s;
}

} // namespace

class DeviceRulesWindowTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void typingPastTheLimitMarksTheFieldAndNothingElse();
    void markSuggestsTheAsciiSpellingAndChangesNothing();
    void deviceIdFieldCarriesNoMark();
    void saveWritesTheSameBytesAndThenNamesEachProblem();
    void competitionModeLeftOnIsNamedOnce();
    void loadBoxDescribesTheTaskAndNamesWhatTheDeviceWillNotTake();
    void loadBoxListsAtMostTwelveProblems();

private:
    QLineEdit* typeInto(const QString& name, const QString& text);
};

QLineEdit* DeviceRulesWindowTest::typeInto(const QString& name, const QString& text) {
    auto* field = control<QLineEdit>(name);
    if (!field->isVisible())
        showPage(control<QWidget>(u"LoggerSettingsPanel"_s)->isAncestorOf(field)
                     ? u"LoggerSettingsButton"_s
                     : u"GeneralSettingsButton"_s);
    click(field);
    field->selectAll();
    // A letter beyond ASCII arrives as a keyboard layout delivers it: as text with no key code.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
    }
    return field;
}

void DeviceRulesWindowTest::typingPastTheLimitMarksTheFieldAndNothingElse() {
    showPage(u"LoggerSettingsButton"_s);
    auto* field = control<QLineEdit>(u"LogPilotEdit"_s);
    const int maxLength = field->maxLength();
    const QRect geometry = field->geometry();
    const QStringList before = controlState();
    QVERIFY(markOf(field) != nullptr);

    typeInto(u"LogPilotEdit"_s, QString(47, u'p'));
    QVERIFY(!markOf(field)->isVisible());
    QCOMPARE(describedAs(field), QString());
    QCOMPARE(accessibleButtonsIn(field), QStringList());

    QTest::keyClick(field, Qt::Key_Q);
    QCOMPARE(field->text(), QString(47, u'p') + u'q');
    const QString rule = u"The device reads at most 47 characters; this name has 48."_s;
    QVERIFY(markOf(field)->isVisible());
    QCOMPARE(markOf(field)->toolTip(), rule);
    QCOMPARE(field->accessibleDescription(), rule);
    QCOMPARE(describedAs(field), rule);
    // The mark itself is a button that a screen reader names and describes.
    QCOMPARE(accessibleButtonsIn(field), QStringList{u"Warning: "_s + rule});
    // Typing stays free, and nothing moved or changed but the field's text.
    QCOMPARE(field->maxLength(), maxLength);
    QCOMPARE(field->geometry(), geometry);
    QCOMPARE(controlState().size(), before.size());

    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!markOf(field)->isVisible());
    QCOMPARE(describedAs(field), QString());
    QCOMPARE(accessibleButtonsIn(field), QStringList());
    QVERIFY(desktop->messages().isEmpty());
}

void DeviceRulesWindowTest::markSuggestsTheAsciiSpellingAndChangesNothing() {
    auto* field = typeInto(u"LogPilotEdit"_s, u"Jürgen Weiß"_s);
    QCOMPARE(field->text(), u"Jürgen Weiß"_s);
    QCOMPARE(markOf(field)->toolTip(),
             u"The device reads only plain ASCII characters, not \"ü\" and\n\"ß\". Write "
             "\"Juergen Weiss\" instead."_s);
    // A name the device cuts: no spelling that would be cut as well, every letter named once,
    // the tooltip in lines a reader can follow.
    const QString longName = u"Ätienne-Émile Ünterberger-Ölschläger von Großkreutz-Hohenöd"_s;
    typeInto(u"LogPilotEdit"_s, longName);
    const QString tip = markOf(field)->toolTip();
    QCOMPARE(QString(tip).replace(u'\n', u' '),
             u"The device reads only plain ASCII characters, not \"Ä\", \"É\", \"Ü\", \"Ö\", "
             "\"ä\", \"ß\" and \"ö\". The device reads at most 47 characters; this name has "
             "59."_s);
    for (const QString& line : tip.split(u'\n'))
        QVERIFY2(line.size() <= 60, qPrintable(line));
    QCOMPARE(field->accessibleDescription(), QString(tip).replace(u'\n', u' '));
    auto* id = typeInto(u"LogCompetitionIdEdit"_s, u"A*"_s);
    QVERIFY(markOf(id)->isVisible());
    QVERIFY2(markOf(id)->toolTip().startsWith(u"\"*\" ends a line's data"_s),
             qPrintable(markOf(id)->toolTip()));
}

// The six-character device ID field has no room for a mark beside its text; it is named by its
// exit check and after a save instead.
void DeviceRulesWindowTest::deviceIdFieldCarriesNoMark() {
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    auto* field = typeInto(u"DeviceIdEdit"_s, u"000000"_s);
    QVERIFY(field->findChildren<QAction*>().isEmpty());
    QCOMPARE(field->accessibleDescription(), QString());
}

void DeviceRulesWindowTest::saveWritesTheSameBytesAndThenNamesEachProblem() {
    const QString pilot(60, u'p');
    typeInto(u"LogPilotEdit"_s, pilot);
    typeInto(u"LogCompetitionIdEdit"_s, u"X,1"_s);
    Settings expected;
    expected.logPilot = pilot.toStdString();
    expected.logCompetitionId = "X,1";
    const Result<std::string, Errors> bytes = FormatConfiguration(expected);
    QVERIFY(bytes.ok());

    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"flarmcfg.txt"_s));
    QCOMPARE(test::readFile(path(u"flarmcfg.txt"_s)), QByteArray::fromStdString(bytes.value()));
    QCOMPARE(desktop->messages().size(), 1);
    const DesktopTestMode::Message box = desktop->messages().constFirst();
    QCOMPARE(box.caption, u"Save"_s);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text,
             u"\"%1\" is saved, but the device will not take all of it:\n"
             "Pilot Name \"%2\": The device reads at most 47 characters; this name has 60.\n"
             "Competition Id \"X,1\": A comma separates the fields of a line: the device reads "
             "the value only up to it."_s.arg(path(u"flarmcfg.txt"_s), pilot));

    // A value the device takes: no box.
    typeInto(u"LogPilotEdit"_s, u"Ann"_s);
    typeInto(u"LogCompetitionIdEdit"_s, u"X1"_s);
    save(path(u"flarmcfg.txt"_s));
    QCOMPARE(desktop->messages().size(), 1);
}

// The file switched competition mode on; a save with it off writes the line that switches it off,
// and says so, once per save.
void DeviceRulesWindowTest::competitionModeLeftOnIsNamedOnce() {
    QVERIFY(test::writeFile(path(u"competition.txt"_s), "$PFLAC,S,CFLAGS,0x02\r\n"));
    showPage(u"GeneralSettingsButton"_s);
    load(path(u"competition.txt"_s));
    save(path(u"still_on.txt"_s));
    QVERIFY(desktop->messages().isEmpty());

    clickCaption(control<QCheckBox>(u"CompModeCheckBox"_s));
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"off.txt"_s));
    QVERIFY(test::readFile(path(u"off.txt"_s)).contains("$PFLAC,S,CFLAGS,0x00\r\n"));
    QCOMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().constFirst().text,
             u"The file loaded last switched competition mode on. \"%1\" holds the line that "
             "switches it off again, which the device takes at its next start."_s.arg(
                 path(u"off.txt"_s)));
}

void DeviceRulesWindowTest::loadBoxDescribesTheTaskAndNamesWhatTheDeviceWillNotTake() {
    QVERIFY(test::writeFile(path(u"planner.txt"_s), "$PFLAC,S,PILOT,Ann\r\n"
                                                    "$PFLAC,S,NEWTASK,300 km FAI\r\n"
                                                    "$PFLAC,S,ADDWP,4700000N,00800000E,Home\r\n"
                                                    "$PFLAC,S,ADDWP,5060000N,00800000E,TP1\r\n"
                                                    "$PFLAC,S,ADDWP,4700000N,00800000E,Home\r\n"
                                                    "$PFLAC,S,CLEARLOGS\r\n"));
    showPage(u"GeneralSettingsButton"_s);
    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"planner.txt"_s));
    QTRY_COMPARE(desktop->messages().size(), 1);
    const DesktopTestMode::Message box = desktop->messages().constFirst();
    QCOMPARE(box.checkBoxText, u"Keep these lines when saving"_s);
    QVERIFY2(box.text.startsWith(
                 u"This file holds the task declaration \"300 km FAI\" with 3 waypoints (55 of "
                 "192 bytes). A save leaves it out unless you tick the box below.\n\n"
                 "Of these lines, the device will not take the following:\n"
                 "ADDWP 5060000N: 60 is not a minute.\n\n"
                 "Among these lines are commands that the device carries out once:\n"
                 "CLEARLOGS: the device deletes all of its flight logs at its next start\n\n"
                 "A task declaration takes effect only on a device with an IGC-approved flight "
                 "recorder, and only after the device is switched off and on again.\n\n"_s),
             qPrintable(box.text));

    // Unticked, the save leaves the task out and names nothing of it.
    save(path(u"saved.txt"_s));
    QVERIFY(!test::readFile(path(u"saved.txt"_s)).contains("NEWTASK"));
    QCOMPARE(desktop->messages().size(), 1);
}

// A planner's file of a megabyte could hold thousands; the box stays readable: the same problem
// of many lines is one line, and at most twelve lines follow. Here 25 waypoints stand before the
// task, 20 break the same rule, 13 more each one of their own, and the declaration is too large.
void DeviceRulesWindowTest::loadBoxListsAtMostTwelveProblems() {
    QByteArray file;
    for (int i = 0; i < 25; ++i)
        file += "$PFLAC,S,ADDWP,4700000N,00800000E,W\r\n";
    file += "$PFLAC,S,NEWTASK,Long\r\n";
    for (int i = 0; i < 20; ++i)
        file += "$PFLAC,S,ADDWP,4760000N,00800000E,W\r\n";
    for (int minutes = 61; minutes < 74; ++minutes)
        file += "$PFLAC,S,ADDWP,47" + QByteArray::number(minutes) + "000N,00800000E,W\r\n";
    QVERIFY(test::writeFile(path(u"long.txt"_s), file));
    showPage(u"GeneralSettingsButton"_s);
    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"long.txt"_s));
    QTRY_COMPARE(desktop->messages().size(), 1);
    // The box breaks long words with zero-width spaces.
    const QString text = QString(desktop->messages().constFirst().text).remove(QChar(0x200B));
    QStringList expected{
        u"Of these lines, the device will not take the following:"_s,
        u"25 waypoint lines stand before any NEWTASK line, so they belong to no task."_s,
        u"ADDWP in 20 lines: 60 is not a minute."_s};
    for (int minutes = 61; minutes < 71; ++minutes)
        expected.append(u"ADDWP 47"_s + QString::number(minutes) + u"000N: "_s +
                        QString::number(minutes) + u" is not a minute."_s);
    expected.append(u"and 4 more"_s);
    QVERIFY2(text.contains(u"\n\n"_s + expected.join(u'\n') + u"\n\n"_s), qPrintable(text));
    QVERIFY2(text.contains(u"with 33 waypoints (341 of 192 bytes)"_s), qPrintable(text));
}

QTEST_MAIN(DeviceRulesWindowTest)
#include "device_rules_window_test.moc"
