// A test that queues an answer which no box or file dialog asks for fails, wherever it keeps its
// DesktopTestMode: the window tests' base, a member or a local. Run as a child program whose
// verdicts the parent reads, since a failing test cannot be watched from inside itself.

#include "desktop/Desktop.h"
#include "window_test.h"

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <optional>

using namespace varnix;
using namespace Qt::StringLiterals;

// Each function is one way of ending with answers left over, or without.
class Child : public test::WindowTest {
    Q_OBJECT

private slots:
    void windowTestLeavesABoxAnswer() { desktop->queueAnswer(QMessageBox::Ok); }
    void windowTestLeavesAFileAnswer() { desktop->queueFileName(u"x.txt"_s); }
    void windowTestUsesEveryAnswer() {
        desktop->queueAnswer(QMessageBox::Cancel);
        QVERIFY(!window->close());
    }
    void localLeavesABoxAnswer() {
        window.reset();
        desktop.reset();
        DesktopTestMode local;
        local.queueAnswer(QMessageBox::Ok);
        local.queueAnswer(QMessageBox::Ok);
        Desktop::message(nullptr, u"Caption"_s, u"Text"_s, QMessageBox::Ok);
    }
    void localUsesEveryAnswer() {
        window.reset();
        desktop.reset();
        DesktopTestMode local;
        local.queueFileName({});
        QFileDialog dialog;
        QVERIFY(Desktop::chooseFile(dialog).isEmpty());
    }
    void failsOnItsOwnWithAnswersLeft() {
        desktop->queueAnswer(QMessageBox::Ok);
        QFAIL("its own failure");
    }
};

class DesktopTestModeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void leftAnswersFailTheTest_data();
    void leftAnswersFailTheTest();

private:
    // Each child function's verdict line ("PASS   : ..." or "FAIL!  : ... message").
    QStringList verdicts_;
};

void DesktopTestModeTest::initTestCase() {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    // The child reports the failures it was written to have.
    QCOMPARE(child.exitCode(), 4);
    static const QRegularExpression verdict(u"^(PASS   |FAIL!  ): Child::.*$"_s,
                                            QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m : verdict.globalMatch(output))
        verdicts_.append(m.captured());
    QVERIFY2(!verdicts_.isEmpty(), qPrintable(output));
}

void DesktopTestModeTest::leftAnswersFailTheTest_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("verdict");
    const QString left = u"FAIL!  : Child::%1() %2 box answer(s) and %3 file dialog answer(s) "
                         "were queued that no box or file dialog asked for"_s;
    QTest::newRow("window test, box answer")
        << u"windowTestLeavesABoxAnswer"_s
        << left.arg(u"windowTestLeavesABoxAnswer"_s).arg(1).arg(0);
    QTest::newRow("window test, file answer")
        << u"windowTestLeavesAFileAnswer"_s
        << left.arg(u"windowTestLeavesAFileAnswer"_s).arg(0).arg(1);
    QTest::newRow("window test, every answer used")
        << u"windowTestUsesEveryAnswer"_s << u"PASS   : Child::windowTestUsesEveryAnswer()"_s;
    QTest::newRow("local, one of two answers used")
        << u"localLeavesABoxAnswer"_s << left.arg(u"localLeavesABoxAnswer"_s).arg(1).arg(0);
    QTest::newRow("local, every answer used")
        << u"localUsesEveryAnswer"_s << u"PASS   : Child::localUsesEveryAnswer()"_s;
    QTest::newRow("own failure only")
        << u"failsOnItsOwnWithAnswersLeft"_s
        << u"FAIL!  : Child::failsOnItsOwnWithAnswersLeft() its own failure"_s;
}

void DesktopTestModeTest::leftAnswersFailTheTest() {
    QFETCH(QString, function);
    QFETCH(QString, verdict);
    const QString call = u"Child::"_s + function + u"()"_s;
    const QStringList lines = verdicts_.filter(call);
    // One verdict per function: a failure is not reported twice.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst(), verdict);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        Child child;
        return QTest::qExec(&child, QStringList{QString::fromLocal8Bit(argv[0])});
    }
    DesktopTestModeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_test_mode_test.moc"
