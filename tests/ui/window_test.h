#pragma once

// One base for the tests that drive the main window as a user does. Every test gets a fresh
// window, shown and active, a desktop seam that answers boxes and dialogs from queued answers,
// and a scratch folder. A test that queues an answer which no box or dialog asked for fails at
// its clean-up, when the seam ends: such a test would otherwise pass without reaching what it
// meant to check.

#include "desktop/Desktop.h"
#include "window/FlyerForm.h"
#include "window_test_support.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QAbstractButton;

namespace varnix::test {

class WindowTest : public QObject {
    Q_OBJECT

protected slots:
    // QtTest calls these by name around every test function; a subclass that needs more set-up
    // declares its own and calls these first.
    void init();
    void cleanup();

protected:
    template <typename T> T* control(const QString& name) const {
        return test::control<T>(window.get(), name);
    }
    // Clicks reach the top-level window first, as a real one does; the event loop then runs
    // once, since the device ID check waits for it.
    void clickAt(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void click(QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
        clickAt(target, target->rect().center(), button);
    }
    void click(const QString& name) { click(control<QWidget>(name)); }
    // A radio button or check box reacts to a click on its caption, not beside it.
    void clickCaption(QAbstractButton* button);
    void showPage(const QString& pageButton) { click(pageButton); }
    // Load or Save through the window, the file dialog answered with fileName.
    void load(const QString& fileName);
    void save(const QString& fileName);
    // The control that has the keyboard focus; null when the window itself holds it.
    QWidget* focusedControl() const;
    QStringList controlState() const { return pagesState(window.get()); }
    QString path(const QString& name) const { return files->filePath(name); }
    // A home folder of the test's own (path("home")), so that "the home folder" is a known
    // place; cleanup() gives back the one the test found.
    void useOwnHome();

    std::optional<QTemporaryDir> files;
    std::optional<DesktopTestMode> desktop;
    std::unique_ptr<TFlyerForm1> window;

private:
    std::optional<QByteArray> savedHome_;
};

} // namespace varnix::test
