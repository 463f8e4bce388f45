#include "window/FlyerForm.h"

#include "commands.h"
#include "desktop/Desktop.h"
#include "desktop/FileDialogs.h"
#include "device/DeviceWindow.h"
#include "device_rules.h"
#include "look/DesignScale.h"
#include "look/Header.h"
#include "look/Pictures.h"
#include "setting_table.h"
#include "ui_FlyerForm.h"
#include "window/AircraftAddressHelpForm.h"
#include "window/CommandKeys.h"
#include "window/Contact.h"
#include "window/DeviceIdGuard.h"
#include "window/FileQuestions.h"
#include "window/PageButton.h"
#include "window/PageSwitcher.h"
#include "window/SettingBindings.h"
#include "window/WindowTitle.h"
#include "words/DeviceRuleText.h"
#include "words/LoadFindingText.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <algorithm>
#include <array>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

constexpr QSize DesignClientSize(624, 572);
constexpr QColor OverviewBackground(236, 246, 255);

// The settings as a save writes them: in automatic mode the device ID field's text is not
// written, so a text left there is no change.
Settings asWritten(Settings settings) {
    if (!settings.deviceIdAddressMode) {
        settings.deviceId = AutomaticDeviceId;
    }
    return settings;
}

std::string fileNameBytes(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

TFlyerForm1::TFlyerForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FlyerForm1>()) {
    // Set before the controls exist, so that none of them loads the default font first.
    setFont(designFont(TextFontFamily, 13));
    ui->setupUi(this);
    bindSettings();
    FormCreate();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setUpLook();
    setUpPages();
    setUpDeviceId();
    setUpCommands();

    connect(qApp, &QGuiApplication::commitDataRequest, this, &TFlyerForm1::commitData);
    setAcceptDrops(true);
    lastKept_ = bindings_->settings();
    // The title marks unsaved changes as the settings change.
    bindings_->onChange(this, [this] { showModified(); });
    caption_ = windowTitle();
    showFileInTitle({}, {});
}

// The design's sizes scaled with the desktop's text, its fonts, pictures and colours.
void TFlyerForm1::setUpLook() {
    const DesignScale scale = DesignScale::ofScreen(screen());
    scale.applyToChildren(this);
    setFixedSize(scale.size(DesignClientSize));

    const QFont buttonFont = designFont(ButtonFontFamily, 15);
    for (QToolButton* button :
         std::initializer_list<QToolButton*>{ui->OverviewButton, ui->GeneralSettingsButton,
                                             ui->LoggerSettingsButton, ui->QuitButton}) {
        button->setFont(buttonFont);
    }

    const QFont contactFont = designFont(TextFontFamily, 15);
    ui->CompanyLabel->setText(Contact::Company);
    ui->StreetLabel->setText(Contact::Street);
    ui->TownLabel->setText(Contact::Town);
    ui->Label3->setText(Contact::SupportMail);
    for (QLabel* label :
         {ui->CompanyLabel, ui->StreetLabel, ui->TownLabel, static_cast<QLabel*>(ui->Label3)}) {
        label->setFont(contactFont);
    }
    ui->Label3->setAccessibleName(tr("Mail to %1").arg(Contact::SupportMail));
    connect(ui->Label3, &LinkLabel::clicked, this, &TFlyerForm1::Label3Click);

    QPalette overviewPalette = ui->OverviewPanel->palette();
    overviewPalette.setColor(QPalette::Window, OverviewBackground);
    ui->OverviewPanel->setPalette(overviewPalette);

    ui->HeaderPanel->showArtwork(ui->HeaderFillerImage, ui->HeaderBandImage, ui->HeaderTitleImage,
                                 ui->HeaderPropellerImage);
    ui->OverviewImage->setPixmap(
        artworkPixmap(u":/artwork/overview.jpg"_s, ui->OverviewImage->size(), devicePixelRatioF()));
    showGlyph(ui->LoadButton, u":/artwork/glyph-open.bmp"_s, scale.factor());
    showGlyph(ui->SaveButton, u":/artwork/glyph-save.bmp"_s, scale.factor());
    fitCommandButtons(ui->LoadButton, ui->SaveButton);
}

void TFlyerForm1::setUpPages() {
    pages_ = std::make_unique<PageSwitcher>(
        ui->PageButtons,
        std::array<QAbstractButton*, 3>{ui->OverviewButton, ui->GeneralSettingsButton,
                                        ui->LoggerSettingsButton},
        std::array<QWidget*, 3>{ui->OverviewPanel, ui->GeneralSettingsPanel,
                                ui->LoggerSettingsPanel},
        ui->ControlPanel, [this] { parkFocus(); });
    connect(ui->OverviewButton, &QToolButton::clicked, this, &TFlyerForm1::OverviewButtonClick);
    connect(ui->GeneralSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::GeneralSettingsButtonClick);
    connect(ui->LoggerSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::LoggerSettingsButtonClick);
}

void TFlyerForm1::setUpDeviceId() {
    for (QRadioButton* button : {ui->DeviceIdRadioButtonAuto, ui->DeviceIdRadioButtonAddress}) {
        connect(button, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) {
                DeviceIdRadioButtonClick();
            }
        });
    }
    // Typing is raised by the validator, which keeps the cursor; a text set by the program
    // passes no validator and is raised by the handler.
    ui->DeviceIdEdit->setValidator(new UpperCaseValidator(ui->DeviceIdEdit));
    connect(ui->DeviceIdEdit, &QLineEdit::textChanged, this, &TFlyerForm1::DeviceIdEditChange);
    connect(ui->DeviceIdHelpButton, &QPushButton::clicked, this,
            &TFlyerForm1::DeviceIdHelpButtonClick);
    deviceIdGuard_ = new DeviceIdGuard(this, ui->DeviceIdEdit);
    connect(deviceIdGuard_, &DeviceIdGuard::exitCheckDue, this, &TFlyerForm1::DeviceIdEditExit);
    // The start state of the device ID group follows from the selected mode.
    DeviceIdRadioButtonClick();
}

TFlyerForm1::~TFlyerForm1() = default;

// Each command is an action holding its keys (the desktop's and README's, which the tooltips
// name); the window holds them all, so the keys act on every page, and the buttons show them.
void TFlyerForm1::setUpCommands() {
    const QKeyCombination loadKey = Qt::CTRL | Qt::Key_O;
    const QKeyCombination saveKey = Qt::CTRL | Qt::Key_S;
    const QKeyCombination quitKey = Qt::CTRL | Qt::Key_Q;
    const QKeyCombination nextPageKey = Qt::CTRL | Qt::Key_Tab;
    const QKeyCombination previousPageKey = Qt::CTRL | Qt::SHIFT | Qt::Key_Tab;
    const auto command = [this](const QString& name, const QList<QKeySequence>& keys,
                                auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Load, Save and Device act on a settings page, shown first from the overview.
    const auto onSettingsPage = [this](void (TFlyerForm1::*handler)()) {
        return [this, handler] {
            showSettingsForCommand();
            (this->*handler)();
        };
    };
    const auto showOn = [](QToolButton* button, QAction* action, const QString& toolTip) {
        action->setText(button->text());
        action->setIcon(button->icon());
        action->setToolTip(toolTip);
        button->setDefaultAction(action);
    };
    showOn(ui->LoadButton,
           command(u"LoadAction"_s, keysFor(QKeySequence::Open, {loadKey}),
                   onSettingsPage(&TFlyerForm1::LoadButtonClick)),
           tr("Load (%1)").arg(keyText(loadKey)));
    showOn(ui->SaveButton,
           command(u"SaveAction"_s, keysFor(QKeySequence::Save, {saveKey}),
                   onSettingsPage(&TFlyerForm1::SaveButtonClick)),
           tr("Save (%1)").arg(keyText(saveKey)));
    showOn(ui->QuitButton,
           command(u"QuitAction"_s, keysFor(QKeySequence::Quit, {quitKey}),
                   &TFlyerForm1::QuitButtonClick),
           tr("Quit (%1)").arg(keyText(quitKey)));
    const QKeyCombination deviceKey = Qt::CTRL | Qt::Key_D;
    showOn(addDeviceButton(ui->SaveButton),
           command(u"DeviceAction"_s, {QKeySequence(deviceKey)},
                   onSettingsPage(&TFlyerForm1::DeviceButtonClick)),
           tr("Device\u2026 (%1)").arg(keyText(deviceKey)));
    command(u"NextPageAction"_s,
            keysFor(QKeySequence::NextChild, {nextPageKey, Qt::CTRL | Qt::Key_PageDown}),
            [this] { pages_->showNeighbour(true, *bindings_); });
    command(u"PreviousPageAction"_s,
            keysFor(QKeySequence::PreviousChild, {previousPageKey, Qt::CTRL | Qt::Key_PageUp}),
            [this] { pages_->showNeighbour(false, *bindings_); });
    for (QToolButton* button :
         {ui->OverviewButton, ui->GeneralSettingsButton, ui->LoggerSettingsButton}) {
        button->setToolTip(
            tr("%1 (next page %2, previous page %3)")
                .arg(button->text(), keyText(nextPageKey), keyText(previousPageKey)));
    }
}

// Each control of the settings pages to the setting it holds, in tab order. Errors and findings
// name a setting by its control's accessible name or caption.
void TFlyerForm1::bindSettings() {
    bindings_ = std::make_unique<SettingBindings>(
        std::initializer_list<SettingBinding>{
            Bind<&Settings::baudRate>(ui->BaudRateComboBox),
            Bind<&Settings::messages>(ui->MessagesComboBox),
            Bind<&Settings::area>(ui->AreaComboBox),
            Bind<&Settings::infoRange>(ui->InfoRangeComboBox),
            Bind<&Settings::competitionMode>(ui->CompModeCheckBox),
            Bind<&Settings::aircraftType>(ui->AircraftTypeComboBox),
            Bind<&Settings::deviceId>(ui->DeviceIdEdit),
            Bind<&Settings::logInterval>(ui->LogIntervalComboBox),
            Bind<&Settings::logPilot>(ui->LogPilotEdit),
            Bind<&Settings::logAircraftId>(ui->LogAircraftIdEdit),
            Bind<&Settings::logAircraftType>(ui->LogAircraftTypeEdit),
            Bind<&Settings::logCompetitionClass>(ui->LogCompetitionClassEdit),
            Bind<&Settings::logCompetitionId>(ui->LogCompetitionIdEdit),
        },
        SettingBindings::DeviceIdGroup{ui->DeviceIdRadioButtonAddress, ui->DeviceIdRadioButtonAuto,
                                       ui->DeviceIdHelpButton});
}

// Fills each list from its choice table, showing the table's default row, and makes the two file
// dialogs, which remember for the whole run.
void TFlyerForm1::FormCreate() {
    bindings_->fillLists();
    openDialog_ =
        std::make_unique<ConfigFileDialog>(this, u"OpenDialog"_s, QFileDialog::AcceptOpen);
    saveDialog_ =
        std::make_unique<ConfigFileDialog>(this, u"SaveDialog"_s, QFileDialog::AcceptSave);
}

void TFlyerForm1::ShowPageFor(QAbstractButton* button) {
    pages_->show(button);
}

// Load and Save work on the settings that a page shows: from the overview, whose keys reach
// them without their buttons, General Settings comes first.
void TFlyerForm1::showSettingsForCommand() {
    if (pages_->showsOverview()) {
        pages_->showByKeys(ui->GeneralSettingsButton, *bindings_);
    }
}

void TFlyerForm1::sessionEnding() {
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
    const QStringList cards = Desktop::cards();
    const QString fileName = openDialog_->choose(cards, cardOrHome(cards));
    if (fileName.isEmpty()) {
        return;
    }
    load(fileName);
}

// Only a load that succeeded changes what the window shows.
void TFlyerForm1::load(const QString& fileName) {
    if (!FileQuestions::cardAnswers(this, Command::Load, fileName)) {
        return;
    }
    Result<Loaded> loaded = LoadSettings(fileNameBytes(fileName));
    if (!loaded) {
        showCommandError(Command::Load, {loaded.error()});
        return;
    }
    lastLoaded_ = QFileInfo(fileName).absoluteFilePath();
    lastLoadedCard_ = Desktop::mountedCardHolding(lastLoaded_);
    loadedSinceSave_ = true;
    loadedCompetitionMode_ = loaded.value().settings.competitionMode;
    lastFile_.remember(lastLoaded_, std::move(loaded.value().content), LastFile::Use::Loaded);
    // Lines kept from an earlier file never travel into this one's saves.
    keptLines_ = {};
    bindings_->show(loaded.value().settings);
    // As shown: a value that the window cannot show was replaced, not changed by the user.
    lastKept_ = bindings_->settings();
    showFileInTitle(lastLoaded_, lastLoadedCard_);
    showLoadFindings(fileName, std::move(loaded.value()));
}

void TFlyerForm1::SaveButtonClick() {
    save();
}

// The card is asked before each read and write and after each question, which it may outlast.
bool TFlyerForm1::save() {
    const QStringList cards = Desktop::cards();
    // After a load the save goes where that file's settings belong, not where the dialog was
    // confirmed before: that may be another glider's card.
    if (loadedSinceSave_) {
        const QString place = savePlaceAfterLoad(lastLoaded_, lastLoadedCard_, cards);
        saveDialog_->propose(place, place == lastLoaded_ ? lastLoadedCard_
                                                         : Desktop::mountedCardHolding(place));
    }
    const QString fileName = saveDialog_->choose(cards, cardOrHome(cards));
    if (fileName.isEmpty()) {
        return false;
    }
    loadedSinceSave_ = false;
    // A value that no save can write is named before any question about the file.
    const Settings settings = bindings_->settings();
    if (const Result<std::string, Errors> formatted = FormatConfiguration(settings); !formatted) {
        showCommandError(Command::Save, formatted.error());
        return false;
    }
    if (!FileQuestions::cardAnswers(this, Command::Save, fileName) ||
        !FileQuestions::mayReplace(this, lastFile_, fileName)) {
        return false;
    }
    const std::optional<KeptLines> kept = FileQuestions::linesToKeep(this, keptLines_, fileName);
    if (!kept) {
        return false;
    }
    // Leaving the flag's line out would leave the device as the loaded file set it.
    const bool switchOff = loadedCompetitionMode_ && !settings.competitionMode;
    const Result<std::string, Errors> saved =
        SaveSettings(fileNameBytes(fileName), settings, *kept,
                     switchOff ? FlagsOff::Written : FlagsOff::LeftOut);
    if (!saved) {
        showCommandError(Command::Save, saved.error());
        return false;
    }
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    // Kept over the loaded file itself, the lines are kept as the Load box's tick keeps them.
    if (absolute == lastLoaded_) {
        keptLines_ = *kept;
    }
    lastKept_ = settings;
    lastFile_.remember(absolute, saved.value(), LastFile::Use::Saved);
    showFileInTitle(absolute, Desktop::mountedCardHolding(absolute));
    showDeviceRuleBreaks(fileName, settings, *kept, switchOff);
    return true;
}

// What the device will not take of the file just written, named once after the save, and the
// line that switches competition mode off where the save wrote it.
void TFlyerForm1::showDeviceRuleBreaks(const QString& fileName, const Settings& settings,
                                       const KeptLines& kept, bool competitionModeSwitchedOff) {
    const std::vector<RuleBreak> breaks =
        CheckDeviceRules(settings, kept, loadedCompetitionMode_ && !competitionModeSwitchedOff)
            .breaks;
    const QString text = savedFileText(
        fileName, breaks, [this](const SettingRow& row) { return bindings_->label(row); },
        competitionModeSwitchedOff);
    if (!text.isEmpty()) {
        Desktop::message(this, tr("Save"), text, QMessageBox::Ok,
                         breaks.empty() ? QMessageBox::Information : QMessageBox::Warning);
    }
}

// Every value a save refuses is named in the one box, so that one round of changes serves.
void TFlyerForm1::showCommandError(Command command, const Errors& errors) {
    const auto settingName = [this](const SettingRow* row) {
        return row != nullptr ? bindings_->label(*row) : QString();
    };
    Desktop::message(this, command == Command::Save ? tr("Save") : tr("Load"),
                     errorsText(command, errors, settingName), QMessageBox::Ok,
                     QMessageBox::Warning);
}

void TFlyerForm1::DeviceIdRadioButtonClick() {
    const bool address = ui->DeviceIdRadioButtonAddress->isChecked();
    // Disabling the field that has the focus would make Qt hand the focus on to the next control.
    if (!address && focusWidget() == ui->DeviceIdEdit) {
        parkFocus();
    }
    ui->DeviceIdEdit->setEnabled(address);
    ui->DeviceIdHelpButton->setEnabled(address);
    // Tab stops at the selected mode only.
    ui->DeviceIdRadioButtonAuto->setFocusPolicy(address ? Qt::ClickFocus : Qt::StrongFocus);
    ui->DeviceIdRadioButtonAddress->setFocusPolicy(address ? Qt::StrongFocus : Qt::ClickFocus);
}

void TFlyerForm1::DeviceIdEditChange() {
    QLineEdit* edit = ui->DeviceIdEdit;
    const QString upper = QString::fromStdString(UpperCaseAscii(edit->text().toStdString()));
    if (upper != edit->text()) {
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    }
}

void TFlyerForm1::DeviceIdEditExit(const QString& text) {
    if (IsValidDeviceId(text.toStdString())) {
        return;
    }
    Desktop::message(this, tr("Error"),
                     tr("Illegal value! A 6-letter sequence of the letters 0-9 and A-F is "
                        "expected"),
                     QMessageBox::Ok);
    QLineEdit* edit = ui->DeviceIdEdit;
    if (edit->isVisible() && edit->isEnabled()) {
        edit->setFocus(Qt::OtherFocusReason);
    }
    Desktop::beep();
}

void TFlyerForm1::DeviceIdHelpButtonClick() {
    TAircraftAddressHelpForm::showModalFor(this);
}

// Made when first asked for: nothing of the device link runs at start-up.
void TFlyerForm1::DeviceButtonClick() {
    auto* window = new DeviceWindow(
        this, {.settings = [this] { return bindings_->settings(); },
               .label = [this](const SettingRow& row) { return bindings_->label(row); },
               .show =
                   [this](const QString& source, const std::string& text) {
                       Loaded loaded = ReadConfiguration(text);
                       bindings_->show(loaded.settings);
                       // The device's values are no file whose lines a save could keep.
                       showLoadFindings(source, {loaded.settings, std::move(loaded.findings), {}});
                   }});
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

// The window itself holds the focus when no control should.
void TFlyerForm1::parkFocus() {
    if (deviceIdGuard_ != nullptr) {
        deviceIdGuard_->focusTakenByWindow();
    }
    setFocus(Qt::OtherFocusReason);
}

bool TFlyerForm1::focusNextPrevChild(bool next) {
    if (deviceIdGuard_ != nullptr && deviceIdGuard_->stopsTab()) {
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
    if (sessionEnding_) {
        event.accept();
        return;
    }
    const bool closes =
        hasUnsavedChanges()
            ? maybeSave()
            : Desktop::message(this, tr("Quit"), tr("Quit?"), QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::NoIcon, QMessageBox::Ok) == QMessageBox::Ok;
    if (closes) {
        event.accept();
    } else {
        event.ignore();
    }
}

// As Qt's Application example asks: Save the default, so that Return loses nothing.
bool TFlyerForm1::maybeSave() {
    const QMessageBox::StandardButton answer = Desktop::message(
        this, tr("Quit"), tr("The settings have changed since the last save. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Warning,
        QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        return save();
    }
    return answer == QMessageBox::Discard;
}

// The session ends (a logout): unsaved changes are offered for saving where the session manager
// lets the window ask; where it does not, nothing is saved or said. The window then closes
// without asking, unless the user cancelled, which cancels the logout. Nothing is kept between
// runs, so the session need not start the program again.
void TFlyerForm1::commitData(QSessionManager& manager) {
    manager.setRestartHint(QSessionManager::RestartNever);
    if (hasUnsavedChanges() && Desktop::allowsInteraction(manager) && !maybeSave()) {
        manager.cancel();
        return;
    }
    sessionEnding();
}

// In automatic mode the device ID field's text is not written, so a text left there is no change.
bool TFlyerForm1::hasUnsavedChanges() const {
    return asWritten(bindings_->settings()) != asWritten(lastKept_);
}

void TFlyerForm1::showModified() {
    setWindowModified(hasUnsavedChanges());
}

// The caption first, then the file loaded or saved last and the card or folder it lies in, and
// the desktop's "*" while there are unsaved changes: where the settings went stays in sight.
void TFlyerForm1::showFileInTitle(const QString& fileName, const QString& card) {
    setWindowTitle(varnix::windowTitle(caption_, fileName, card));
    showModified();
}

void TFlyerForm1::loadFile(const QString& fileName) {
    const QFileInfo file(fileName);
    if (ui->OverviewButton->isChecked()) {
        ui->GeneralSettingsButton->click();
    }
    openDialog_->propose(file.absoluteFilePath());
    load(file.absoluteFilePath());
}

void TFlyerForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TFlyerForm1::dropEvent(QDropEvent* event) {
    const QString fileName = droppedFile(event->mimeData());
    if (fileName.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The file manager waits until the drop returns; an error box must not hold it up.
    QMetaObject::invokeMethod(
        this, [this, fileName] { loadFile(fileName); }, Qt::QueuedConnection);
}

// Queued, so that the box comes after the device ID field's check, which showing the settings
// may have queued. Where the file has lines that a save could keep, the box offers to keep them.
void TFlyerForm1::showLoadFindings(const QString& fileName, Loaded loaded) {
    if (loaded.findings.empty()) {
        return;
    }
    const FindingNames names{
        .label = [this](const SettingRow& row) { return bindings_->label(row); },
        .automatic = ui->DeviceIdRadioButtonAuto->text(),
    };
    QString text = loadFindingsText(fileName, loaded.findings, names);
    // The task declaration and the device's rules over the lines offered, in the pilot's words.
    if (const QString kept = keptLinesText(KeptLinesPart(loaded.deviceCheck)); !kept.isEmpty()) {
        text = kept + u"\n\n"_s + text;
    }
    QMetaObject::invokeMethod(
        this,
        [this, text, lines = std::move(loaded.keptLines)]() mutable {
            bool keep = false;
            Desktop::message(this, tr("Load"), text, QMessageBox::Ok, QMessageBox::Information,
                             lines.lines.empty() ? QString() : tr("Keep these lines when saving"),
                             keep);
            if (keep) {
                keptLines_ = std::move(lines);
            }
        },
        Qt::QueuedConnection);
}

QWidget* TFlyerForm1::settingControl(const SettingRow& row) const {
    return bindings_->control(row);
}

} // namespace varnix
