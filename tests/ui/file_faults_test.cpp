// Faults on the way to and from the disk, driven through the window as a user meets them: the
// error is shown, nothing the user had is lost, and the program neither hangs nor ends.

#include "Desktop.h"
#include "FlyerForm.h"
#include "window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace varnix;
using test::readFile;
using test::writeFile;
using namespace Qt::StringLiterals;

namespace {

// Every setting away from its default, as a save writes it.
QByteArray everySetting() {
    return readFile(QStringLiteral(VARNIX_UI_TEST_DATA "/every_setting.txt"));
}

// A file-size limit for this process, lifted again when the object goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

} // namespace

class FileFaultsTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void init();

    void failedLoadShowsTheErrorAndChangesNothing();
    void saveThatFailsHalfWayKeepsThePreviousFile();
    void saveIntoAFolderThatWentAwayKeepsTheSettings();
};

void FileFaultsTest::init() {
    WindowTest::init();
    if (QTest::currentTestFailed())
        return;
    click(u"GeneralSettingsButton"_s);

    // Start from settings worth losing.
    QVERIFY(writeFile(path(u"mine.txt"_s), everySetting()));
    load(path(u"mine.txt"_s));
    QCOMPARE(desktop->messages().size(), 0);
    QVERIFY(window->findChild<QCheckBox*>(u"CompModeCheckBox"_s)->isChecked());
}

// Each refusal of a load is the core's (tests/settings/commands_test); here, that the window names
// it at once, even for a pipe that no one writes to, and keeps what it showed.
void FileFaultsTest::failedLoadShowsTheErrorAndChangesNothing() {
    const QString fileName = path(u"pipe"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    const QStringList before = controlState();

    QElapsedTimer clock;
    clock.start();
    desktop->queueAnswer(QMessageBox::Ok);
    load(fileName);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed()) + u" ms"_s));

    QCOMPARE(desktop->messages().size(), 1);
    const QString text = desktop->messages().constFirst().text;
    QVERIFY2(text.contains(fileName), qPrintable(text));
    QVERIFY2(text.contains(u"not a regular file"_s), qPrintable(text));
    QCOMPARE(controlState(), before);
    QVERIFY(window->isVisible());
}

void FileFaultsTest::saveThatFailsHalfWayKeepsThePreviousFile() {
    const QString fileName = path(u"flarmcfg.txt"_s);
    const QByteArray previous = "$PFLAC,S,BAUD,0\r\n";
    QVERIFY(writeFile(fileName, previous));
    const QStringList before = controlState();
    {
        // The new file is longer than this, so its write stops part of the way through.
        FileSizeLimit limit(100);
        QVERIFY(limit.active());
        desktop->queueAnswer(QMessageBox::Ok);
        save(fileName);
    }
    QCOMPARE(desktop->messages().size(), 1);
    const QString text = desktop->messages().constFirst().text;
    QVERIFY2(text.contains(fileName) && text.contains(u"File too large"_s), qPrintable(text));
    QCOMPARE(readFile(fileName), previous);
    QCOMPARE(QDir(files->path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // and mine.txt
    QCOMPARE(controlState(), before);

    // Once the disk has room again, the same save goes through; then the device's rules name
    // the pilot's letters beyond ASCII.
    desktop->queueAnswer(QMessageBox::Ok);
    save(fileName);
    QCOMPARE(desktop->messages().size(), 2);
    QCOMPARE(desktop->messages().constLast().caption, u"Save"_s);
    QCOMPARE(readFile(fileName), everySetting());
}

void FileFaultsTest::saveIntoAFolderThatWentAwayKeepsTheSettings() {
    QVERIFY(QDir(files->path()).mkdir(u"card"_s));
    const QString fileName = path(u"card/flarmcfg.txt"_s);
    QVERIFY(QDir(path(u"card"_s)).removeRecursively());
    const QStringList before = controlState();
    desktop->queueAnswer(QMessageBox::Ok);
    save(fileName);
    QCOMPARE(desktop->messages().size(), 1);
    QVERIFY(desktop->messages().constFirst().text.contains(u"No such file or directory"_s));
    QCOMPARE(controlState(), before);
    QVERIFY(!QFile::exists(fileName));
}

QTEST_MAIN(FileFaultsTest)
#include "file_faults_test.moc"
