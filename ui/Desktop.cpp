/*
 * Each call looks first for a registered test mode and records itself there; without one it goes
 * on to Qt's real message box, URL handler or beep.
 */
#include "Desktop.h"

#include <QApplication>
#include <QDesktopServices>

namespace varnix {

namespace {

// Set by DesktopTestMode's constructor and cleared by its destructor; null means that calls reach
// the desktop.
DesktopTestMode* testMode = nullptr;

} // namespace

DesktopTestMode::DesktopTestMode() {
    Q_ASSERT(testMode == nullptr);
    testMode = this;
}

DesktopTestMode::~DesktopTestMode() {
    testMode = nullptr;
}

QMessageBox::StandardButton Desktop::message(QWidget* parent, const QString& caption,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons) {
    if (testMode != nullptr) {
        testMode->messages_.append({caption, text, buttons});
        // With the queue empty, control falls through to the real box below, the call having been
        // recorded already.
        if (!testMode->answers_.empty()) {
            const QMessageBox::StandardButton answer = testMode->answers_.front();
            testMode->answers_.pop_front();
            return answer;
        }
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, buttons, parent);
    box.exec();
    return box.standardButton(box.clickedButton());
}

void Desktop::openUrl(const QUrl& url) {
    if (testMode != nullptr) {
        testMode->urls_.append(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void Desktop::beep() {
    if (testMode != nullptr) {
        ++testMode->beeps_;
        return;
    }
    QApplication::beep();
}

} // namespace varnix
