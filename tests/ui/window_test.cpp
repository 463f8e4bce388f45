#include "window_test.h"

#include "desktop/RunEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace varnix::test {

void WindowTest::init() {
    // The file dialogs' state stays out of the home folder, as the program keeps it, and starts
    // empty for each test: it would carry one test's folders into the next one's dialogs.
    keepSettingsForThisRunOnly();
    QSettings(QSettings::UserScope, u"QtProject"_s).clear();
    files.emplace();
    QVERIFY(files->isValid());
    desktop.emplace();
    window = std::make_unique<TFlyerForm1>();
    QVERIFY(showActive(window.get()));
}

// The desktop seam ends after the window, so that a box the window's end shows still finds it;
// its end fails the test if an answer was left unused.
void WindowTest::cleanup() {
    window.reset();
    desktop.reset();
    if (savedHome_) {
        qputenv("HOME", *savedHome_);
        savedHome_.reset();
    }
    files.reset();
}

void WindowTest::useOwnHome() {
    if (!savedHome_) {
        savedHome_ = qgetenv("HOME");
    }
    QVERIFY(QDir().mkpath(path(u"home"_s)));
    qputenv("HOME", QFile::encodeName(path(u"home"_s)));
}

void WindowTest::clickAt(QWidget* target, QPoint pos, Qt::MouseButton button) {
    test::clickAt(window.get(), target, pos, button);
    QCoreApplication::processEvents();
}

void WindowTest::clickCaption(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect contents = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
    clickAt(button, {contents.left() + textWidth / 2, contents.center().y()});
}

void WindowTest::load(const QString& fileName) {
    desktop->queueFileName(fileName);
    click(u"LoadButton"_s);
}

void WindowTest::save(const QString& fileName) {
    desktop->queueFileName(fileName);
    click(u"SaveButton"_s);
}

QWidget* WindowTest::focusedControl() const {
    QWidget* focused = QApplication::focusWidget();
    return focused == window.get() ? nullptr : focused;
}

} // namespace varnix::test
