#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <deque>

class QWidget;

namespace varnix {

// Every call from the windows to the desktop goes through here, so that a test can answer the
// questions in advance and see what the user would have been shown or asked.
class Desktop {
public:
    // Shows a modal box without an icon and returns the button that closed it; NoButton when it
    // was closed without one.
    static QMessageBox::StandardButton message(QWidget* parent, const QString& caption,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons);
    // Hands the address to the user's default program. Whether that worked is not reported.
    static void openUrl(const QUrl& url);
    static void beep();
};

// While one exists, Desktop records every call, answers message boxes from the queued answers,
// keeps addresses from the desktop and sounds no beep. A box with no queued answer is shown for
// real, for the tests that answer it on screen. Only one may exist at a time.
class DesktopTestMode {
public:
    struct Message {
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    DesktopTestMode();
    ~DesktopTestMode();
    DesktopTestMode(const DesktopTestMode&) = delete;
    DesktopTestMode& operator=(const DesktopTestMode&) = delete;

    void queueAnswer(QMessageBox::StandardButton answer) { answers_.push_back(answer); }

    const QList<Message>& messages() const { return messages_; }
    const QList<QUrl>& openedUrls() const { return urls_; }
    int beeps() const { return beeps_; }
    int unusedAnswers() const { return static_cast<int>(answers_.size()); }

private:
    friend class Desktop;

    std::deque<QMessageBox::StandardButton> answers_;
    QList<Message> messages_;
    QList<QUrl> urls_;
    int beeps_ = 0;
};

} // namespace varnix
