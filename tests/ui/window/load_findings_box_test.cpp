// The box that a load shows for what the window cannot show as it is: after the settings, after
// the device ID field's check, one line per finding; and no box where there is nothing to say.

#include "commands.h"
#include "setting_table.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace varnix;
using test::writeFile;
using namespace Qt::StringLiterals;

namespace {

// A flight planner's file: settings, some the window cannot show, then a task declaration.
const QByteArray TaskFile = "// settings and a task\r\n"
                            "$PFLAC,S,BAUD,7\r\n"
                            "$PFLAC,S,RANGE,65535\r\n"
                            "$PFLAC,S,CFLAGS,0x03\r\n"
                            "$PFLAC,S,ID,4B1A2\r\n"
                            "$PFLAC,S,LOGINT,3\r\n"
                            "$PFLAC,S,PILOT,Muster, Hans\r\n"
                            "$PFLAC,S,GLIDERID,HB-3407\r\n"
                            "$PFLAC,S,NEWTASK,Triangle\r\n"
                            "$PFLAC,S,ADDWP,4702217N,00818350E,Start\r\n"
                            "$PFLAC,S,ADDWP,4659700N,00754000E,TP1\r\n"
                            "$PFLAC,S,ADDWP,4714000N,00721000E,TP2\r\n"
                            "$PFLAC,S,ADDWP,4702217N,00818350E,Finish\r\n"
                            "$PFLAC,S,ADDWP,4702217N,00818350E,Landing\r\n"
                            "$PFLAC,S,PRIV,1\r\n"
                            "$PFLAC,S,NOTRACK,1\r\n";

// A value that the window shows otherwise than the file holds it, for any setting.
QByteArray badValue(const SettingRow& row) {
    switch (row.kind) {
    case SettingKind::List:
        return "zz"; // no entry of any list
    case SettingKind::Flag:
        return "x"; // not a number
    case SettingKind::DeviceId:
        return "9"; // not an aircraft address
    case SettingKind::Text:
        return "a,b"; // cut at the comma
    }
    return {};
}

// A pilot's card file: settings, then a planner's comment and task, with a waypoint name in the
// file's own encoding. The lines a save keeps of it when the pilot asks.
const QByteArrayList TaskLines = {"// task of the day",
                                  "$PFLAC,S,NEWTASK,Dreieck",
                                  "$PFLAC,S,ADDWP,4702217N,00818350E,Start",
                                  "$PFLAC,S,ADDWP,4659700N,00754000E,Z\xFCrich",
                                  "$PFLAC,S,ADDWP,4714000N,00721000E,TP2",
                                  "$PFLAC,S,ADDWP,4702217N,00818350E,Finish"};

QByteArrayList inUtf8(QByteArrayList lines) {
    for (QByteArray& line : lines)
        line.replace("\xFC", "\xC3\xBC");
    return lines;
}

QByteArray taskFile(const QByteArrayList& taskLines, const QByteArray& lineEnd = "\r\n",
                    bool lastLineEnded = true) {
    const QByteArrayList lines =
        QByteArrayList{"$PFLAC,S,BAUD,5", "$PFLAC,S,PILOT,Muster"} + taskLines;
    return lines.join(lineEnd) + (lastLineEnded ? lineEnd : QByteArray());
}

// The bytes a save of file's settings writes, and after them the lines given.
QByteArray savedBytes(const QByteArray& file, const QByteArrayList& kept = {}) {
    const Result<std::string, Errors> formatted =
        FormatConfiguration(ReadConfiguration(file.toStdString()).settings);
    QByteArray bytes = formatted ? QByteArray::fromStdString(formatted.value()) : "(refused)";
    for (const QByteArray& line : kept)
        bytes += line + "\r\n";
    return bytes;
}

struct Box {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
};

} // namespace

class LoadFindingsBoxTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void boxListsTheFindingsOverTheLoadedSettings();
    void boxComesAfterTheDeviceIdCheck();
    void boxShowsValuesAsTheyAreAndWrapsLongOnes();
    void boxesNameEachSettingAsItsControlIsNamed_data();
    void boxesNameEachSettingAsItsControlIsNamed();
    void boxOnlyWhereThereIsSomethingToSay_data();
    void boxOnlyWhereThereIsSomethingToSay();
    void keptLinesFollowTheSettingsOnlyWhenTicked_data();
    void keptLinesFollowTheSettingsOnlyWhenTicked();
    void keptLinesStayUntilTheNextLoadThatSucceeds();
    void savingTwiceAndLoadingAgainIsStable();
};

// Answered on screen, so that the box is seen as the user sees it, over the window as it is then.
void LoadFindingsBoxTest::boxListsTheFindingsOverTheLoadedSettings() {
    QVERIFY(writeFile(path(u"planner.txt"_s), TaskFile));
    showPage(u"GeneralSettingsButton"_s);

    std::optional<Box> seen;
    QStringList underneath;
    test::OnScreenAnswer ok([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr);
        seen = Box{box->windowTitle(), box->text(), box->icon(), box->buttons()};
        underneath = controlState();
        box->button(QMessageBox::Ok)->click();
    });
    load(path(u"planner.txt"_s));
    QTRY_VERIFY(ok.answered());
    QVERIFY(seen.has_value());

    QCOMPARE(seen->caption, u"Load"_s);
    QCOMPARE(seen->icon, QMessageBox::Information);
    QCOMPARE(seen->buttons.size(), 1);
    QCOMPARE(
        seen->text,
        u"This file holds the task declaration \"Triangle\" with 5 waypoints (84 of 192 "
        "bytes). A save leaves it out unless you tick the box below.\n\n"
        "A task declaration takes effect only on a device with an IGC-approved flight "
        "recorder, and only after the device is switched off and on again.\n\n"_s +
            QStringList({
                            u"\"%1\" holds what the window cannot show as it is; a save will "
                            "not write it back:"_s.arg(path(u"planner.txt"_s)),
                            u"One comment line: a save does not write it"_s,
                            u"Baud Rate: \"7\" is none of its choices (0 = 4800, 1 = 9600, 2 "
                            "= 19200, 3 = 28800, 4 = 38400, 5 = 57600); shown as 19200"_s,
                            u"Traffic Information Range: \"65535\" is none of its choices "
                            "(2000m, 2500m, 3000m, 3500m, 4000m, 5000m); shown as 2000m"_s,
                            u"CFLAGS \"0x03\": only \"Competition Mode\" is kept"_s,
                            u"ID \"4B1A2\": not a valid aircraft address; shown as Automatic"_s,
                            u"Logging Interval: \"3\" is none of its choices (1 sec, 2 sec, "
                            "4 sec, 8 sec); shown as 4 sec"_s,
                            u"PILOT \"Muster, Hans\": read as \"Muster\""_s,
                            u"8 lines of keys that are no setting of this editor: NEWTASK, 5 "
                            "lines of ADDWP, PRIV, NOTRACK; a save does not write them"_s,
                        })
                .join(u'\n'));
    // The loaded settings were shown before the box, and the box changed none of them.
    QVERIFY(underneath.contains(u"LogPilotEdit=Muster/1"_s));
    QVERIFY(underneath.contains(u"CompModeCheckBox=1/1"_s));
    QCOMPARE(controlState(), underneath);
    QCOMPARE(desktop->messages().size(), 1);
}

// The field holds an invalid ID and the focus when a load selects automatic identity: its check
// comes first, the load's box after it.
void LoadFindingsBoxTest::boxComesAfterTheDeviceIdCheck() {
    QVERIFY(writeFile(path(u"auto.txt"_s), "$PFLAC,S,ID,FFFFFF\r\n$PFLAC,S,PRIV,1\r\n"));
    showPage(u"GeneralSettingsButton"_s);
    clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
    auto* field = control<QLineEdit>(u"DeviceIdEdit"_s);
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, u"4B1A2"_s);
    QCOMPARE(QApplication::focusWidget(), field);

    desktop->queueAnswer(QMessageBox::Ok);
    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"auto.txt"_s));
    QCoreApplication::processEvents();

    QStringList captions;
    for (const DesktopTestMode::Message& box : desktop->messages())
        captions.append(box.caption);
    QCOMPARE(captions, (QStringList{u"Error"_s, u"Load"_s}));
    QVERIFY2(desktop->messages().constLast().text.endsWith(
                 u"\nPRIV: not a setting of this editor; a save does not write it"_s),
             qPrintable(desktop->messages().constLast().text));
    QCOMPARE(field->text(), u"FFFFFF"_s);
}

// A value is never taken for markup, and a long one wraps inside the box instead of widening it
// past the screen. Answered on screen, where the box lays its text out.
void LoadFindingsBoxTest::boxShowsValuesAsTheyAreAndWrapsLongOnes() {
    QVERIFY(writeFile(path(u"long.txt"_s), "$PFLAC,S,BAUD,<b>x</b>\r\n$PFLAC,S,PILOT," +
                                               QByteArray(400, 'n') + "\r\n$pflac,s,freq,1\r\n"));
    showPage(u"LoggerSettingsButton"_s);

    struct Seen {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        int labelWidth = 0;
        int labelNeeds = 0;
        QRect box;
        QRect screen;
    };
    std::optional<Seen> seen;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen || !box->isVisible())
            return;
        const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
        if (label == nullptr)
            return;
        seen = Seen{box->text(),          box->textFormat(),
                    label->width(),       label->minimumSizeHint().width(),
                    box->frameGeometry(), box->screen()->availableGeometry()};
        box->button(QMessageBox::Ok)->click();
    });
    answerer.start(10);
    load(path(u"long.txt"_s));
    QTRY_VERIFY(seen.has_value());
    answerer.stop();

    QCOMPARE(seen->format, Qt::PlainText);
    const QStringList lines = seen->text.remove(QChar(0x200B)).split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1], u"Baud Rate: \"<b>x</b>\" is none of its choices (0 = 4800, 1 = 9600, "
                       "2 = 19200, 3 = 28800, 4 = 38400, 5 = 57600); shown as 19200"_s);
    QCOMPARE(lines[2], u"PILOT \"%1\": cut at the line limit of 255 characters to 240 characters; "
                       "a save keeps at most 238 and refuses longer"_s.arg(QString(240, u'n')));
    QCOMPARE(lines[3],
             u"FREQ \"1\" in lower case is not read: only upper-case keywords are read"_s);
    // Wrapped inside the box: the label holds its widest unbreakable piece, and the box fits the
    // screen.
    QVERIFY2(seen->labelNeeds <= seen->labelWidth,
             qPrintable(u"%1 > %2"_s.arg(seen->labelNeeds).arg(seen->labelWidth)));
    QVERIFY2(seen->box.width() <= seen->screen.width(),
             qPrintable(u"%1 > %2"_s.arg(seen->box.width()).arg(seen->screen.width())));
}

void LoadFindingsBoxTest::boxesNameEachSettingAsItsControlIsNamed_data() {
    QTest::addColumn<int>("setting"); // its row in the setting table
    for (std::size_t i = 0; i < SettingTable.size(); ++i)
        QTest::newRow(SettingTable[i].Keyword().data()) << static_cast<int>(i);
}

// A load's findings name lists and flags, a save's refusals name texts; either way the setting
// is named as its control is named for assistive technology.
void LoadFindingsBoxTest::boxesNameEachSettingAsItsControlIsNamed() {
    QFETCH(int, setting);
    const SettingRow& row = SettingTable[static_cast<std::size_t>(setting)];
    QWidget* held = window->settingControl(row);
    QVERIFY(held != nullptr);
    // The accessible name the form gives it, or else the caption it shows.
    const auto* button = qobject_cast<const QAbstractButton*>(held);
    const QString name = !held->accessibleName().isEmpty() ? held->accessibleName()
                         : button != nullptr               ? button->text()
                                                           : QString();
    QVERIFY(!name.isEmpty());
    const QString keyword = QString::fromUtf8(row.Keyword());

    showPage(u"GeneralSettingsButton"_s);
    desktop->queueAnswer(QMessageBox::Ok);
    QString named;
    switch (row.kind) {
    case SettingKind::List:
    case SettingKind::Flag: {
        QVERIFY(writeFile(path(u"one.txt"_s), QByteArray::fromStdString(std::string(row.key)) +
                                                  ',' + badValue(row) + "\r\n"));
        load(path(u"one.txt"_s));
        QCoreApplication::processEvents();
        named = row.kind == SettingKind::List
                    ? u"%1: \"zz\" is none of its choices"_s.arg(name)
                    : u"%1 \"x\": not a number; \"%2\" is off"_s.arg(keyword, name);
        break;
    }
    case SettingKind::DeviceId:
        clickCaption(control<QRadioButton>(u"DeviceIdRadioButtonAddress"_s));
        [[fallthrough]];
    case SettingKind::Text:
        // No configuration file (Windows-1252) can hold this character.
        static_cast<QLineEdit*>(held)->setText(u"\u0141"_s);
        save(path(u"flarmcfg.txt"_s));
        named = u"Cannot save: the %1 holds the character"_s.arg(name);
        break;
    }
    QCOMPARE(desktop->messages().size(), 1);
    QVERIFY2(desktop->messages().constFirst().text.contains(named),
             qPrintable(named + u" in: "_s + desktop->messages().constFirst().text));
}

void LoadFindingsBoxTest::boxOnlyWhereThereIsSomethingToSay_data() {
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("lastLine"); // of the only box; empty: no box
    QTest::addColumn<int>("lines");

    QTest::newRow("file without settings")
        << QByteArray("hello\r\n") << QMessageBox::Information
        << u"The file holds none of the settings of this editor; every setting shows its "
           "default.\nOne line of other text: a save does not write it"_s
        << 3;
    // A key of no setting and, for every setting, a value that the window shows otherwise: more
    // findings than the box lists.
    QByteArray many = "$PFLAC,S,NOTE,1\r\n";
    for (const SettingRow& row : SettingTable)
        many += QByteArray::fromStdString(std::string(row.key)) + ',' + badValue(row) + "\r\n";
    const qsizetype findings = static_cast<qsizetype>(SettingTable.size()) + 1;
    QTest::newRow("a finding for every setting")
        << many << QMessageBox::Information << u"and %1 more"_s.arg(findings - 12) << 14;
    QTest::newRow("failed load") << QByteArray() << QMessageBox::Warning
                                 << u"No such file or directory."_s << 1;
    QTest::newRow("blank line and automatic identity in lower case")
        << QByteArray(" \t\r\n$PFLAC,S,BAUD,2\r\n$PFLAC,S,ID,ffffff\r\n") << QMessageBox::NoIcon
        << QString() << 0;
}

void LoadFindingsBoxTest::boxOnlyWhereThereIsSomethingToSay() {
    QFETCH(QByteArray, content);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, lastLine);
    QFETCH(int, lines);
    const QString fileName = path(u"flarmcfg.txt"_s);
    if (!content.isEmpty())
        QVERIFY(writeFile(fileName, content));
    showPage(u"LoggerSettingsButton"_s);

    if (!lastLine.isEmpty())
        desktop->queueAnswer(QMessageBox::Ok);
    load(fileName);
    QCoreApplication::processEvents();

    if (lastLine.isEmpty()) {
        QVERIFY(desktop->messages().isEmpty());
        return;
    }
    QCOMPARE(desktop->messages().size(), 1);
    const DesktopTestMode::Message box = desktop->messages().constFirst();
    QCOMPARE(box.caption, u"Load"_s);
    QCOMPARE(box.icon, icon);
    QVERIFY2(box.text.endsWith(lastLine), qPrintable(box.text));
    QCOMPARE(box.text.split(u'\n').size(), lines);
}

void LoadFindingsBoxTest::keptLinesFollowTheSettingsOnlyWhenTicked_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("kept");
    const QByteArrayList noTask;
    const struct {
        const char* name;
        QByteArray file;
        QByteArrayList kept;
    } cases[] = {
        {"Windows-1252", taskFile(TaskLines), TaskLines},
        {"UTF-8", taskFile(inUtf8(TaskLines)), inUtf8(TaskLines)},
        {"LF only", taskFile(TaskLines, "\n"), TaskLines},
        {"last line not ended", taskFile(TaskLines, "\r\n", false), TaskLines},
        {"setting in lower case", taskFile(QByteArrayList{"$pflac,s,baud,3"} + TaskLines),
         TaskLines},
        {"duplicate BAUD", taskFile(TaskLines + QByteArrayList{"$PFLAC,S,BAUD,1"}), TaskLines},
    };
    for (const auto& f : cases) {
        QTest::addRow("%s, unticked", f.name) << f.file << noTask;
        QTest::addRow("%s, ticked", f.name) << f.file << f.kept;
    }
}

// Loaded from the command line, the box answered on screen as the pilot does: ticked, a save
// writes the settings and then the file's other lines; unticked, only the settings.
void LoadFindingsBoxTest::keptLinesFollowTheSettingsOnlyWhenTicked() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, kept);
    const bool tick = !kept.isEmpty();
    QVERIFY(writeFile(path(u"flarmcfg.txt"_s), file));

    QString checkBoxText;
    bool tickedAtOpen = true;
    bool tickedAtOk = !tick;
    test::OnScreenAnswer answer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box != nullptr && box->checkBox() != nullptr);
        QCheckBox* checkBox = box->checkBox();
        checkBoxText = checkBox->text();
        tickedAtOpen = checkBox->isChecked();
        if (tick) {
            QStyleOptionButton option;
            option.initFrom(checkBox);
            const QRect indicator =
                checkBox->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, checkBox);
            QTest::mouseClick(checkBox, Qt::LeftButton, {}, indicator.center());
        }
        tickedAtOk = checkBox->isChecked();
        box->button(QMessageBox::Ok)->click();
    });
    window->loadFile(path(u"flarmcfg.txt"_s));
    QTRY_VERIFY(answer.answered());
    QCOMPARE(checkBoxText, u"Keep these lines when saving"_s);
    QVERIFY(!tickedAtOpen);
    QCOMPARE(tickedAtOk, tick);

    // The waypoint "Zürich" is kept as the planner wrote it, and named after the save.
    const qsizetype boxes = desktop->messages().size();
    if (tick)
        desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"saved.txt"_s));
    QCOMPARE(test::readFile(path(u"saved.txt"_s)), savedBytes(file, kept));
    QCOMPARE(desktop->messages().size(), boxes + (tick ? 1 : 0));
    if (tick)
        QVERIFY2(desktop->messages().constLast().text.contains(
                     u"Zürich\": The device reads only plain ASCII characters, not \"ü\""_s),
                 qPrintable(desktop->messages().constLast().text));
}

// A load that fails or is cancelled keeps the lines; one that succeeds decides anew.
void LoadFindingsBoxTest::keptLinesStayUntilTheNextLoadThatSucceeds() {
    const QByteArray task = taskFile(TaskLines);
    QVERIFY(writeFile(path(u"task.txt"_s), task));
    QVERIFY(writeFile(path(u"plain.txt"_s), "$PFLAC,S,BAUD,1\r\n"));
    const auto saved = [this](const QString& name) {
        save(path(name));
        return test::readFile(path(name));
    };

    desktop->queueAnswer(QMessageBox::Ok, true);
    window->loadFile(path(u"task.txt"_s));
    QCoreApplication::processEvents();
    QCOMPARE(desktop->messages().constLast().checkBoxText, u"Keep these lines when saving"_s);
    desktop->queueAnswer(QMessageBox::Ok); // the error
    load(path(u"missing.txt"_s));
    desktop->queueFileName({});
    click(u"LoadButton"_s);
    desktop->queueAnswer(QMessageBox::Ok); // the kept "Zürich", named after the save
    QCOMPARE(saved(u"after_failed_and_cancelled.txt"_s), savedBytes(task, TaskLines));

    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"task.txt"_s));
    QCoreApplication::processEvents();
    QCOMPARE(saved(u"unticked.txt"_s), savedBytes(task));

    desktop->queueAnswer(QMessageBox::Ok, true);
    load(path(u"task.txt"_s));
    QCoreApplication::processEvents();
    load(path(u"plain.txt"_s)); // nothing to keep, so no box
    QCOMPARE(saved(u"plain_saved.txt"_s), savedBytes("$PFLAC,S,BAUD,1\r\n"));
    QCOMPARE(desktop->messages().size(), 5);
}

void LoadFindingsBoxTest::savingTwiceAndLoadingAgainIsStable() {
    QVERIFY(writeFile(path(u"task.txt"_s), taskFile(TaskLines, "\n", false)));
    showPage(u"GeneralSettingsButton"_s);
    desktop->queueAnswer(QMessageBox::Ok, true);
    load(path(u"task.txt"_s));
    QCoreApplication::processEvents();
    // Each save names the kept "Zürich" once.
    desktop->queueAnswer(QMessageBox::Ok);
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"first.txt"_s));
    save(path(u"second.txt"_s));
    const QByteArray first = test::readFile(path(u"first.txt"_s));
    QCOMPARE(test::readFile(path(u"second.txt"_s)), first);

    desktop->queueAnswer(QMessageBox::Ok, true);
    load(path(u"first.txt"_s));
    QCoreApplication::processEvents();
    desktop->queueAnswer(QMessageBox::Ok);
    save(path(u"third.txt"_s));
    QCOMPARE(test::readFile(path(u"third.txt"_s)), first);
    QCOMPARE(first, savedBytes(taskFile(TaskLines), TaskLines));
}

QTEST_MAIN(LoadFindingsBoxTest)
#include "load_findings_box_test.moc"
