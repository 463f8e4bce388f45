#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QValidator>

class QLineEdit;
class QWidget;
class QWindow;

namespace varnix {

// Keeps the keyboard focus in the device ID field while it holds a text that the exit check
// refuses, and says when that check is due.
//
// Qt cannot refuse a focus change once it is under way, so the guard stops the moves before
// they start: mouse presses where they reach the window (before Qt hands the focus on), and
// Tab, which the window passes on through stopsTab(). The check itself is queued, never run
// while Qt is moving the focus. Only the window's own events are looked at.
class DeviceIdGuard : public QObject {
    Q_OBJECT

public:
    DeviceIdGuard(QWidget* window, QLineEdit* field);

    // For the window's focusNextPrevChild: true when Tab must not leave the field.
    bool stopsTab();
    // The window is about to take the focus from the field itself. An inactive window (right
    // after a file dialog closed, before the window manager activates it again) sends no
    // focus-out event for that, so the check is queued here.
    void focusTakenByWindow();

signals:
    // The focus left the field, or a move away from it was stopped; text is what the field held
    // at that moment. Delivered through the event loop.
    void exitCheckDue(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void queueExitCheck();
    bool exitCheckWouldFail() const;
    bool pressMovesFocus(QPoint windowPos) const;

    QWidget* window_;
    QLineEdit* field_;
    QPointer<QWindow> handle_;
    bool queued_ = false;
};

// The device ID field's letters a to z as A to Z, whether typed, pasted or set: the field itself
// changes them, so that the cursor stays where the user types and Undo takes back the keys.
class UpperCaseValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace varnix
