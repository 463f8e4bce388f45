#pragma once

// The main window. Its pages are the only place where the settings live: nothing is kept
// outside the controls and nothing between runs. The side column's page buttons switch between
// the overview and the two settings pages; Load and Save are reachable only on a settings page.
// Keys do the same without a mouse: Ctrl+Tab and Ctrl+PgDown, Ctrl+Shift+Tab and Ctrl+PgUp go to
// the next and previous page, Ctrl+O loads, Ctrl+S saves (from the overview after showing General
// Settings) and Ctrl+Q quits, with the desktop's own keys for the same commands. Each command is
// a QAction that holds its keys; the buttons show them.
//
// A save: after a load the save dialog proposes where that file's settings belong (the file
// itself when it is a flarmcfg.txt or lies on a card, else flarmcfg.txt on the only card or beside
// it); without a load since, the path confirmed last in it (before that on the only card, else at
// home), moved off a card that is no longer mounted. A file about to be replaced whose other
// lines the save would leave out asks first. The controls are copied into a varnix::Settings and
// SaveSettings writes it whole or refuses it, leaving the old file as it was. The title names the
// file loaded or saved last and marks unsaved changes; closing or a logout with unsaved changes
// offers to save them. A load: the open dialog likewise (before its first confirmation on the only
// card, else at home); the dialogs list the cards among their places; LoadSettings reads the file
// into a fresh Settings, and only if that worked are the controls set from it, in file order.
// A file on a card is touched only after the card answered a timed question (a box names a card
// that does not), and a save over the file loaded or saved last asks first when another program
// changed it since (LastFile). Either way an error from the library is shown in a box and the
// window stays as it was. What a loaded file holds that the controls cannot show (the load's
// findings) is listed in one box after them.
//
// Each control of the settings pages is bound once to its row of the setting table
// (SettingBindings), which sets each control up for its kind: filling the lists, copying the
// controls into a Settings and back, the text limits and the tab order walk those bindings. The
// page buttons' switching (PageSwitcher), the questions asked before a file is touched
// (FileQuestions) and the title (WindowTitle) are parts of their own. The device ID field raises
// its letters as they are typed (UpperCaseValidator), checks its text when the focus leaves it
// and, if the text is invalid, keeps the focus (DeviceIdGuard).
//
// Every question to the user, file dialog, address handed to the desktop and beep goes through
// Desktop, so tests can answer and observe them. Places and sizes come from FlyerForm.ui in
// pixels at 120 dpi and are scaled with the desktop's text size by DesignScale.

#include "commands.h"
#include "desktop/LastFile.h"
#include "setting_table.h"
#include "words/ErrorText.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QAbstractButton;
class QFileDialog;
class QSessionManager;

namespace Ui {
class FlyerForm1;
}

namespace varnix {

class ConfigFileDialog;
class DeviceIdGuard;
class PageSwitcher;
class SettingBindings;
struct Error;
struct Finding;
struct Settings;
struct SettingRow;

class TFlyerForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TFlyerForm1(QWidget* parent = nullptr);
    ~TFlyerForm1() override;

    // Shows the page that belongs to a page button; any other button changes nothing.
    void ShowPageFor(QAbstractButton* button);

    // The desktop session is ending: from now on the window closes without asking.
    void sessionEnding();

    // A file from outside the window (the command line): loaded as the Load button does, after
    // which the open dialog proposes it. From the overview the General Settings page is shown
    // first, so that the user sees what came in.
    void loadFile(const QString& fileName);

    // The control of the settings pages that holds row's setting; for the device ID, its field.
    QWidget* settingControl(const SettingRow& row) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // One local file dropped on the window is loaded; several, a folder or a remote address are
    // refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void OverviewButtonClick();
    void GeneralSettingsButtonClick();
    void LoggerSettingsButtonClick();
    void QuitButtonClick();
    void LoadButtonClick();
    void SaveButtonClick();
    void Label3Click();
    void FormClose(QCloseEvent& event);
    void DeviceIdRadioButtonClick();
    // The exit check, on the text the field held when the focus left it.
    void DeviceIdEditChange();
    void DeviceIdEditExit(const QString& text);
    void DeviceIdHelpButtonClick();
    void DeviceButtonClick();

    void bindSettings();
    void setUpLook();
    void setUpPages();
    void setUpDeviceId();
    void setUpCommands();
    // Whether the settings were written; false when the user cancelled or the save failed.
    bool save();
    // "Save changes?" before the window closes with unsaved changes: true when it may close.
    bool maybeSave();
    void commitData(QSessionManager& manager);
    bool hasUnsavedChanges() const;
    void showModified();
    void showFileInTitle(const QString& fileName, const QString& card);
    void load(const QString& fileName);
    void showCommandError(Command command, const Errors& errors);
    void parkFocus();
    void showSettingsForCommand();
    void showLoadFindings(const QString& fileName, Loaded loaded);
    void showDeviceRuleBreaks(const QString& fileName, const Settings& settings,
                              const KeptLines& kept, bool competitionModeSwitchedOff);

    std::unique_ptr<Ui::FlyerForm1> ui;
    std::unique_ptr<SettingBindings> bindings_;
    std::unique_ptr<PageSwitcher> pages_;
    DeviceIdGuard* deviceIdGuard_ = nullptr;
    bool sessionEnding_ = false;
    // Each remembers for the whole run what was confirmed in it last.
    std::unique_ptr<ConfigFileDialog> openDialog_;
    std::unique_ptr<ConfigFileDialog> saveDialog_;
    // The file of the last load that succeeded, from the dialog, the command line or a drop, and
    // the card it lay on, if any.
    QString lastLoaded_;
    QString lastLoadedCard_;
    // A load succeeded since the save dialog was last confirmed: the next save proposes where
    // that file's settings belong.
    bool loadedSinceSave_ = false;
    // The window's caption, which the title shows first.
    QString caption_;
    // The file of the last load or save that succeeded, which a save does not replace in silence
    // once another program has changed it.
    LastFile lastFile_;
    // That file's other lines, which every save writes after the settings; empty unless the
    // pilot ticked the Load box's check box to keep them.
    KeptLines keptLines_;
    // Whether that file switched competition mode on, which a save with it off does not undo.
    bool loadedCompetitionMode_ = false;
    // The settings as the window showed them after the last load or save that succeeded, or at
    // start; "Quit?" says that what differs from them is lost.
    Settings lastKept_;
};

} // namespace varnix
