#include "FlyerForm.h"

#include "AircraftAddressHelpForm.h"
#include "ComboBoxChoiceList.h"
#include "Contact.h"
#include "DesignScale.h"
#include "Desktop.h"
#include "DeviceIdGuard.h"
#include "DeviceRuleMark.h"
#include "DeviceRuleText.h"
#include "FileDialogs.h"
#include "Header.h"
#include "LoadFindingText.h"
#include "PageButton.h"
#include "Pictures.h"
#include "SettingBindings.h"
#include "commands.h"
#include "config_writer.h"
#include "device_rules.h"
#include "file_io.h"
#include "setting_table.h"
#include "ui_FlyerForm.h"
#include "value_reader.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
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
constexpr QColor HeaderSkyBlue(0x87, 0xCE, 0xEB);
constexpr QColor HeaderLightBlue(0xD8, 0xEE, 0xFF);

// A translated caption may need more room than the design gives Load and Save. The bar is empty
// to their right, so a button whose glyph and caption would be cut grows to its size hint and
// Save moves along; a caption that fits keeps the design.
void fitCommandButtons(QToolButton* load, QToolButton* save) {
    const auto fit = [](QToolButton* button) {
        // As the style draws it: glyph, a 4-pixel gap, caption, and 3 pixels each side.
        const int content = button->iconSize().width() + 4 +
                            button->fontMetrics().horizontalAdvance(button->text()) + 2 * 3;
        if (content > button->width()) {
            button->resize(std::max(content, button->sizeHint().width()), button->height());
        }
    };
    fit(load);
    save->move(std::max(save->x(), load->geometry().right() + 1), save->y());
    fit(save);
}

// The desktop's keys for a command, and after them those of promised that the desktop lacks:
// a platform without a key for quitting, say, still quits with Ctrl+Q.
QList<QKeySequence> keysFor(QKeySequence::StandardKey command,
                            std::initializer_list<QKeyCombination> promised) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeyCombination key : promised) {
        if (!keys.contains(QKeySequence(key))) {
            keys.append(QKeySequence(key));
        }
    }
    return keys;
}

// A key as the desktop writes it.
QString keyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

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

// "A, B and C".
QString listed(const QStringList& parts) {
    if (parts.size() < 2) {
        return parts.value(0);
    }
    return TFlyerForm1::tr("%1 and %2")
        .arg(parts.mid(0, parts.size() - 1).join(u", "_s), parts.constLast());
}

// What of a file that a save replaces its settings alone would leave out, in the pilot's words:
// the task, comment lines, lines of keys that the window does not show and other text.
QString leftOutText(const QString& name, const KeptLines& kept) {
    const DeviceCheck check = CheckKeptLines(kept);
    const auto isTaskLine = [&check](std::string_view keyword) {
        return !check.tasks.empty() && (keyword == "NEWTASK" || keyword == "ADDWP");
    };
    qsizetype comments = 0;
    qsizetype keyed = 0;
    qsizetype other = 0;
    QStringList keys;
    for (const std::string_view line : kept.lines) {
        const std::string_view text =
            line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        const std::string_view keyword =
            text.starts_with(LinePrefix) ? LineKeyword(text) : std::string_view();
        if (text.starts_with("//")) {
            ++comments;
        } else if (isTaskLine(keyword)) {
            continue;
        } else if (!keyword.empty()) {
            ++keyed;
            const QString key =
                QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size()));
            if (!keys.contains(key)) {
                keys.append(key);
            }
        } else {
            ++other;
        }
    }
    QStringList parts;
    if (check.tasks.size() == 1) {
        const TaskDeclaration& task = check.tasks.front();
        const int waypoints = static_cast<int>(task.waypoints);
        parts.append(
            task.name.empty()
                ? TFlyerForm1::tr("a task without a name with %n waypoint(s)", "", waypoints)
                : TFlyerForm1::tr("the task \u201c%1\u201d with %n waypoint(s)", "", waypoints)
                      .arg(QString::fromUtf8(task.name.data(),
                                             static_cast<qsizetype>(task.name.size()))));
    } else if (check.tasks.size() > 1) {
        parts.append(
            TFlyerForm1::tr("%n task declaration(s)", "", static_cast<int>(check.tasks.size())));
    }
    if (keyed > 0) {
        constexpr qsizetype NamedKeys = 6;
        QString names = keys.mid(0, NamedKeys).join(u", "_s);
        if (keys.size() > NamedKeys) {
            names += u", \u2026"_s;
        }
        parts.append(TFlyerForm1::tr("%n line(s) of other keys (%1)", "", static_cast<int>(keyed))
                         .arg(names));
    }
    if (comments > 0) {
        parts.append(TFlyerForm1::tr("%n comment line(s)", "", static_cast<int>(comments)));
    }
    if (other > 0) {
        parts.append(TFlyerForm1::tr("%n other line(s)", "", static_cast<int>(other)));
    }
    return TFlyerForm1::tr("%1 holds %2, which a save of the settings alone leaves out. Keep them?")
        .arg(name, listed(parts));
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

    showPictures(scale.factor());
    fitCommandButtons(ui->LoadButton, ui->SaveButton);
    // Of the header only the lettering tells something.
    for (QWidget* picture :
         {ui->HeaderFillerImage, ui->HeaderBandImage, ui->HeaderPropellerImage}) {
        ui->HeaderPanel->markDecoration(picture);
    }

    // The group keeps one page button checked; its ids are the pages' places in pages().
    ui->PageButtons->setId(ui->OverviewButton, 0);
    ui->PageButtons->setId(ui->GeneralSettingsButton, 1);
    ui->PageButtons->setId(ui->LoggerSettingsButton, 2);
    connect(ui->OverviewButton, &QToolButton::clicked, this, &TFlyerForm1::OverviewButtonClick);
    connect(ui->GeneralSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::GeneralSettingsButtonClick);
    connect(ui->LoggerSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::LoggerSettingsButtonClick);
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

    setUpCommands();

    connect(qApp, &QGuiApplication::commitDataRequest, this, &TFlyerForm1::commitData);
    setAcceptDrops(true);
    lastKept_ = settingsFromControls();

    // The title marks unsaved changes as the settings change.
    for (const auto& [control, row] : *bindings_) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::currentIndexChanged, this, &TFlyerForm1::showModified);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            connect(check, &QCheckBox::toggled, this, &TFlyerForm1::showModified);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            connect(edit, &QLineEdit::textChanged, this, &TFlyerForm1::showModified);
        }
    }
    for (QRadioButton* button : {ui->DeviceIdRadioButtonAuto, ui->DeviceIdRadioButtonAddress}) {
        connect(button, &QRadioButton::toggled, this, &TFlyerForm1::showModified);
    }
    caption_ = windowTitle();
    showFileInTitle({}, {});
}

TFlyerForm1::~TFlyerForm1() = default;

// The whole job without a mouse: each command is an action that holds its keys, tooltip and
// enabled state, and Load, Save and Quit show theirs, keeping their design's caption and glyph.
// The desktop's keys for opening, saving, quitting and a tab widget's pages come with the ones
// README promises, which the tooltips name. The window holds every action, so the keys act on
// every page.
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
    const auto showOn = [](QToolButton* button, QAction* action, const QString& toolTip) {
        action->setText(button->text());
        action->setIcon(button->icon());
        action->setToolTip(toolTip);
        button->setDefaultAction(action);
    };
    showOn(ui->LoadButton,
           command(u"LoadAction"_s, keysFor(QKeySequence::Open, {loadKey}),
                   [this] {
                       showSettingsForCommand();
                       LoadButtonClick();
                   }),
           tr("Load (%1)").arg(keyText(loadKey)));
    showOn(ui->SaveButton,
           command(u"SaveAction"_s, keysFor(QKeySequence::Save, {saveKey}),
                   [this] {
                       showSettingsForCommand();
                       SaveButtonClick();
                   }),
           tr("Save (%1)").arg(keyText(saveKey)));
    showOn(ui->QuitButton,
           command(u"QuitAction"_s, keysFor(QKeySequence::Quit, {quitKey}),
                   &TFlyerForm1::QuitButtonClick),
           tr("Quit (%1)").arg(keyText(quitKey)));
    command(u"NextPageAction"_s,
            keysFor(QKeySequence::NextChild, {nextPageKey, Qt::CTRL | Qt::Key_PageDown}),
            [this] { showNeighbourPage(true); });
    command(u"PreviousPageAction"_s,
            keysFor(QKeySequence::PreviousChild, {previousPageKey, Qt::CTRL | Qt::Key_PageUp}),
            [this] { showNeighbourPage(false); });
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
        ui->DeviceIdRadioButtonAddress, ui->DeviceIdRadioButtonAuto);
    for (const auto& [control, row] : *bindings_) {
        if (row->kind == SettingKind::Text) {
            // Each free text takes as many characters as its line of the file can hold.
            static_cast<QLineEdit*>(control)->setMaxLength(
                static_cast<int>(MaxValueLength(row->Keyword())));
            new DeviceRuleMark(static_cast<QLineEdit*>(control), *row);
        }
    }

    // Tab goes through the bound controls in this order; the device ID field comes with its
    // mode buttons before it and its help button after it.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const auto& [control, row] : *bindings_) {
        if (row->kind == SettingKind::DeviceId) {
            chain(ui->DeviceIdRadioButtonAuto);
            chain(ui->DeviceIdRadioButtonAddress);
            chain(control);
            chain(ui->DeviceIdHelpButton);
        } else {
            chain(control);
        }
    }
}

// Fills each list of the bindings from its choice table, showing the table's default row, and
// makes the two file dialogs, which remember for the whole run.
void TFlyerForm1::FormCreate() {
    for (const auto& [control, row] : *bindings_) {
        if (row->kind != SettingKind::List) {
            continue;
        }
        auto* combo = static_cast<QComboBox*>(control);
        ComboBoxChoiceList list(combo);
        FillComboBox(list, *row->table);
        // A wheel turned over a list that does not have the focus changes nothing.
        combo->installEventFilter(this);
    }
    openDialog_ =
        std::make_unique<ConfigFileDialog>(this, u"OpenDialog"_s, QFileDialog::AcceptOpen);
    saveDialog_ =
        std::make_unique<ConfigFileDialog>(this, u"SaveDialog"_s, QFileDialog::AcceptSave);
}

void TFlyerForm1::showPictures(qreal scaleFactor) {
    // The header's bands are one colour each, the lettering's sky blue and a lighter one: fills,
    // not pictures.
    for (const auto& [label, colour] : {std::pair{ui->HeaderFillerImage, HeaderSkyBlue},
                                        std::pair{ui->HeaderBandImage, HeaderLightBlue}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    const std::pair<QLabel*, QString> pictures[] = {
        {ui->HeaderTitleImage, u":/artwork/header-title.jpg"_s},
        {ui->HeaderPropellerImage, u":/artwork/header-propeller.jpg"_s},
        {ui->OverviewImage, u":/artwork/overview.jpg"_s},
    };
    const qreal pixelRatio = screen()->devicePixelRatio();
    for (const auto& [label, path] : pictures) {
        label->setPixmap(artworkPixmap(path, label->size(), pixelRatio));
    }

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

// The pages in the order of their buttons' ids in PageButtons; the overview stands for the whole
// control area under it.
std::array<QWidget*, 3> TFlyerForm1::pages() const {
    return {ui->OverviewPanel, ui->GeneralSettingsPanel, ui->LoggerSettingsPanel};
}

void TFlyerForm1::ShowPageFor(QAbstractButton* button) {
    const int id = ui->PageButtons->id(button);
    if (id < 0) {
        return;
    }
    const std::array<QWidget*, 3> all = pages();
    QWidget* shown = all[static_cast<std::size_t>(id)];
    // Hiding a page that holds the focus would make Qt hand it to the next control; showing a
    // page focuses nothing. An activated window with no focus would also pick a control, so the
    // window keeps the focus itself.
    QWidget* focused = focusWidget();
    const bool focusOnHiddenPage =
        focused != nullptr && std::any_of(all.begin(), all.end(), [&](QWidget* page) {
            return page != shown && page->isAncestorOf(focused);
        });
    if (focused == nullptr || focusOnHiddenPage) {
        parkFocus();
    }
    for (QWidget* page : all) {
        page->setVisible(page == shown);
    }
    // The overview lies over the control area; hiding the area as well keeps Load and Save out
    // of reach of the keyboard and of assistive tools, not only of the mouse.
    ui->ControlPanel->setVisible(shown != ui->OverviewPanel);
}

// As a tab widget's Ctrl+Tab: round the three pages, the overview coming after Logger Settings.
void TFlyerForm1::showNeighbourPage(bool next) {
    const int count = static_cast<int>(pages().size());
    const int shown = ui->PageButtons->checkedId();
    showPageByKeys(ui->PageButtons->button((next ? shown + 1 : shown + count - 1) % count));
}

// A page shown by a key is shown as its button shows it, and the keys then go on in the page's
// first control, where a click on a page button puts the focus nowhere.
void TFlyerForm1::showPageByKeys(QAbstractButton* pageButton) {
    pageButton->click();
    // The bindings are in tab order; the overview has none. Given by a key, the focus shows its
    // frame, which Qt draws only after the keyboard moved the focus.
    for (const auto& [control, row] : *bindings_) {
        if (control->isVisible()) {
            control->setFocus(Qt::ShortcutFocusReason);
            break;
        }
    }
}

// Load and Save work on the settings that a page shows: from the overview, whose keys reach
// them without their buttons, General Settings comes first.
void TFlyerForm1::showSettingsForCommand() {
    if (ui->OverviewButton->isChecked()) {
        showPageByKeys(ui->GeneralSettingsButton);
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
    // Each dialog costs a noticeable part of the start-up, so it is made when first needed and
    // then kept for the window's life.

    const QStringList cards = Desktop::cards();
    const QString fileName = openDialog_->choose(cards, cardOrHome(cards));
    if (fileName.isEmpty()) {
        return;
    }
    load(fileName);
}

// Only a load that succeeded changes what the window shows.
void TFlyerForm1::load(const QString& fileName) {
    if (!cardAnswers(Command::Load, fileName)) {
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
    showSettings(loaded.value().settings);
    // As shown: a value that the window cannot show was replaced, not changed by the user.
    lastKept_ = settingsFromControls();
    showFileInTitle(lastLoaded_, lastLoadedCard_);
    showLoadFindings(fileName, loaded.value().findings, std::move(loaded.value().keptLines),
                     loaded.value().deviceCheck);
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
    const Settings settings = settingsFromControls();
    if (const Result<std::string, Errors> formatted = FormatConfiguration(settings); !formatted) {
        showCommandError(Command::Save, formatted.error());
        return false;
    }
    if (!cardAnswers(Command::Save, fileName)) {
        return false;
    }
    if (lastFile_.changedBeforeReplacing(fileName)) {
        const QString question =
            lastFile_.use() == LastFile::Use::Loaded
                ? tr("%1 was changed by another program since it was loaded. Replace it?")
                : tr("%1 was changed by another program since it was saved. Replace it?");
        if (Desktop::ask(this, tr("Save"), question.arg(lastFile_.name()),
                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
                         QMessageBox::Cancel,
                         {{QMessageBox::Ok, tr("Replace")}}) != QMessageBox::Ok ||
            !cardAnswers(Command::Save, fileName)) {
            return false;
        }
    }
    const std::optional<KeptLines> kept = linesToKeep(fileName);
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

// The lines that the pilot kept at the load; else, when the file about to be replaced holds lines
// that a save of the settings alone leaves out (a task, comments, other keys), those lines if the
// pilot keeps them, which is the default. A new file, or one of settings only, asks nothing. Read
// right after its card answered.
std::optional<KeptLines> TFlyerForm1::linesToKeep(const QString& fileName) {
    if (!keptLines_.lines.empty()) {
        return keptLines_;
    }
    const Result<std::string> bytes =
        ReadRegularFile(fileNameBytes(fileName), MaxConfigurationFileSize);
    // A file that is not there holds nothing; one that cannot be read is the save's to refuse.
    if (!bytes) {
        return KeptLines{};
    }
    Loaded there = ReadConfiguration(bytes.value());
    if (there.keptLines.lines.empty()) {
        return KeptLines{};
    }
    const QMessageBox::StandardButton answer = Desktop::ask(
        this, tr("Save"), leftOutText(QFileInfo(fileName).fileName(), there.keptLines),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
        QMessageBox::Yes, {{QMessageBox::Yes, tr("Keep")}, {QMessageBox::No, tr("Leave Out")}});
    if ((answer != QMessageBox::Yes && answer != QMessageBox::No) ||
        !cardAnswers(Command::Save, fileName)) {
        return std::nullopt;
    }
    return answer == QMessageBox::Yes ? std::move(there.keptLines) : KeptLines{};
}

// What the device will not take of the file just written, named once after the save, and the
// line that switches competition mode off where the save wrote it.
void TFlyerForm1::showDeviceRuleBreaks(const QString& fileName, const Settings& settings,
                                       const KeptLines& kept, bool competitionModeSwitchedOff) {
    QString text = savedRuleBreaksText(
        fileName,
        CheckDeviceRules(settings, kept, loadedCompetitionMode_ && !competitionModeSwitchedOff)
            .breaks,
        [this](const SettingRow& row) { return settingLabel(row); });
    const bool warning = !text.isEmpty();
    if (competitionModeSwitchedOff) {
        const QString note =
            tr("The file loaded last switched competition mode on. \"%1\" holds the line that "
               "switches it off again, which the device takes at its next start.")
                .arg(fileName);
        text = text.isEmpty() ? note : text + u"\n\n"_s + note;
    }
    if (!text.isEmpty()) {
        Desktop::message(this, tr("Save"), text, QMessageBox::Ok,
                         warning ? QMessageBox::Warning : QMessageBox::Information);
    }
}

bool TFlyerForm1::cardAnswers(Command command, const QString& fileName) {
    const QString card = Desktop::silentCard(QFileInfo(fileName).absoluteFilePath());
    if (card.isEmpty()) {
        return true;
    }
    const QString text = command == Command::Save
                             ? tr("The card \"%1\" does not answer. Nothing was written to \"%2\".")
                             : tr("The card \"%1\" does not answer. Nothing was read from \"%2\".");
    Desktop::message(this, command == Command::Save ? tr("Save") : tr("Load"),
                     text.arg(card, fileName), QMessageBox::Ok, QMessageBox::Warning);
    return false;
}

// Every value a save refuses is named in the one box, so that one round of changes serves.
void TFlyerForm1::showCommandError(Command command, const Errors& errors) {
    const auto settingName = [this](const SettingRow* row) {
        return row != nullptr ? settingLabel(*row) : QString();
    };
    Desktop::message(this, command == Command::Save ? tr("Save") : tr("Load"),
                     errorsText(command, errors, settingName), QMessageBox::Ok,
                     QMessageBox::Warning);
}

Settings TFlyerForm1::settingsFromControls() const {
    return bindings_->settings();
}

void TFlyerForm1::showSettings(const Settings& s) {
    bindings_->show(s);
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
    return asWritten(settingsFromControls()) != asWritten(lastKept_);
}

void TFlyerForm1::showModified() {
    setWindowModified(hasUnsavedChanges());
}

// The caption first, then the file loaded or saved last and the card or folder it lies in, and
// the desktop's "*" while there are unsaved changes: where the settings went stays in sight.
void TFlyerForm1::showFileInTitle(const QString& fileName, const QString& card) {
    // Qt shows "[*]" as the mark; doubled, a name shows it as written.
    const auto escaped = [](QString text) { return text.replace(u"[*]"_s, u"[*][*]"_s); };
    QString title = caption_;
    if (!fileName.isEmpty()) {
        const QFileInfo file(fileName);
        const QString place = QFileInfo(card.isEmpty() ? file.path() : card).fileName();
        title += u" \u2013 "_s + escaped(file.fileName()) + u"[*]"_s;
        if (!place.isEmpty()) {
            title += u" ("_s + escaped(place) + u')';
        }
    } else {
        title += u"[*]"_s;
    }
    setWindowTitle(title);
    showModified();
}

// A wheel turned over a list that does not have the focus changes nothing.
bool TFlyerForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched) != nullptr &&
        !static_cast<QWidget*>(watched)->hasFocus()) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The one local file, not a folder, that a drag carries; empty for anything else.
QString droppedFile(const QMimeData* data) {
    const QList<QUrl> urls = data != nullptr ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return {};
    }
    const QString fileName = urls.constFirst().toLocalFile();
    // Asking a card that does not answer whether this is a file would wait as long as the card;
    // the load names the card instead.
    if (!Desktop::silentCard(fileName).isEmpty()) {
        return fileName;
    }
    return QFileInfo(fileName).isFile() ? fileName : QString();
}

} // namespace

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
void TFlyerForm1::showLoadFindings(const QString& fileName, const std::vector<Finding>& findings,
                                   KeptLines keptLines, const DeviceCheck& deviceCheck) {
    if (findings.empty()) {
        return;
    }
    const FindingNames names{
        .label = [this](const SettingRow& row) { return settingLabel(row); },
        .automatic = ui->DeviceIdRadioButtonAuto->text(),
    };
    QString text = loadFindingsText(fileName, findings, names);
    // The task declaration and the device's rules over the lines offered, in the pilot's words.
    if (const QString kept = keptLinesText(KeptLinesPart(deviceCheck)); !kept.isEmpty()) {
        text = kept + u"\n\n"_s + text;
    }
    QMetaObject::invokeMethod(
        this,
        [this, text, lines = std::move(keptLines)]() mutable {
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

// The name by which the window shows the setting: its control's accessible name or caption.
QString TFlyerForm1::settingLabel(const SettingRow& row) const {
    const QWidget* control = settingControl(row);
    if (control == nullptr) {
        return QString::fromUtf8(row.Keyword());
    }
    if (const QString name = control->accessibleName(); !name.isEmpty()) {
        return name;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    return QString::fromUtf8(row.Keyword());
}

} // namespace varnix
