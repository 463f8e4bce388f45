#include "FlyerForm.h"

#include "AircraftAddressHelpForm.h"
#include "ComboBoxChoiceList.h"
#include "Contact.h"
#include "ControlEdges.h"
#include "DesignScale.h"
#include "Desktop.h"
#include "DeviceIdGuard.h"
#include "LoadFindingText.h"
#include "Pictures.h"
#include "commands.h"
#include "config_writer.h"
#include "setting_table.h"
#include "ui_FlyerForm.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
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
#include <QShortcut>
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

const QString DefaultFileName = u"flarmcfg.txt"_s;
// Shown as "flarmcfg.txt" and "*.*"; on Linux a name without a dot is a file as well, so the
// second filter's pattern is "*".
const QStringList FileNameFilters{u"flarmcfg.txt (flarmcfg.txt)"_s, u"*.* (*)"_s};

QFileDialog* makeFileDialog(QWidget* owner, const QString& name, QFileDialog::AcceptMode mode) {
    // Named explicitly, the folder is not the one that Qt shares among new dialogs: each dialog
    // remembers for itself.
    auto* dialog = new QFileDialog(owner, QString(), QDir::homePath());
    dialog->setObjectName(name);
    // Qt's own dialog on every desktop: it lists the cards, and it keeps nothing between runs,
    // where GNOME's would record the files in the user's recent list.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    // The open dialog takes a name that does not exist; the load then says so.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(FileNameFilters);
    return dialog;
}

// Before the user has confirmed a dialog it starts on the card, if there is exactly one.
QString cardOrHome(const QStringList& cards) {
    return cards.size() == 1 ? cards.constFirst() : QDir::homePath();
}

// The cards join the dialog's usual places; cards gone since the dialog was last shown leave
// them. A place that the user added stays.
void showCardsAmongPlaces(QFileDialog* dialog, const QStringList& cards) {
    const char* const Shown = "varnixCardPlaces";
    const QList<QUrl> shownBefore = dialog->property(Shown).value<QList<QUrl>>();
    QList<QUrl> places;
    for (const QUrl& place : dialog->sidebarUrls()) {
        if (!shownBefore.contains(place)) {
            places.append(place);
        }
    }
    QList<QUrl> cardPlaces;
    for (const QString& card : cards) {
        const QUrl place = QUrl::fromLocalFile(card);
        if (!places.contains(place)) {
            cardPlaces.append(place);
        }
    }
    dialog->setSidebarUrls(places + cardPlaces);
    dialog->setProperty(Shown, QVariant::fromValue(cardPlaces));
}

// The dialog names the chosen filter as it shows it, but selects a filter only by its whole text.
QString chosenNameFilter(const QFileDialog& dialog) {
    const QString shown = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (const QString& filter : filters) {
        if (filter == shown || filter.startsWith(shown + u" ("_s)) {
            return filter;
        }
    }
    return filters.value(0);
}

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

std::string fileNameBytes(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

TFlyerForm1::TFlyerForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FlyerForm1>()) {
    // Set before the controls exist, so that none of them loads the default font first.
    setFont(designFont(TextFontFamily, 13));
    ui->setupUi(this);
    FormCreate();
    bindSettings();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const DesignScale scale = DesignScale::ofScreen(screen());
    scale.applyToChildren(this);
    setFixedSize(scale.size(DesignClientSize));
    for (QWidget* page : {ui->GeneralSettingsPanel, ui->LoggerSettingsPanel}) {
        ControlEdges::keepVisibleIn(page);
    }

    const QFont buttonFont = designFont(ButtonFontFamily, 15);
    for (QToolButton* button : {ui->OverviewButton, ui->GeneralSettingsButton,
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
            if (selected) {
                DeviceIdRadioButtonClick();
            }
        });
    }
    connect(ui->DeviceIdEdit, &QLineEdit::textChanged, this, &TFlyerForm1::DeviceIdEditChange);
    connect(ui->DeviceIdHelpButton, &QPushButton::clicked, this,
            &TFlyerForm1::DeviceIdHelpButtonClick);
    deviceIdGuard_ = new DeviceIdGuard(this, ui->DeviceIdEdit);
    connect(deviceIdGuard_, &DeviceIdGuard::exitCheckDue, this, &TFlyerForm1::DeviceIdEditExit);
    // The start state of the device ID group follows from the selected mode.
    DeviceIdRadioButtonClick();

    // The whole job without a mouse, with the keys that editors and tab widgets use. A button's
    // shortcut works only while the button shows: Load and Save with a settings page.
    ui->LoadButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ui->SaveButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ui->QuitButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    auto* nextPage = new QShortcut(this);
    nextPage->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    connect(nextPage, &QShortcut::activated, this, [this] { showNeighbourPage(true); });
    auto* previousPage = new QShortcut(this);
    previousPage->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                           QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    connect(previousPage, &QShortcut::activated, this, [this] { showNeighbourPage(false); });

    // Nothing is kept between runs, so the session need not start the program again.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        sessionEnding();
    });
    setAcceptDrops(true);
}

TFlyerForm1::~TFlyerForm1() = default;

namespace {

// The control that shows a setting of each kind.
template <SettingKind Kind> struct ControlOfKind;
template <> struct ControlOfKind<SettingKind::List> { using Type = QComboBox; };
template <> struct ControlOfKind<SettingKind::Flag> { using Type = QCheckBox; };
template <> struct ControlOfKind<SettingKind::DeviceId> { using Type = QLineEdit; };
template <> struct ControlOfKind<SettingKind::Text> { using Type = QLineEdit; };

// A control of another kind than its row's does not build.
template <auto Member, typename Control = typename ControlOfKind<RowOf(Member).kind>::Type>
std::pair<Control*, const SettingRow*> bound(Control* control) {
    return {control, &RowOf(Member)};
}

} // namespace

// Each control of the settings pages to the setting it holds, in tab order. Errors and findings
// name a setting by its control's accessible name or caption.
void TFlyerForm1::bindSettings() {
    const std::pair<QWidget*, const SettingRow*> controls[] = {
        bound<&Settings::baudRate>(ui->BaudRateComboBox),
        bound<&Settings::messages>(ui->MessagesComboBox),
        bound<&Settings::area>(ui->AreaComboBox),
        bound<&Settings::infoRange>(ui->InfoRangeComboBox),
        bound<&Settings::competitionMode>(ui->CompModeCheckBox),
        bound<&Settings::aircraftType>(ui->AircraftTypeComboBox),
        bound<&Settings::deviceId>(ui->DeviceIdEdit),
        bound<&Settings::logInterval>(ui->LogIntervalComboBox),
        bound<&Settings::logPilot>(ui->LogPilotEdit),
        bound<&Settings::logAircraftId>(ui->LogAircraftIdEdit),
        bound<&Settings::logAircraftType>(ui->LogAircraftTypeEdit),
        bound<&Settings::logCompetitionClass>(ui->LogCompetitionClassEdit),
        bound<&Settings::logCompetitionId>(ui->LogCompetitionIdEdit),
    };
    for (const auto& [control, row] : controls) {
        bindings_.push_back({control, row});
        if (row->kind == SettingKind::Text) {
            // Each free text takes as many characters as its line of the file can hold.
            static_cast<QLineEdit*>(control)->setMaxLength(
                static_cast<int>(MaxValueLength(row->Keyword())));
        }
    }
    // A row without a control would be saved as its default whatever the user chose, and a
    // loaded value dropped; a row with two would be saved from one and loaded into both. A list
    // that FormCreate left empty could show nothing. Each is a mistake in the code, so every
    // build stops here when the window is created, the tests' builds included.
    for (const SettingRow& row : SettingTable) {
        const auto controlsOfRow =
            std::count_if(bindings_.begin(), bindings_.end(),
                          [&row](const SettingBinding& b) { return b.row == &row; });
        if (controlsOfRow != 1) {
            qFatal("TFlyerForm1::bindSettings: setting %.*s is bound to %d controls, not one",
                   static_cast<int>(row.Keyword().size()), row.Keyword().data(),
                   static_cast<int>(controlsOfRow));
        }
    }
    for (const SettingBinding& binding : bindings_) {
        if (binding.row->kind == SettingKind::List &&
            static_cast<QComboBox*>(binding.control)->count() !=
                static_cast<int>(binding.row->table->size())) {
            qFatal("TFlyerForm1::bindSettings: the list of setting %.*s was not filled by "
                   "FormCreate",
                   static_cast<int>(binding.row->Keyword().size()), binding.row->Keyword().data());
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
    for (const SettingBinding& binding : bindings_) {
        if (binding.row->kind == SettingKind::DeviceId) {
            chain(ui->DeviceIdRadioButtonAuto);
            chain(ui->DeviceIdRadioButtonAddress);
            chain(binding.control);
            chain(ui->DeviceIdHelpButton);
        } else {
            chain(binding.control);
        }
    }
}

void TFlyerForm1::FormCreate() {
    const std::pair<QComboBox*, const SettingRow*> lists[] = {
        bound<&Settings::infoRange>(ui->InfoRangeComboBox),
        bound<&Settings::baudRate>(ui->BaudRateComboBox),
        bound<&Settings::messages>(ui->MessagesComboBox),
        bound<&Settings::area>(ui->AreaComboBox),
        bound<&Settings::aircraftType>(ui->AircraftTypeComboBox),
        bound<&Settings::logInterval>(ui->LogIntervalComboBox),
    };
    for (const auto& [combo, row] : lists) {
        ComboBoxChoiceList list(combo);
        FillComboBox(list, *row->table);
        // A wheel turned over a list that does not have the focus changes nothing.
        combo->installEventFilter(this);
    }

    openFile_ = {QString(), FileNameFilters.first()};
    saveFile_ = openFile_;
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

void TFlyerForm1::ShowPageFor(const QAbstractButton* button) {
    // Each page button and the page it shows; the overview stands for the whole control area
    // under it.
    const std::pair<const QAbstractButton*, QWidget*> pages[] = {
        {ui->OverviewButton, ui->OverviewPanel},
        {ui->GeneralSettingsButton, ui->GeneralSettingsPanel},
        {ui->LoggerSettingsButton, ui->LoggerSettingsPanel},
    };
    const auto shown = std::find_if(std::begin(pages), std::end(pages),
                                    [button](const auto& page) { return page.first == button; });
    if (shown == std::end(pages)) {
        return;
    }
    // Hiding a page that holds the focus would make Qt hand it to the next control; showing a
    // page focuses nothing. An activated window with no focus would also pick a control, so the
    // window keeps the focus itself.
    QWidget* focused = focusWidget();
    const bool focusOnHiddenPage =
        focused != nullptr &&
        std::any_of(std::begin(pages), std::end(pages), [&](const auto& page) {
            return page.second != shown->second && page.second->isAncestorOf(focused);
        });
    if (focused == nullptr || focusOnHiddenPage) {
        parkFocus();
    }
    for (const auto& [pageButton, page] : pages) {
        page->setVisible(page == shown->second);
    }
    // The overview lies over the control area; hiding the area as well keeps Load and Save out
    // of reach of the keyboard and of assistive tools, not only of the mouse.
    ui->ControlPanel->setVisible(shown->second != ui->OverviewPanel);
}

// As a tab widget's Ctrl+Tab: round the three pages, the overview coming after Logger Settings,
// each as its button shows it. The keys then go on in the page's first control, where a click on
// a page button puts the focus nowhere.
void TFlyerForm1::showNeighbourPage(bool next) {
    const std::array<QToolButton*, 3> buttons{ui->OverviewButton, ui->GeneralSettingsButton,
                                              ui->LoggerSettingsButton};
    const auto shown = static_cast<std::size_t>(
        std::find_if(buttons.begin(), buttons.end(),
                     [](const QToolButton* button) { return button->isChecked(); }) -
        buttons.begin());
    const std::size_t count = buttons.size();
    buttons[(next ? shown + 1 : shown + count - 1) % count]->click();
    // The bindings are in tab order; the overview has none.
    for (const SettingBinding& binding : bindings_) {
        if (binding.control->isVisible()) {
            binding.control->setFocus(Qt::TabFocusReason);
            break;
        }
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
    if (openDialog_ == nullptr) {
        openDialog_ = makeFileDialog(this, u"OpenDialog"_s, QFileDialog::AcceptOpen);
    }
    const QStringList cards = Desktop::cards();
    const QString fileName = chooseFile(openDialog_, openFile_, cards, cardOrHome(cards));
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
    lastFile_.remember(lastLoaded_, std::move(loaded.value().content), LastFile::Use::Loaded);
    // Lines kept from an earlier file never travel into this one's saves.
    keptLines_ = {};
    showSettings(loaded.value().settings);
    showLoadFindings(fileName, loaded.value().findings, std::move(loaded.value().keptLines));
}

void TFlyerForm1::SaveButtonClick() {
    if (saveDialog_ == nullptr) {
        saveDialog_ = makeFileDialog(this, u"SaveDialog"_s, QFileDialog::AcceptSave);
    }
    // A file loaded from the card proposes to save it back there.
    const QStringList cards = Desktop::cards();
    const QString fileName =
        chooseFile(saveDialog_, saveFile_, cards,
                   lastLoaded_.isEmpty() ? cardOrHome(cards) : QFileInfo(lastLoaded_).path());
    if (fileName.isEmpty() || !cardAnswers(Command::Save, fileName)) {
        return;
    }
    if (lastFile_.changedBeforeReplacing(fileName)) {
        const QString question =
            lastFile_.use() == LastFile::Use::Loaded
                ? tr("%1 was changed by another program since it was loaded. Replace it?")
                : tr("%1 was changed by another program since it was saved. Replace it?");
        if (Desktop::message(this, tr("Save"), question.arg(lastFile_.name()),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
                             QMessageBox::Cancel) != QMessageBox::Ok) {
            return;
        }
    }
    const Settings settings = settingsFromControls();
    const Result<Done, Errors> saved = SaveSettings(fileNameBytes(fileName), settings, keptLines_);
    if (!saved) {
        showCommandError(Command::Save, saved.error());
        return;
    }
    // The bytes just written, which the writer makes the same way every time.
    lastFile_.remember(QFileInfo(fileName).absoluteFilePath(),
                       FormatConfiguration(settings, keptLines_).value(), LastFile::Use::Saved);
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

QString TFlyerForm1::chooseFile(QFileDialog* dialog, RememberedFile& remembered,
                                const QStringList& cards, const QString& startFolder) {
    showCardsAmongPlaces(dialog, cards);
    QString proposal = remembered.fileName.isEmpty() ? QDir(startFolder).filePath(DefaultFileName)
                                                     : remembered.fileName;
    // The dialog would wait for a card that does not answer: the same name at home instead. It
    // looks for the name in the folder it shows as soon as its filter changes, so it leaves a
    // card's folder first.
    if (inSilentFolder(proposal)) {
        proposal = QDir::home().filePath(QFileInfo(proposal).fileName());
    }
    dialog->setDirectory(QFileInfo(proposal).path());
    // The "Look in" list would ask each folder of its history as it opens.
    QStringList history = dialog->history();
    history.removeIf([](const QString& folder) { return inSilentFolder(folder); });
    dialog->setHistory(history);
    // What the user did in a cancelled dialog is forgotten.
    dialog->selectNameFilter(remembered.nameFilter);
    dialog->selectFile(proposal);
    // An existing file proposed stays selected in the list, and the dialog returns the list's
    // selection before the name in its field: a name put there without the focus (by an
    // assistive tool, say) would lose to the proposal. The field alone holds the choice.
    if (auto* list = dialog->findChild<QAbstractItemView*>(u"listView"_s)) {
        list->selectionModel()->clearSelection();
    }
    const QString fileName = Desktop::chooseFile(*dialog);
    if (!fileName.isEmpty()) {
        remembered = {fileName, chosenNameFilter(*dialog)};
    }
    // Confirmed while the name's completion list shows, the dialog closes and leaves the list
    // open over the window, where it takes the user's next click to close itself. Closed only
    // now: closing it completes the name in the field, which must not change the choice.
    const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits) {
        if (edit->completer() != nullptr) {
            edit->completer()->popup()->hide();
        }
    }
    // Closed, the dialog still follows its folder and asks for the name in its field, now and as
    // it opens next, before the proposal replaces them: on a card that may stop meanwhile. It
    // waits at home, with an empty field.
    dialog->setDirectory(QDir::homePath());
    if (auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)) {
        name->clear();
    }
    return fileName;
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
    Settings s;
    for (const SettingBinding& binding : bindings_) {
        const SettingRow& row = *binding.row;
        switch (row.kind) {
        case SettingKind::List:
            s.*row.row = static_cast<const QComboBox*>(binding.control)->currentIndex();
            break;
        case SettingKind::Flag:
            s.*row.flag = static_cast<const QCheckBox*>(binding.control)->isChecked();
            break;
        case SettingKind::DeviceId:
            s.*row.flag = ui->DeviceIdRadioButtonAddress->isChecked();
            s.*row.text = static_cast<const QLineEdit*>(binding.control)->text().toStdString();
            break;
        case SettingKind::Text:
            s.*row.text = static_cast<const QLineEdit*>(binding.control)->text().toStdString();
            break;
        }
    }
    return s;
}

// The device ID mode comes before the field's text, so that a field that loses the focus to the
// automatic mode is checked with the text it held.
void TFlyerForm1::showSettings(const Settings& s) {
    for (const SettingBinding& binding : bindings_) {
        const SettingRow& row = *binding.row;
        switch (row.kind) {
        case SettingKind::List:
            static_cast<QComboBox*>(binding.control)->setCurrentIndex(s.*row.row);
            break;
        case SettingKind::Flag:
            static_cast<QCheckBox*>(binding.control)->setChecked(s.*row.flag);
            break;
        case SettingKind::DeviceId:
            (s.*row.flag ? ui->DeviceIdRadioButtonAddress : ui->DeviceIdRadioButtonAuto)
                ->setChecked(true);
            static_cast<QLineEdit*>(binding.control)->setText(QString::fromStdString(s.*row.text));
            break;
        case SettingKind::Text: {
            auto* edit = static_cast<QLineEdit*>(binding.control);
            const QString text = QString::fromStdString(s.*row.text);
            // setText would cut a longer value in silence; it is shown whole and Save says why
            // it cannot be written. Typing cannot make it longer still.
            const int limit = static_cast<int>(MaxValueLength(row.Keyword()));
            edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
            edit->setText(text);
            break;
        }
        }
    }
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
    QString upper = edit->text();
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    if (upper == edit->text()) {
        return;
    }
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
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
    if (sessionEnding_ ||
        Desktop::message(this, tr("Quit"), tr("Quit?"), QMessageBox::Ok | QMessageBox::Cancel) ==
            QMessageBox::Ok) {
        event.accept();
    } else {
        event.ignore();
    }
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
    // As if chosen in the open dialog, under the filter that lists it.
    const bool defaultName = file.fileName().compare(DefaultFileName, Qt::CaseInsensitive) == 0;
    openFile_ = {file.absoluteFilePath(), FileNameFilters.value(defaultName ? 0 : 1)};
    load(openFile_.fileName);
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
                                   KeptLines keptLines) {
    if (findings.empty()) {
        return;
    }
    const FindingNames names{
        .label = [this](const SettingRow& row) { return settingLabel(row); },
        .automatic = ui->DeviceIdRadioButtonAuto->text(),
    };
    const QString text = loadFindingsText(fileName, findings, names);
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
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [&](const SettingBinding& b) { return b.row == &row; });
    return found != bindings_.end() ? found->control : nullptr;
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
