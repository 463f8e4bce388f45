/*
 * Runs the dialog that talks to a device on a serial port: it asks the device for its information,
 * reads its settings into the editor, or writes the editor's settings to it. A command button
 * calls start(), which makes a DeviceLink for one session and keeps it in link_ while that session
 * runs; task_ and linkPort_ remember what was asked, and of which port. When the link emits
 * finished(), linkFinished() lets go of it and passes a copy of its report to the show methods. A
 * write stops halfway at askToSend(), where the user sees the differences and decides whether the
 * link goes on. The controls are disabled for the length of a session, Cancel apart, so no second
 * one starts beside it.
 */
#include "device/DeviceWindow.h"

#include "desktop/Desktop.h"
#include "device/DeviceLink.h"
#include "device/DeviceText.h"
#include "info.h"
#include "integer_notation.h"
#include "plan.h"
#include "words/ComboBoxChoiceList.h"
#include "words/ErrorText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

// Returns a pointer into SettingTable itself, or null for a keyword that the table does not hold.
// A device may report such keywords, so callers must check and fall back to the raw text.
const SettingRow* rowOf(const std::string& keyword) {
    const auto row = std::find_if(SettingTable.begin(), SettingTable.end(),
                                  [&](const SettingRow& r) { return r.Keyword() == keyword; });
    return row == SettingTable.end() ? nullptr : &*row;
}

// The buddy lets the caption's mnemonic move the focus to the control. The label has no parent
// here: the layout it is added to gives it one. From "R&ate (baud):" the accessible name becomes
// "Rate (baud)".
QLabel* captionFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    // The screen reader names the control as the caption does, without its mnemonic.
    control->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

// The constructor appends the item to the list, which owns it; the pointer returned is only for
// further changes. A marked line gets both a warning icon and bold type.
QListWidgetItem* addLine(QListWidget* list, const QString& text, bool marked) {
    auto* item = new QListWidgetItem(text, list);
    if (marked) {
        item->setIcon(list->style()->standardIcon(QStyle::SP_MessageBoxWarning));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    return item;
}

// The first item with this keyword and a value decides. A keyword that the report lacks, or has
// without a value, gives false, so nothing is marked for a date that is not known.
bool expiredOrSoon(const device::Report& report, std::string_view keyword) {
    for (const device::InfoItem& item : report.info) {
        if (item.keyword == keyword && item.value) {
            const device::Expiry expiry = device::ExpiryOf(*item.value, DeviceText::today());
            return expiry == device::Expiry::Expired || expiry == device::Expiry::Soon;
        }
    }
    return false;
}

} // namespace

// Places the new button by hand, from the geometry that save has at this moment, and makes it a
// child of the same parent, which owns it. Call it once save has its final place and size; the
// button does not follow later moves.
QToolButton* addDeviceButton(QToolButton* save) {
    auto* button = new QToolButton(save->parentWidget());
    button->setObjectName(u"DeviceButton"_s);
    // As Load and Save: flat, never the focus; the keys reach it through its action.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFont(save->font());
    button->setText(DeviceWindow::tr("Device\u2026"));
    button->setAccessibleName(DeviceWindow::tr("Device"));
    const QRect beside = save->geometry();
    // QRect::right() is the last column inside the rectangle, so 1 more is the first one beside
    // it: a button at x 40 of width 30 has right() 69, and this one starts at 70. The width is at
    // least twice the height, or more where the text needs it; the font and the text are therefore
    // set before sizeHint() is asked.
    button->setGeometry(beside.right() + 1, beside.y(),
                        std::max(button->sizeHint().width(), beside.height() * 2), beside.height());
    return button;
}

// The widgets are created without a parent and get the window as theirs when the layouts that hold
// them are joined to its main layout. From then on the window deletes them.
DeviceWindow::DeviceWindow(QWidget* parent, Editor editor)
    : QDialog(parent), editor_(std::move(editor)), port_(new QComboBox), rate_(new QComboBox),
      info_(new QPushButton(tr("Show &Information"))),
      read_(new QPushButton(tr("&Read into the Editor"))),
      write_(new QPushButton(tr("&Write to the Device"))), cancel_(new QPushButton(tr("Cancel"))),
      status_(new QLabel), report_(new QListWidget), differences_(new QTreeWidget),
      close_(new QPushButton(tr("Close"))) {
    setObjectName(u"DeviceWindow"_s);
    setWindowTitle(tr("Device"));
    port_->setObjectName(u"PortComboBox"_s);
    // A path may be typed that the system does not list. NoInsert keeps Return from adding the
    // typed text as an item, which would have no path as its data; portPath() deals with typed
    // text itself.
    port_->setEditable(true);
    port_->setInsertPolicy(QComboBox::NoInsert);
    rate_->setObjectName(u"RateComboBox"_s);
    info_->setObjectName(u"InfoButton"_s);
    read_->setObjectName(u"ReadButton"_s);
    write_->setObjectName(u"WriteButton"_s);
    cancel_->setObjectName(u"CancelButton"_s);
    close_->setObjectName(u"CloseButton"_s);
    status_->setObjectName(u"StatusLabel"_s);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setAccessibleName(tr("Status"));
    report_->setObjectName(u"ReportList"_s);
    report_->setWordWrap(true);
    differences_->setObjectName(u"DifferencesTree"_s);
    differences_->setRootIsDecorated(false);
    differences_->setHeaderLabels(
        {tr("Setting"), tr("On the device"), tr("In the editor"), tr("Result")});
    differences_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    info_->setAccessibleName(tr("Show Information"));
    read_->setAccessibleName(tr("Read into the Editor"));
    write_->setAccessibleName(tr("Write to the Device"));
    cancel_->setAccessibleName(tr("Cancel"));
    close_->setAccessibleName(tr("Close"));
    // Return asks the device what it is, which changes nothing.
    for (QPushButton* button : {info_, read_, write_, cancel_, close_}) {
        // In a QDialog a push button is auto-default unless told otherwise, and would take Return
        // over whenever it has the focus, the write button included.
        button->setAutoDefault(false);
    }
    info_->setDefault(true);

    // The item's data is the rate that start() reads; 0 stands for no fixed rate and leaves the
    // choice to the session.
    rate_->addItem(tr("Automatic"), 0);
    for (const int rate : device::RatesByCode) {
        rate_->addItem(QString::number(rate), rate);
    }
    findPorts();

    auto* grid = new QGridLayout;
    grid->addWidget(captionFor(tr("&Port:"), port_), 0, 0);
    grid->addWidget(port_, 0, 1);
    // The mnemonics in this window are P, A, O, D, I, R and W, each used once; a new control needs
    // another letter, in translations too.
    grid->addWidget(captionFor(tr("R&ate (baud):"), rate_), 1, 0);
    grid->addWidget(rate_, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {info_, read_, write_, cancel_}) {
        commands->addWidget(button);
    }
    commands->addStretch();
    auto* closeBox = new QDialogButtonBox;
    closeBox->addButton(close_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(commands);
    layout->addWidget(status_);
    layout->addWidget(captionFor(tr("What the device rep&orts:"), report_));
    // The stretch factors share out spare height 3 to 2 between the report and the differences: of
    // 100 extra pixels, about 60 go to the report. The minimum heights below are counted in text
    // lines, so they follow the font.
    layout->addWidget(report_, 3);
    layout->addWidget(captionFor(tr("&Differences:"), differences_));
    layout->addWidget(differences_, 2);
    layout->addWidget(closeBox);
    report_->setMinimumHeight(fontMetrics().lineSpacing() * 10);
    differences_->setMinimumHeight(fontMetrics().lineSpacing() * 7);
    setMinimumWidth(fontMetrics().averageCharWidth() * 90);

    // Qt accepts a tab order only between widgets of the same window, so this has to follow the
    // layouts, which make them children of this one.
    setTabOrder(port_, rate_);
    setTabOrder(rate_, info_);
    setTabOrder(info_, read_);
    setTabOrder(read_, write_);
    setTabOrder(write_, cancel_);
    setTabOrder(cancel_, report_);
    setTabOrder(report_, differences_);
    setTabOrder(differences_, close_);

    connect(info_, &QPushButton::clicked, this, [this] { start(device::Task::Info); });
    connect(read_, &QPushButton::clicked, this, [this] { start(device::Task::Read); });
    connect(write_, &QPushButton::clicked, this, [this] { start(device::Task::Write); });
    connect(cancel_, &QPushButton::clicked, this, &DeviceWindow::cancel);
    connect(close_, &QPushButton::clicked, this, &DeviceWindow::reject);
    // Besides disabling Cancel, this gives the focus to a command button, since nothing in the
    // window has it yet. The port's setFocus() below must therefore come later.
    setBusy(false);
    status_->setText(tr("Connect the device, choose its port and a command."));
    // The first thing to choose, before the default button that a dialog would focus.
    port_->setFocus(Qt::OtherFocusReason);
}

// The link's cancel() emits finished() before it returns, which would run linkFinished() on a
// window being destroyed; hence the disconnect first. The link is a child of the window and is
// deleted with it.
DeviceWindow::~DeviceWindow() {
    if (link_) {
        // Nothing of the window may be touched from here on.
        link_->disconnect(this);
        link_->cancel();
    }
}

// USB adapters first, which is how most pilots connect; each with what the system calls it.
void DeviceWindow::findPorts() {
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    // Only the vendor identifier is compared, and the sort is stable, so that within the ports
    // with one, and within those without, the system's own order stays.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
                         return a.hasVendorIdentifier() && !b.hasVendorIdentifier();
                     });
    for (const QSerialPortInfo& port : ports) {
        const QString path = port.systemLocation();
        // The item shows the path with its description, but carries the bare path as data, which
        // is what the port is opened by.
        port_->addItem(
            port.description().isEmpty() ? path : path + u" \u2013 "_s + port.description(), path);
    }
}

// The index alone is not enough: in an editable box it can stay on an item while the user types
// something else. So the item's path is taken only while its text stands unchanged, as
// "/dev/ttyUSB0" for "/dev/ttyUSB0 – USB Serial"; otherwise the typed text counts, without the
// blanks around it. Empty means that no port was chosen.
QString DeviceWindow::portPath() const {
    const int index = port_->currentIndex();
    if (index >= 0 && port_->itemText(index) == port_->currentText()) {
        return port_->itemData(index).toString();
    }
    return port_->currentText().trimmed();
}

// The Close button, Escape and the title bar's close all end here. The session is ended first, and
// linkFinished() has run by the time the dialog hides, so no port stays open behind a hidden
// window.
void DeviceWindow::reject() {
    cancel();
    QDialog::reject();
}

// Needs that no session is running, which setBusy() sees to by disabling the command buttons.
// Everything that can be refused, a missing port or editor settings that do not convert, is
// checked before the old report is cleared and a link made, so that a refused command leaves the
// window as it was.
void DeviceWindow::start(device::Task task) {
    const QString port = portPath();
    if (port.isEmpty()) {
        Desktop::message(this, windowTitle(), tr("Choose the device's port or type its path."),
                         QMessageBox::Ok, QMessageBox::Warning);
        port_->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::vector<device::WantedValue> wanted;
    if (task == device::Task::Write) {
        // The settings are taken once, here; what the session compares and sends is this copy. If
        // they cannot be converted, the box names each setting by its label on the editor's pages,
        // and no port is opened.
        auto values = device::WantedValues(editor_.settings());
        if (!values) {
            Desktop::message(this, windowTitle(),
                             errorsText(Command::Save, values.error(),
                                        [this](const SettingRow* row) {
                                            return row != nullptr ? editor_.label(*row) : QString();
                                        }),
                             QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        wanted = std::move(values.value());
    }
    device::Options options;
    // An empty list of rates is the automatic choice; a rate picked by the user becomes the only
    // one in it, so 19200 gives {19200}.
    if (const int rate = rate_->currentData().toInt(); rate != 0) {
        options.rates = {rate};
    }
    // The differences are shown before anything is sent.
    options.confirmFirst = true;
    // Kept for the whole session and for the messages after it, which must name the port and the
    // command it was started with.
    task_ = task;
    linkPort_ = port;
    report_->clear();
    differences_->clear();
    link_ = new DeviceLink(port, task, std::move(options), std::move(wanted), this);
    connect(link_, &DeviceLink::finished, this, &DeviceWindow::linkFinished);
    // Queued: the box must not open inside the port's signal.
    connect(link_, &DeviceLink::awaitingConfirmation, this, &DeviceWindow::askToSend,
            Qt::QueuedConnection);
    status_->setText(tr("Talking to the device on %1\u2026").arg(port));
    // Before the link starts: its start() may run the session to its end at once and so call
    // linkFinished(), whose setBusy(false) has to be the last word. For the same reason link_ is
    // not used after start().
    setBusy(true);
    link_->start();
}

// Without a session this does nothing. With one, linkFinished() runs inside the call, and link_ is
// null when it returns.
void DeviceWindow::cancel() {
    if (link_) {
        link_->cancel();
    }
}

// Switches the controls between a running session and none, and moves the focus along, since a
// disabled widget cannot keep it.
void DeviceWindow::setBusy(bool busy) {
    // Asked before anything is disabled, as disabling Cancel takes the focus from it.
    const bool hadFocus = cancel_->hasFocus();
    for (QWidget* control : std::initializer_list<QWidget*>{port_, rate_, info_, read_, write_}) {
        control->setEnabled(!busy);
    }
    if (busy) {
        // The button pressed is disabled now: the keyboard goes on where Cancel is.
        cancel_->setEnabled(true);
        cancel_->setFocus(Qt::OtherFocusReason);
    } else {
        cancel_->setEnabled(false);
        // The focus goes back to the button of the command that has just run, but only if it was
        // on Cancel or nowhere usable. A user who has moved on to the report list meanwhile stays
        // there. The buttons are enabled again by now, which setFocus() needs.
        if (hadFocus || focusWidget() == nullptr || !focusWidget()->isEnabled()) {
            (task_ == device::Task::Write  ? write_
             : task_ == device::Task::Read ? read_
                                           : info_)
                ->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Called from within the link's own signal, so the link may not be deleted on the spot;
// deleteLater() leaves that to the event loop. The report and the error are copied first, and
// link_ is cleared before any box opens, so that nothing that runs during a box takes the session
// for a live one.
void DeviceWindow::linkFinished() {
    DeviceLink* link = link_.data();
    if (link == nullptr) {
        return;
    }
    const device::Report report = link->report();
    const QString openError = link->openError();
    link_ = nullptr;
    link->deleteLater();
    setBusy(false);
    // Ahead of the ending, so that a write that was cancelled or broke off also shows what became
    // of each change.
    if (task_ == device::Task::Write && !report.changes.empty()) {
        showWritten(report);
    }
    switch (report.ending) {
    case device::Ending::Done:
        break;
    case device::Ending::Cancelled:
        status_->setText(tr("Cancelled. Nothing more was sent."));
        return;
    case device::Ending::None:
    case device::Ending::NoDevice:
    case device::Ending::LinkLost:
        showFailure(report, openError);
        return;
    }
    const QString found =
        tr("The device on %1 answers at %2 baud.").arg(linkPort_).arg(report.rate);
    status_->setText(found);
    switch (task_) {
    case device::Task::Info:
        showInfo(report);
        break;
    case device::Task::Read:
        showRead(report);
        break;
    case device::Task::Write:
        if (report.changes.empty()) {
            // Keywords the device does not know are listed here only when there were no changes;
            // otherwise showWritten() has listed them already.
            for (const std::string& keyword : report.unknown) {
                addLine(report_, DeviceText::unknownLine(keyword), true);
            }
            status_->setText(found + u' ' +
                             tr("The device already holds every setting of the "
                                "editor; nothing was sent."));
        }
        break;
    }
}

void DeviceWindow::showInfo(const device::Report& report) {
    const QStringList lines = DeviceText::infoLines(report, DeviceText::today());
    // The lines' order is infoLines': type, firmware, obstacle database, radio ID, ... errors.
    const auto errorsFrom = lines.size() - static_cast<qsizetype>(report.errors.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool marked = (i == 1 && expiredOrSoon(report, "SWEXP")) ||
                            (i == 2 && expiredOrSoon(report, "OBSTEXP")) ||
                            (!report.errors.empty() && i >= errorsFrom);
        addLine(report_, lines[i], marked);
        if (i != 3) {
            continue;
        }
        // Beside the radio ID, the ID that the editor's settings give the device.
        std::optional<device::RadioId> radio;
        for (const device::InfoItem& item : report.info) {
            if (item.keyword == "RADIOID" && item.value) {
                radio = device::ParseRadioId(*item.value);
            }
        }
        const Settings settings = editor_.settings();
        const QString editorId = QString::fromStdString(settings.deviceId).toUpper();
        // With an address set in the editor, the device must use an ICAO address equal to it; a
        // report without a radio ID counts as different. With the automatic ID, only an ICAO
        // address on the device is a difference. The editor's ID was put in capitals above, so
        // "3d12ab" matches a reported "3D12AB".
        const bool radioIcao = radio && radio->kind == device::RadioId::Icao;
        const bool differs = settings.deviceIdAddressMode
                                 ? !(radioIcao && QString::fromLatin1(radio->address) == editorId)
                                 : radioIcao;
        QString line = settings.deviceIdAddressMode
                           ? tr("Device ID in the editor: %1 (ICAO aircraft address)").arg(editorId)
                           : tr("Device ID in the editor: automatic (the device's own FLARM ID)");
        if (differs) {
            line += u", "_s + tr("not the radio ID the device uses");
        }
        addLine(report_, line, differs);
    }
}

// Replaces what the editor shows with the device's settings, under the name of the port. Settings
// that came without a value are then listed and marked, since the pages alone would not tell a
// default from a value read.
void DeviceWindow::showRead(const device::Report& report) {
    editor_.show(linkPort_, device::EditorConfiguration(report.settings));
    addLine(report_, tr("The editor's pages show the device's settings."), false);
    for (const device::DeviceValue& value : report.settings) {
        if (!value.value) {
            addLine(report_,
                    tr("%1: the device does not know this setting; the editor shows its default.")
                        .arg(settingName(value.keyword)),
                    true);
        }
    }
}

// Each change with what became of it, in the list and in the differences, and named in a box.
void DeviceWindow::showWritten(const device::Report& report) {
    showDifferences(report);
    QStringList lines;
    for (const device::Change& change : report.changes) {
        const QString line = DeviceText::changeLine(change);
        lines << line;
        addLine(report_, line, change.status != device::ChangeStatus::Confirmed);
    }
    for (const std::string& keyword : report.unknown) {
        addLine(report_, DeviceText::unknownLine(keyword), true);
    }
    if (report.ending != device::Ending::Done) {
        return; // the failure's box names them
    }
    const auto confirmed =
        std::count_if(report.changes.begin(), report.changes.end(), [](const device::Change& c) {
            return c.status == device::ChangeStatus::Confirmed;
        });
    // Decides the text and the icon alike. With 2 of 3 changes confirmed, the box warns and reads
    // "2 of 3"; the count of all changes picks the plural form there, and the count of confirmed
    // ones when all were.
    const bool all = confirmed == static_cast<qsizetype>(report.changes.size());
    Desktop::message(this, tr("Write to the Device"),
                     all ? tr("%n change(s) sent, each confirmed by the device.", "",
                              static_cast<int>(confirmed))
                         : tr("%1 of %n change(s) confirmed by the device; the device refused "
                              "the others.",
                              "", static_cast<int>(report.changes.size()))
                               .arg(confirmed),
                     QMessageBox::Ok, all ? QMessageBox::Information : QMessageBox::Warning,
                     QMessageBox::NoButton, lines.join(u'\n'));
}

// Used twice in a write: before the question, with changes still to be sent, and at the end with
// their results. Clearing first lets the second call replace the rows of the first.
void DeviceWindow::showDifferences(const device::Report& report) {
    differences_->clear();
    for (const device::Change& change : report.changes) {
        QString result;
        switch (change.status) {
        case device::ChangeStatus::Pending:
            result = tr("to be sent");
            break;
        case device::ChangeStatus::Confirmed:
            result = tr("confirmed");
            break;
        case device::ChangeStatus::Refused:
            result = tr("refused");
            break;
        case device::ChangeStatus::NotDone:
            result = tr("not done");
            break;
        }
        auto* item = new QTreeWidgetItem(
            differences_, {settingName(change.keyword), valueText(change.keyword, change.before),
                           valueText(change.keyword, change.after), result});
        // Column 3, counted from 0, is the result in the header that the constructor sets.
        item->setToolTip(3, DeviceText::changeLine(change));
    }
}

// The differences, then a question: only on Send is anything sent.
void DeviceWindow::askToSend() {
    // This call was queued, so the session may have ended or been cancelled since the signal was
    // emitted.
    if (!link_ || link_->state() != device::State::AwaitingConfirmation) {
        return;
    }
    // A reference into the link, not a copy. It is used only up to the question: the box runs an
    // event loop in which the link can end and be deleted, so the texts are made beforehand.
    const device::Report& report = link_->report();
    showDifferences(report);
    QStringList lines;
    qsizetype toSend = 0;
    // Only pending changes are counted and named in the question, while the differences show the
    // report's changes whatever their status.
    for (const device::Change& change : report.changes) {
        if (change.status == device::ChangeStatus::Pending) {
            ++toSend;
            lines << tr("%1: on the device %2, in the editor %3")
                         .arg(settingName(change.keyword), valueText(change.keyword, change.before),
                              valueText(change.keyword, change.after));
        }
    }
    status_->setText(tr("%n setting(s) differ.", "", static_cast<int>(toSend)));
    const QMessageBox::StandardButton answer = Desktop::ask(
        this, tr("Write to the Device"),
        tr("Send %n change(s) to the device on %1?", "", static_cast<int>(toSend)).arg(linkPort_),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::Ok,
        {{QMessageBox::Ok, tr("Send")}}, lines.join(u'\n'));
    // The device may have gone while the box was open.
    if (!link_) {
        return;
    }
    if (answer == QMessageBox::Ok) {
        status_->setText(tr("Sending the changes to the device on %1\u2026").arg(linkPort_));
        link_->confirm();
    } else {
        // Also taken when the box is closed without a button. Ending the session this way brings
        // the window back to rest through linkFinished().
        cancel();
    }
}

// A port that could not be opened has its own reason from the system, which replaces the ending's
// general line. The changes, if the session got as far as planning some, are named below with what
// became of each.
void DeviceWindow::showFailure(const device::Report& report, const QString& openError) {
    QString text = DeviceText::endingLine(report, linkPort_);
    if (!openError.isEmpty()) {
        text = tr("%1 cannot be opened: %2").arg(linkPort_, openError);
    }
    status_->setText(text);
    QStringList lines;
    for (const device::Change& change : report.changes) {
        lines << DeviceText::changeLine(change);
    }
    Desktop::message(this, windowTitle(), text, QMessageBox::Ok, QMessageBox::Warning,
                     QMessageBox::NoButton, lines.join(u'\n'));
}

// The label from the editor's pages, or the bare keyword for a setting they do not have.
QString DeviceWindow::settingName(const std::string& keyword) const {
    const SettingRow* row = rowOf(keyword);
    return row != nullptr ? editor_.label(*row) : QString::fromLatin1(keyword);
}

// A value as the pages show it: a list's text, competition mode on or off, the ID or automatic.
QString DeviceWindow::valueText(const std::string& keyword, const std::string& value) const {
    const SettingRow* row = rowOf(keyword);
    const QString raw = QString::fromLatin1(value);
    if (row == nullptr) {
        return raw;
    }
    switch (row->kind) {
    case SettingKind::List: {
        std::string kind = value;
        if (row->Keyword() == RowOf(&Settings::messages).Keyword()) {
            // The protocol version in the tens is the device's, which no list shows.
            if (const auto number = ConvertInteger(value); number && *number >= 10) {
                // Only the units digit is looked up: "71" becomes "1". If the list has no such
                // value, the text returned is still the full "71".
                kind = std::to_string(*number % 10);
            }
        }
        // Compared with SameValue() rather than as plain text, so that the device core decides
        // which spellings of a value are equal.
        for (const TComboMapItem& item : *row->table) {
            if (device::SameValue(keyword, item.Value, kind)) {
                return choiceText(item.Text);
            }
        }
        return raw;
    }
    case SettingKind::Flag: {
        const auto flags = ConvertInteger(value);
        if (!flags) {
            return raw;
        }
        // The setting is a single bit of the number. For a row whose bit is 2, the value 4 gives
        // "on (4)" and 3 gives "off (3)"; the raw number stays visible because its other bits may
        // differ as well.
        return ((*flags >> row->bit) & 1) != 0 ? tr("on (%1)").arg(raw) : tr("off (%1)").arg(raw);
    }
    case SettingKind::DeviceId:
        return device::SameValue(keyword, value, AutomaticDeviceId) ? tr("automatic") : raw;
    case SettingKind::Text:
        // The quotes make an empty text, or blanks at its ends, visible in the differences.
        return u'"' + raw + u'"';
    }
    return raw;
}

} // namespace varnix
