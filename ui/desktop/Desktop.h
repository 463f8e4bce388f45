#pragma once

#include "desktop/Cards.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <utility>

class QFileDialog;
class QSessionManager;
class QWidget;

namespace varnix {

// Every call from the windows to the desktop goes through here, so that a test can answer the
// questions in advance and see what the user would have been shown or asked.
class Desktop {
public:
    // Shows a modal box and returns the button that closed it; NoButton when it was closed
    // without one.
    // Return answers OK, when the box has it, unless defaultButton names another button. A
    // non-empty informativeText is shown under the text.
    static QMessageBox::StandardButton
    message(QWidget* parent, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::Icon icon = QMessageBox::NoIcon,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
            const QString& informativeText = {});
    // As above, with a check box of checkBoxText under the text, unticked when the box opens;
    // ticked tells whether it was ticked when the box closed.
    static QMessageBox::StandardButton message(QWidget* parent, const QString& caption,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::Icon icon, const QString& checkBoxText,
                                               bool& ticked);
    // A standard button and the text that names its action in one box ("Replace" for OK).
    using ButtonTexts = QList<std::pair<QMessageBox::StandardButton, QString>>;
    // As the first message(), with buttons that name their actions instead of Qt's standard
    // texts.
    static QMessageBox::StandardButton
    ask(QWidget* parent, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
        QMessageBox::StandardButton defaultButton, const ButtonTexts& buttonTexts,
        const QString& informativeText = {});
    // Whether the ending session lets the window ask the user (QSessionManager).
    static bool allowsInteraction(QSessionManager& manager);
    // Runs the file dialog modally and returns the file the user confirmed, or an empty string
    // when the dialog was cancelled. The dialog keeps whatever the user did in it.
    static QString chooseFile(QFileDialog& dialog);
    // The root folders of the cards mounted now that answer (Cards.h).
    static QStringList cards();
    // The root folder of the card mounted now that holds path, whether it answers or not; empty
    // for a path on no card. Asks no file system.
    static QString mountedCardHolding(const QString& path);
    // The root folder of the mounted card that holds path, if that card does not answer within
    // CardAnswerTime; empty for a path on no card or on one that answers.
    static QString silentCard(const QString& path);
    // Hands the address to the user's default program. Whether that worked is not reported.
    static void openUrl(const QUrl& url);
    static void beep();

private:
    // Every card mounted now, whether it answers or not.
    static QStringList mountedCards();
    static QMessageBox::StandardButton
    showMessage(QWidget* parent, const QString& caption, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                QMessageBox::StandardButton defaultButton, const QString& checkBoxText,
                bool& ticked, const QString& informativeText, const ButtonTexts& buttonTexts);
};

// While one exists, Desktop records every call, answers message boxes and file dialogs from the
// queued answers, keeps addresses from the desktop and sounds no beep. A box or dialog with no
// queued answer is shown for real, for the tests that answer it on screen. Only one may exist at
// a time. One that ends with an answer that no box or dialog asked for reports it: its test did
// not reach what it meant to check.
class DesktopTestMode {
public:
    // Reports answers left unused; without one, they end the program.
    using UnusedAnswersHandler = void (*)(const char* message);
    static void setUnusedAnswersHandler(UnusedAnswersHandler handler);

    struct Message {
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QString checkBoxText{}; // empty for a box without one
        QString informativeText{};
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // the one Return takes
        Desktop::ButtonTexts buttonTexts{}; // the buttons named by their actions
    };
    // What a file dialog proposed when it was opened.
    struct FileDialog {
        QString objectName;
        QStringList selectedFiles;
        QString selectedNameFilter;
    };

    DesktopTestMode();
    ~DesktopTestMode();
    DesktopTestMode(const DesktopTestMode&) = delete;
    DesktopTestMode& operator=(const DesktopTestMode&) = delete;

    // The next box is closed with answer, its check box ticked first if tick says so; a tick for
    // a box without a check box is reported as an unused answer is.
    void queueAnswer(QMessageBox::StandardButton answer, bool tick = false) {
        answers_.push_back({answer, tick});
    }
    // What Desktop::cards() finds: these volumes, mounted as cards below these folders. There
    // are none until a test sets them, so that the machine's own cards stay out of the tests.
    void setVolumes(QList<Volume> volumes, QStringList mountFolders = DesktopMountFolders) {
        volumes_ = std::move(volumes);
        mountFolders_ = std::move(mountFolders);
        systemVolumes_ = false;
    }
    // What Desktop::cards() finds: the system's volumes, found anew for each dialog as the
    // program finds them, with cards mounted only below these folders.
    void useMountedVolumes(QStringList mountFolders) {
        mountFolders_ = std::move(mountFolders);
        systemVolumes_ = true;
    }
    // The next file dialog is answered as a user would: pick nameFilter (its whole text, unless
    // empty), type fileName and confirm, or cancel when fileName is empty.
    void queueFileName(const QString& fileName, const QString& nameFilter = {}) {
        fileAnswers_.push_back({fileName, nameFilter});
    }

    // Whether an ending session lets the window ask; it does not until a test says so.
    void allowSessionInteraction(bool allow) { sessionInteraction_ = allow; }

    const QList<Message>& messages() const { return messages_; }
    const QList<FileDialog>& fileDialogs() const { return fileDialogs_; }
    const QList<QUrl>& openedUrls() const { return urls_; }
    int beeps() const { return beeps_; }
    int unusedAnswers() const { return static_cast<int>(answers_.size() + fileAnswers_.size()); }

private:
    friend class Desktop;

    struct Answer {
        QMessageBox::StandardButton button;
        bool tick;
    };
    struct FileAnswer {
        QString fileName;
        QString nameFilter;
    };

    std::deque<Answer> answers_;
    std::deque<FileAnswer> fileAnswers_;
    QList<Message> messages_;
    QList<FileDialog> fileDialogs_;
    QList<QUrl> urls_;
    QList<Volume> volumes_;
    QStringList mountFolders_;
    bool systemVolumes_ = false;
    bool sessionInteraction_ = false;
    int beeps_ = 0;
};

} // namespace varnix
