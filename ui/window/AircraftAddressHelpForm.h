#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace varnix {

// Tells the user where the aircraft's 24-bit ICAO address is printed and links to the Swiss
// aircraft register. Ok is the only control that takes the keyboard focus, and Esc is ignored:
// the window is left with Ok, Enter, Space or the close box.
class TAircraftAddressHelpForm : public QDialog {
    Q_OBJECT

public:
    explicit TAircraftAddressHelpForm(QWidget* owner = nullptr);

    // Makes a new window owned by owner, runs it modally and destroys it once it is closed.
    static void showModalFor(QWidget* owner);

    // Hands the register page to the desktop's browser; the window stays open, and a failure
    // to open it is not reported.
    void SwitzerlandLinkClick();
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QString registerAddress();

    QLabel* SwitzerlandLink = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace varnix
