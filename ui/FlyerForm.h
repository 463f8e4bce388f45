#pragma once

// The main window. Its pages are the only place where the settings live: nothing is kept
// outside the controls and nothing between runs. The side column's page buttons switch between
// the overview and the two settings pages; Load and Save, reachable only on a settings page,
// hand the controls to the settings library's load and save commands, which read or write
// flarmcfg.txt. Every question to the user, address handed to the desktop and beep goes through
// Desktop, so tests can answer and observe them. Places and sizes come from FlyerForm.ui in
// pixels at 120 dpi and are scaled with the desktop's text size by DesignScale.

#include <QWidget>
#include <memory>

class QAbstractButton;

namespace Ui {
class FlyerForm1;
}

namespace varnix {

class TFlyerForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TFlyerForm1(QWidget* parent = nullptr);
    ~TFlyerForm1() override;

    // Shows the page that belongs to a page button; any other button changes nothing.
    void ShowPageFor(const QAbstractButton* button);

    // The desktop session is ending: from now on the window closes without asking.
    void SessionEnding();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OverviewButtonClick();
    void GeneralSettingsButtonClick();
    void LoggerSettingsButtonClick();
    void QuitButtonClick();
    void LoadButtonClick();
    void SaveButtonClick();
    void Label3Click();
    void FormClose(QCloseEvent& event);

    void showPictures(qreal scaleFactor);

    std::unique_ptr<Ui::FlyerForm1> ui;
    bool sessionEnding_ = false;
};

} // namespace varnix
