#include "desktop/Desktop.h"

#include "desktop/FileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QSessionManager>

namespace varnix {

namespace {

// Runs dialog modally. A window manager may leave its window inactive once it closed, with no
// control focused (seen with openbox under load): the window is activated again and the control
// that had the focus gets it back.
int runModal(QDialog& dialog) {
    QWidget* window = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const QPointer<QWidget> focused = window != nullptr ? window->focusWidget() : nullptr;
    const int result = dialog.exec();
    if (window != nullptr && window->isVisible()) {
        window->activateWindow();
        if (focused != nullptr && focused->isVisible() && focused->isEnabled()) {
            focused->setFocus(Qt::OtherFocusReason);
        }
    }
    return result;
}

DesktopTestMode* testMode = nullptr;
DesktopTestMode::UnusedAnswersHandler unusedAnswersHandler = nullptr;

// A box wraps its text only where a line may break, so a long file name or a value without
// blanks would run past its right edge. An invisible break opportunity every few characters of
// such a word lets it wrap inside the box.
QString breakableWords(const QString& text) {
    constexpr qsizetype LongWord = 60;
    constexpr qsizetype Piece = 40;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace()) {
            ++end;
        }
        for (qsizetype at = i; at < end; at += Piece) {
            if (at > i && end - i > LongWord) {
                out += QChar(0x200B); // ZERO WIDTH SPACE
            }
            out += QStringView(text).mid(at, std::min(Piece, end - at));
        }
        if (end < text.size()) {
            out += text[end];
        }
        i = end + 1;
    }
    return out;
}

// An answer that a test queued and no box or dialog took as it was meant.
void reportUnused(const QString& what) {
    const QByteArray message = what.toUtf8();
    if (unusedAnswersHandler == nullptr) {
        qFatal("%s", message.constData());
    }
    unusedAnswersHandler(message.constData());
}

} // namespace

DesktopTestMode::DesktopTestMode() {
    Q_ASSERT(testMode == nullptr);
    testMode = this;
}

DesktopTestMode::~DesktopTestMode() {
    testMode = nullptr;
    if (unusedAnswers() == 0) {
        return;
    }
    reportUnused(QStringLiteral("%1 box answer(s) and %2 file dialog answer(s) were queued that "
                                "no box or file dialog asked for")
                     .arg(answers_.size())
                     .arg(fileAnswers_.size()));
}

void DesktopTestMode::setUnusedAnswersHandler(UnusedAnswersHandler handler) {
    unusedAnswersHandler = handler;
}

QMessageBox::StandardButton
Desktop::message(QWidget* parent, const QString& caption, const QString& text,
                 QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                 QMessageBox::StandardButton defaultButton, const QString& informativeText) {
    bool ticked = false;
    return showMessage(parent, caption, text, buttons, icon, defaultButton, {}, ticked,
                       informativeText, {});
}

QMessageBox::StandardButton Desktop::ask(QWidget* parent, const QString& caption,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::Icon icon,
                                         QMessageBox::StandardButton defaultButton,
                                         const ButtonTexts& buttonTexts,
                                         const QString& informativeText) {
    bool ticked = false;
    return showMessage(parent, caption, text, buttons, icon, defaultButton, {}, ticked,
                       informativeText, buttonTexts);
}

bool Desktop::allowsInteraction(QSessionManager& manager) {
    if (testMode != nullptr) {
        return testMode->sessionInteraction_;
    }
    return manager.allowsInteraction();
}

QMessageBox::StandardButton Desktop::message(QWidget* parent, const QString& caption,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::Icon icon, const QString& checkBoxText,
                                             bool& ticked) {
    return showMessage(parent, caption, text, buttons, icon, QMessageBox::NoButton, checkBoxText,
                       ticked, {}, {});
}

QMessageBox::StandardButton
Desktop::showMessage(QWidget* parent, const QString& caption, const QString& text,
                     QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                     QMessageBox::StandardButton defaultButton, const QString& checkBoxText,
                     bool& ticked, const QString& informativeText, const ButtonTexts& buttonTexts) {
    // Return answers OK on every desktop. Without this the focus decides, and themes that put
    // Cancel first (GNOME's) would make Return cancel; the order of the buttons stays theirs.
    if (defaultButton == QMessageBox::NoButton && buttons.testFlag(QMessageBox::Ok)) {
        defaultButton = QMessageBox::Ok;
    }
    ticked = false;
    if (testMode != nullptr) {
        testMode->messages_.append({caption, text, buttons, icon, checkBoxText, informativeText,
                                    defaultButton, buttonTexts});
        if (!testMode->answers_.empty()) {
            const DesktopTestMode::Answer answer = testMode->answers_.front();
            testMode->answers_.pop_front();
            if (answer.tick && checkBoxText.isEmpty()) {
                reportUnused(QStringLiteral("a tick was queued for a box without a check box"));
            }
            ticked = answer.tick && !checkBoxText.isEmpty();
            return answer.button;
        }
    }
    QMessageBox box(icon, caption, breakableWords(text), buttons, parent);
    // Texts quote file names and file content, which must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(informativeText);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    for (const auto& [button, buttonText] : buttonTexts) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(buttonText);
        }
    }
    if (!checkBoxText.isEmpty()) {
        // The box owns and deletes it.
        box.setCheckBox(new QCheckBox(checkBoxText));
    }
    runModal(box);
    ticked = box.checkBox() != nullptr && box.checkBox()->isChecked();
    return box.standardButton(box.clickedButton());
}

QString Desktop::chooseFile(QFileDialog& dialog) {
    if (testMode != nullptr) {
        testMode->fileDialogs_.append(
            {dialog.objectName(), dialog.selectedFiles(), dialog.selectedNameFilter()});
        if (!testMode->fileAnswers_.empty()) {
            const DesktopTestMode::FileAnswer answer = testMode->fileAnswers_.front();
            testMode->fileAnswers_.pop_front();
            if (!answer.nameFilter.isEmpty()) {
                dialog.selectNameFilter(answer.nameFilter);
            }
            if (answer.fileName.isEmpty()) {
                return {};
            }
            // Qt's dialog asks the file system about a name as it is confirmed. A test that
            // confirms a name on a card that no longer answers stands for a name confirmed just
            // before the card stopped, which the dialog no longer asks.
            if (!inSilentFolder(answer.fileName)) {
                dialog.selectFile(answer.fileName);
            }
            return answer.fileName;
        }
    }
    if (runModal(dialog) != QDialog::Accepted) {
        return {};
    }
    // Asked again, Qt's dialog would ask the file system about the name.
    if (const auto* safe = qobject_cast<const CardSafeFileDialog*>(&dialog)) {
        return safe->confirmed();
    }
    return dialog.selectedFiles().value(0);
}

QStringList Desktop::mountedCards() {
    if (testMode != nullptr) {
        return cardFolders(testMode->systemVolumes_ ? mountedVolumes() : testMode->volumes_,
                           testMode->mountFolders_);
    }
    return cardFolders(mountedVolumes());
}

// A card that does not answer in time is left out: the dialog would wait for it.
QStringList Desktop::cards() {
    return answeringFolders(mountedCards());
}

QString Desktop::mountedCardHolding(const QString& path) {
    return cardHolding(mountedCards(), path);
}

QString Desktop::silentCard(const QString& path) {
    const QString card = cardHolding(mountedCards(), path);
    if (card.isEmpty() || !answeringFolders({card}).isEmpty()) {
        return {};
    }
    return card;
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
