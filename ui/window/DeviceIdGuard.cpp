#include "window/DeviceIdGuard.h"

#include "setting_table.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace varnix {

DeviceIdGuard::DeviceIdGuard(QWidget* window, QLineEdit* field)
    : QObject(window), window_(window), field_(field) {
    field_->installEventFilter(this);
    // The native window exists only once the window is shown; its presses are watched from then.
    window_->installEventFilter(this);
}

bool DeviceIdGuard::stopsTab() {
    if (!exitCheckWouldFail()) {
        return false;
    }
    queueExitCheck();
    return true;
}

void DeviceIdGuard::focusTakenByWindow() {
    if (window_->focusWidget() == field_) {
        queueExitCheck();
    }
}

// Called while Qt moves the focus, or instead of a move that was stopped: the check must wait
// until the event loop is back. The text is taken now, before a load replaces it.
void DeviceIdGuard::queueExitCheck() {
    if (queued_) {
        return;
    }
    queued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text = field_->text()] {
            queued_ = false;
            emit exitCheckDue(text);
        },
        Qt::QueuedConnection);
}

// True when the field has the focus, could keep it, and the check on leaving it would fail.
bool DeviceIdGuard::exitCheckWouldFail() const {
    return window_->focusWidget() == field_ && field_->isVisible() && field_->isEnabled() &&
           !IsValidDeviceId(field_->text().toStdString());
}

// Whether Qt would hand the focus to a control other than the field for a press at windowPos:
// the first enabled widget under it, or above that, that takes the focus on a click.
bool DeviceIdGuard::pressMovesFocus(QPoint windowPos) const {
    for (const QWidget* w = window_->childAt(windowPos); w != nullptr && w != window_;
         w = w->parentWidget()) {
        if (w == field_) {
            return false;
        }
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            return true;
        }
    }
    return false;
}

bool DeviceIdGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
            QWindow* handle = window_->windowHandle();
            if (handle != nullptr && handle != handle_) {
                handle_ = handle;
                handle->installEventFilter(this);
            }
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press that would take the focus from a field that must keep it is dropped; its
        // release alone does nothing to a control that was not pressed.
        if (watched == handle_ && exitCheckWouldFail() &&
            pressMovesFocus(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            queueExitCheck();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Another window, a dialog or a popup taking the focus leaves the field where it is.
        if (watched == field_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                queueExitCheck();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

QValidator::State UpperCaseValidator::validate(QString& input, int& /*position*/) const {
    for (QChar& c : input) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return Acceptable;
}

} // namespace varnix
