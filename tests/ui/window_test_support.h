#pragma once

// Helpers shared by the tests that drive the main window as a user does.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace varnix::test {

// The window's control of that name; a missing one ends the run, since every later step on it
// would only report confusion.
template <typename T> T* control(const QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (found == nullptr)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A click that reaches the top-level window first, as a real one does, so that focus moves (or
// is refused) exactly as it would for the user.
inline void clickAt(QWidget* window, QWidget* target, QPoint pos,
                    Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->windowHandle(), button, {}, target->mapTo(window, pos));
}

// Shows the window and waits until it is active, which focus handling needs.
[[nodiscard]] inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Every value and enabled state that the two settings pages show, in a form that compares whole.
inline QStringList pagesState(const QWidget* window) {
    QStringList state;
    for (const char* page : {"GeneralSettingsPanel", "LoggerSettingsPanel"}) {
        const auto* panel = control<QWidget>(window, QLatin1String(page));
        for (const QComboBox* combo : panel->findChildren<QComboBox*>())
            state.append(combo->objectName() + u'=' + combo->currentText());
        for (const QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
            // A field's own buttons (the device's rule mark) come and go with its text.
            if (qobject_cast<const QLineEdit*>(button->parentWidget()) != nullptr)
                continue;
            state.append(button->objectName() + u'=' + QString::number(button->isChecked()) + u'/' +
                         QString::number(button->isEnabled()));
        }
        for (const QLineEdit* edit : panel->findChildren<QLineEdit*>())
            state.append(edit->objectName() + u'=' + edit->text() + u'/' +
                         QString::number(edit->isEnabled()));
    }
    return state;
}

// Answers the next modal window that opens on screen, once, as a user would: a real box or
// dialog, for the tests that look at it as the user sees it (the others queue their answers with
// DesktopTestMode). The answer runs once the window is active, since keys reach it only then;
// whatever it leaves open is closed, so that a failed answer cannot hang the test in exec().
class OnScreenAnswer {
public:
    explicit OnScreenAnswer(std::function<void(QWidget& modal)> answer)
        : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerOpenModal(); });
        poll_.start(10);
    }

    // Whether a modal window opened and was answered.
    bool answered() const { return answered_; }
    // Whether it was the active window when it was answered.
    bool wasActive() const { return active_; }

private:
    void answerOpenModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        poll_.stop();
        // qWaitForWindowActive() would not do: it counts a window as active while its owner is.
        active_ = QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; });
        const QPointer<QWidget> open(modal);
        answer_(*modal);
        answered_ = true;
        if (open && open->isVisible())
            open->close();
    }

    std::function<void(QWidget&)> answer_;
    QTimer poll_;
    bool answered_ = false;
    bool active_ = false;
};

inline QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline bool writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace varnix::test
