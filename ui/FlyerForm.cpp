#include "FlyerForm.h"

#include "AircraftAddressHelpForm.h"
#include "ComboBoxChoiceList.h"
#include "Contact.h"
#include "DesignScale.h"
#include "Desktop.h"
#include "Pictures.h"
#include "commands.h"
#include "config_writer.h"
#include "ui_FlyerForm.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSessionManager>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

constexpr QSize DesignClientSize(624, 572);
constexpr QColor OverviewBackground(236, 246, 255);

const QString DefaultFileName = u"flarmcfg.txt"_s;
// Shown as "flarmcfg.txt" and "*.*"; on Linux a name without a dot is a file as well, so the
// second filter's pattern is "*".
const QStringList FileNameFilters{u"flarmcfg.txt (flarmcfg.txt)"_s, u"*.* (*)"_s};

QFileDialog* makeFileDialog(QWidget* owner, const QString& name, QFileDialog::AcceptMode mode) {
    // Named explicitly, the folder is not the one that Qt shares among new dialogs: each dialog
    // remembers for itself.
    auto* dialog = new QFileDialog(owner, QString(), QDir::currentPath());
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    // The open dialog takes a name that does not exist; the load then says so.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(FileNameFilters);
    return dialog;
}

// The dialog names the chosen filter as it shows it, but selects a filter only by its whole text.
QString chosenNameFilter(const QFileDialog& dialog) {
    const QString shown = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (const QString& filter : filters) {
        if (filter == shown || filter.startsWith(shown + u" ("_s))
            return filter;
    }
    return filters.value(0);
}

std::string fileNameBytes(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

bool isValidDeviceId(const QString& text) {
    return IsValidDeviceId(text.toStdString());
}

} // namespace

TFlyerForm1::TFlyerForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FlyerForm1>()) {
    // Set before the controls exist, so that none of them loads the default font first.
    setFont(designFont(TextFontFamily, 13));
    ui->setupUi(this);
    FormCreate();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const DesignScale scale = DesignScale::ofScreen(screen());
    scale.applyToChildren(this);
    setFixedSize(scale.size(DesignClientSize));

    const QFont buttonFont = designFont(ButtonFontFamily, 15);
    for (QToolButton* button :
         {ui->OverviewButton, ui->GeneralSettingsButton, ui->LoggerSettingsButton, ui->QuitButton})
        button->setFont(buttonFont);

    const QFont contactFont = designFont(TextFontFamily, 15);
    ui->CompanyLabel->setText(Contact::Company);
    ui->StreetLabel->setText(Contact::Street);
    ui->TownLabel->setText(Contact::Town);
    ui->Label3->setText(Contact::SupportMail);
    for (QLabel* label : {ui->CompanyLabel, ui->StreetLabel, ui->TownLabel, ui->Label3})
        label->setFont(contactFont);
    QFont mailFont = contactFont;
    mailFont.setUnderline(true);
    ui->Label3->setFont(mailFont);
    QPalette mailPalette = ui->Label3->palette();
    mailPalette.setColor(QPalette::WindowText, Qt::blue);
    ui->Label3->setPalette(mailPalette);
    ui->Label3->setAccessibleName(tr("Mail to %1").arg(Contact::SupportMail));
    ui->Label3->installEventFilter(this);

    QPalette overviewPalette = ui->OverviewPanel->palette();
    overviewPalette.setColor(QPalette::Window, OverviewBackground);
    ui->OverviewPanel->setPalette(overviewPalette);

    showPictures(scale.factor());

    connect(ui->OverviewButton, &QToolButton::clicked, this, &TFlyerForm1::OverviewButtonClick);
    connect(ui->GeneralSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::GeneralSettingsButtonClick);
    connect(ui->LoggerSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::LoggerSettingsButtonClick);
    connect(ui->QuitButton, &QToolButton::clicked, this, &TFlyerForm1::QuitButtonClick);
    connect(ui->LoadButton, &QToolButton::clicked, this, &TFlyerForm1::LoadButtonClick);
    connect(ui->SaveButton, &QToolButton::clicked, this, &TFlyerForm1::SaveButtonClick);
    for (QRadioButton* button : {ui->DeviceIdRadioButtonAuto, ui->DeviceIdRadioButtonAddress}) {
        connect(button, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                DeviceIdRadioButtonClick();
        });
    }
    connect(ui->DeviceIdEdit, &QLineEdit::textChanged, this, &TFlyerForm1::DeviceIdEditChange);
    connect(ui->DeviceIdHelpButton, &QPushButton::clicked, this,
            &TFlyerForm1::DeviceIdHelpButtonClick);
    ui->DeviceIdEdit->installEventFilter(this);
    // The start state of the device ID group follows from the selected mode.
    DeviceIdRadioButtonClick();
    // Mouse presses are seen where they reach the window, before Qt hands the focus on.
    qApp->installEventFilter(this);

    // Nothing is kept between runs, so the session need not start the program again.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        SessionEnding();
    });
}

TFlyerForm1::~TFlyerForm1() = default;

// The five free texts of the logger page. Each takes as many characters as its line of the
// file can hold.
auto TFlyerForm1::loggerTexts() const -> std::array<LoggerText, 5> {
    const auto limit = [](std::string_view keyword) {
        return static_cast<int>(MaxValueLength(keyword));
    };
    return {{
        {ui->LogPilotEdit, limit("PILOT"), &Settings::logPilot},
        {ui->LogAircraftIdEdit, limit("GLIDERID"), &Settings::logAircraftId},
        {ui->LogAircraftTypeEdit, limit("GLIDERTYPE"), &Settings::logAircraftType},
        {ui->LogCompetitionClassEdit, limit("COMPCLASS"), &Settings::logCompetitionClass},
        {ui->LogCompetitionIdEdit, limit("COMPID"), &Settings::logCompetitionId},
    }};
}

void TFlyerForm1::FormCreate() {
    const std::pair<QComboBox*, const ChoiceTable&> lists[] = {
        {ui->InfoRangeComboBox, InfoRangeItems},       {ui->BaudRateComboBox, BaudRateItems},
        {ui->MessagesComboBox, MessagesItems},         {ui->AreaComboBox, AreaItems},
        {ui->AircraftTypeComboBox, AircraftTypeItems}, {ui->LogIntervalComboBox, LogIntervalItems},
    };
    for (const auto& [combo, table] : lists) {
        ComboBoxChoiceList list(combo);
        FillComboBox(list, table);
        // A wheel turned over a list that does not have the focus changes nothing.
        combo->installEventFilter(this);
    }

    for (const LoggerText& field : loggerTexts())
        field.edit->setMaxLength(field.limit);

    openFile_ = {DefaultFileName, FileNameFilters.first()};
    saveFile_ = openFile_;
}

void TFlyerForm1::showPictures(qreal scaleFactor) {
    const std::pair<QLabel*, QString> pictures[] = {
        {ui->HeaderFillerImage, u":/artwork/header-filler.jpg"_s},
        {ui->HeaderTitleImage, u":/artwork/header-title.jpg"_s},
        {ui->HeaderPropellerImage, u":/artwork/header-propeller.jpg"_s},
        {ui->HeaderBandImage, u":/artwork/header-band.jpg"_s},
        {ui->OverviewImage, u":/artwork/overview.jpg"_s},
    };
    const qreal pixelRatio = screen()->devicePixelRatio();
    for (const auto& [label, path] : pictures)
        label->setPixmap(artworkPixmap(path, label->size(), pixelRatio, scaleFactor));

    // Pixel art blurs at fractional sizes: the glyphs grow by whole steps only.
    const int glyphScale = std::max(1, static_cast<int>(std::lround(scaleFactor)));
    const auto setGlyph = [glyphScale](QToolButton* button, const QString& path) {
        QImage glyph = loadGlyph(path);
        glyph =
            glyph.scaled(glyph.size() * glyphScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        button->setIcon(QIcon(QPixmap::fromImage(glyph)));
        button->setIconSize(glyph.size());
    };
    setGlyph(ui->LoadButton, u":/artwork/glyph-open.bmp"_s);
    setGlyph(ui->SaveButton, u":/artwork/glyph-save.bmp"_s);
}

void TFlyerForm1::ShowPageFor(const QAbstractButton* button) {
    bool overview = false;
    bool general = false;
    bool logger = false;
    if (button == ui->OverviewButton)
        overview = true;
    else if (button == ui->GeneralSettingsButton)
        general = true;
    else if (button == ui->LoggerSettingsButton)
        logger = true;
    else
        return;
    // Hiding a page that holds the focus would make Qt hand it to the next control; showing a
    // page focuses nothing. An activated window with no focus would also pick a control, so the
    // window keeps the focus itself.
    QWidget* focused = focusWidget();
    if (focused == nullptr || (!general && ui->GeneralSettingsPanel->isAncestorOf(focused)) ||
        (!logger && ui->LoggerSettingsPanel->isAncestorOf(focused)))
        parkFocus();
    ui->GeneralSettingsPanel->setVisible(general);
    ui->LoggerSettingsPanel->setVisible(logger);
    // The overview lies over the control area; hiding the area as well keeps Load and Save out
    // of reach of the keyboard and of assistive tools, not only of the mouse.
    ui->ControlPanel->setVisible(!overview);
    ui->OverviewPanel->setVisible(overview);
}

void TFlyerForm1::SessionEnding() {
    sessionEnding_ = true;
}

void TFlyerForm1::OverviewButtonClick() {
    ShowPageFor(ui->OverviewButton);
}

void TFlyerForm1::GeneralSettingsButtonClick() {
    ShowPageFor(ui->GeneralSettingsButton);
}

void TFlyerForm1::LoggerSettingsButtonClick() {
    ShowPageFor(ui->LoggerSettingsButton);
}

void TFlyerForm1::QuitButtonClick() {
    close();
}

void TFlyerForm1::LoadButtonClick() {
    // Each dialog costs a noticeable part of the start-up, so it is made when first needed and
    // then kept for the window's life.
    if (OpenDialog == nullptr)
        OpenDialog = makeFileDialog(this, u"OpenDialog"_s, QFileDialog::AcceptOpen);
    const QString fileName = chooseFile(OpenDialog, openFile_);
    if (fileName.isEmpty())
        return;
    Settings loaded;
    if (const auto error = LoadSettings(fileNameBytes(fileName), loaded)) {
        showCommandError(tr("Load"), error->message);
        return;
    }
    showSettings(loaded);
}

void TFlyerForm1::SaveButtonClick() {
    if (SaveDialog == nullptr)
        SaveDialog = makeFileDialog(this, u"SaveDialog"_s, QFileDialog::AcceptSave);
    const QString fileName = chooseFile(SaveDialog, saveFile_);
    if (fileName.isEmpty())
        return;
    if (const auto error = SaveSettings(fileNameBytes(fileName), settingsFromControls()))
        showCommandError(tr("Save"), error->message);
}

QString TFlyerForm1::chooseFile(QFileDialog* dialog, RememberedFile& remembered) {
    // What the user did in a cancelled dialog is forgotten.
    dialog->selectNameFilter(remembered.nameFilter);
    dialog->selectFile(remembered.fileName);
    const QString fileName = Desktop::chooseFile(*dialog);
    if (!fileName.isEmpty())
        remembered = {fileName, chosenNameFilter(*dialog)};
    return fileName;
}

void TFlyerForm1::showCommandError(const QString& caption, const std::string& message) {
    Desktop::message(this, caption, QString::fromStdString(message), QMessageBox::Ok,
                     QMessageBox::Warning);
}

Settings TFlyerForm1::settingsFromControls() const {
    Settings s;
    s.baudRate = ui->BaudRateComboBox->currentIndex();
    s.area = ui->AreaComboBox->currentIndex();
    s.infoRange = ui->InfoRangeComboBox->currentIndex();
    s.messages = ui->MessagesComboBox->currentIndex();
    s.aircraftType = ui->AircraftTypeComboBox->currentIndex();
    s.competitionMode = ui->CompModeCheckBox->isChecked();
    s.deviceIdAddressMode = ui->DeviceIdRadioButtonAddress->isChecked();
    s.deviceId = ui->DeviceIdEdit->text().toStdString();
    s.logInterval = ui->LogIntervalComboBox->currentIndex();
    for (const LoggerText& field : loggerTexts())
        s.*field.value = field.edit->text().toStdString();
    return s;
}

// In file order: the device ID mode comes before the field's text, so that a field that loses
// the focus to the automatic mode is checked with the text it held.
void TFlyerForm1::showSettings(const Settings& s) {
    ui->BaudRateComboBox->setCurrentIndex(s.baudRate);
    ui->AreaComboBox->setCurrentIndex(s.area);
    ui->InfoRangeComboBox->setCurrentIndex(s.infoRange);
    ui->MessagesComboBox->setCurrentIndex(s.messages);
    ui->AircraftTypeComboBox->setCurrentIndex(s.aircraftType);
    ui->CompModeCheckBox->setChecked(s.competitionMode);
    if (s.deviceIdAddressMode)
        ui->DeviceIdRadioButtonAddress->setChecked(true);
    else
        ui->DeviceIdRadioButtonAuto->setChecked(true);
    ui->DeviceIdEdit->setText(QString::fromStdString(s.deviceId));
    ui->LogIntervalComboBox->setCurrentIndex(s.logInterval);
    for (const LoggerText& field : loggerTexts()) {
        const QString text = QString::fromStdString(s.*field.value);
        // setText would cut a longer value in silence; it is shown whole and Save says why it
        // cannot be written. Typing cannot make it longer still.
        field.edit->setMaxLength(std::max(field.limit, static_cast<int>(text.size())));
        field.edit->setText(text);
    }
}

void TFlyerForm1::DeviceIdRadioButtonClick() {
    const bool address = ui->DeviceIdRadioButtonAddress->isChecked();
    // Disabling the field that has the focus would make Qt hand the focus on to the next control.
    if (!address && focusWidget() == ui->DeviceIdEdit)
        parkFocus();
    ui->DeviceIdEdit->setEnabled(address);
    ui->DeviceIdHelpButton->setEnabled(address);
    // Tab stops at the selected mode only.
    ui->DeviceIdRadioButtonAuto->setFocusPolicy(address ? Qt::ClickFocus : Qt::StrongFocus);
    ui->DeviceIdRadioButtonAddress->setFocusPolicy(address ? Qt::StrongFocus : Qt::ClickFocus);
}

void TFlyerForm1::DeviceIdEditChange() {
    QLineEdit* edit = ui->DeviceIdEdit;
    QString upper = edit->text();
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    if (upper == edit->text())
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
}

void TFlyerForm1::DeviceIdEditExit(const QString& text) {
    if (isValidDeviceId(text))
        return;
    Desktop::message(this, tr("Error"),
                     tr("Illegal value! A 6-letter sequence of the letters 0-9 and A-F is "
                        "expected"),
                     QMessageBox::Ok);
    if (ui->DeviceIdEdit->isVisible() && ui->DeviceIdEdit->isEnabled())
        ui->DeviceIdEdit->setFocus(Qt::OtherFocusReason);
    Desktop::beep();
}

void TFlyerForm1::DeviceIdHelpButtonClick() {
    TAircraftAddressHelpForm::ShowModalFor(this);
}

// The window itself holds the focus when no control should.
void TFlyerForm1::parkFocus() {
    setFocus(Qt::OtherFocusReason);
}

// Called while Qt moves the focus, or instead of a move that was stopped: the box must wait
// until the event loop is back. The text is taken now, before a load replaces it.
void TFlyerForm1::queueExitCheck() {
    if (exitCheckQueued_)
        return;
    exitCheckQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text = ui->DeviceIdEdit->text()] {
            exitCheckQueued_ = false;
            DeviceIdEditExit(text);
        },
        Qt::QueuedConnection);
}

// True when the field has the focus, could keep it, and the check on leaving it would fail.
bool TFlyerForm1::exitCheckWouldFail() const {
    const QLineEdit* edit = ui->DeviceIdEdit;
    return focusWidget() == edit && edit->isVisible() && edit->isEnabled() &&
           !isValidDeviceId(edit->text());
}

// Whether Qt would hand the focus to a control other than the field for a press at windowPos:
// the first enabled widget under it, or above that, that takes the focus on a click.
bool TFlyerForm1::pressMovesFocus(QPoint windowPos) const {
    for (const QWidget* w = childAt(windowPos); w != nullptr && w != this; w = w->parentWidget()) {
        if (w == ui->DeviceIdEdit)
            return false;
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return true;
    }
    return false;
}

bool TFlyerForm1::focusNextPrevChild(bool next) {
    if (exitCheckWouldFail()) {
        queueExitCheck();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TFlyerForm1::Label3Click() {
    Desktop::openUrl(QUrl(u"mailto:"_s + Contact::SupportMail));
}

void TFlyerForm1::closeEvent(QCloseEvent* event) {
    FormClose(*event);
}

void TFlyerForm1::FormClose(QCloseEvent& event) {
    if (sessionEnding_ ||
        Desktop::message(this, tr("Quit"), tr("Quit?"), QMessageBox::Ok | QMessageBox::Cancel) ==
            QMessageBox::Ok)
        event.accept();
    else
        event.ignore();
}

bool TFlyerForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press that would take the focus from a field that must keep it is dropped; its
        // release alone does nothing to a control that was not pressed.
        if (watched->isWindowType() && watched == windowHandle() && exitCheckWouldFail() &&
            pressMovesFocus(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            queueExitCheck();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Another window, a dialog or a popup taking the focus leaves the field where it is.
        if (watched == ui->DeviceIdEdit) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                queueExitCheck();
        }
        break;
    case QEvent::Wheel:
        if (qobject_cast<QComboBox*>(watched) != nullptr &&
            !static_cast<QWidget*>(watched)->hasFocus())
            return true;
        break;
    default:
        break;
    }
    // A label has no click: the mail label acts when the left button is let go over it.
    if (watched == ui->Label3 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui->Label3->rect().contains(mouse->position().toPoint())) {
            Label3Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varnix
