// What the program settles with its environment: Qt's settings, where its file dialogs would keep
// their state, cannot be written (leaves_nothing_test.sh runs the program itself and finds nothing
// left behind), and the platform it prefers under Wayland.

#include "RunEnvironment.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace varnix;
using namespace Qt::StringLiterals;

class RunEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    void preferredPlatformUnderWayland_data();
    void preferredPlatformUnderWayland();
    void qtsSettingsCannotBeWritten();
};

void RunEnvironmentTest::preferredPlatformUnderWayland_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");
    const QString x = u"DISPLAY=:0"_s;
    const QString wayland = u"WAYLAND_DISPLAY=wayland-0"_s;
    QTest::newRow("X and Wayland: X first")
        << QStringList{x, wayland} << QStringList{} << QByteArray("xcb;wayland");
    QTest::newRow("a Wayland session with X") << QStringList{x, u"XDG_SESSION_TYPE=wayland"_s}
                                              << QStringList{} << QByteArray("xcb;wayland");
    QTest::newRow("a choice left empty is none") << QStringList{x, wayland, u"QT_QPA_PLATFORM="_s}
                                                 << QStringList{} << QByteArray("xcb;wayland");
    QTest::newRow("X only: Qt takes it anyway") << QStringList{x} << QStringList{} << QByteArray();
    QTest::newRow("Wayland without X") << QStringList{wayland} << QStringList{} << QByteArray();
    QTest::newRow("the user's QT_QPA_PLATFORM")
        << QStringList{x, wayland, u"QT_QPA_PLATFORM=wayland"_s} << QStringList{} << QByteArray();
    QTest::newRow("the user's -platform")
        << QStringList{x, wayland} << QStringList{u"-platform"_s, u"wayland"_s} << QByteArray();
    QTest::newRow("the user's --platform")
        << QStringList{x, wayland} << QStringList{u"flarmcfg.txt"_s, u"--platform"_s, u"wayland"_s}
        << QByteArray();
}

void RunEnvironmentTest::preferredPlatformUnderWayland() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    QProcessEnvironment given;
    for (const QString& variable : environment)
        given.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(preferredPlatform(given, QStringList{u"varnix-tool"_s} + arguments), platform);
}

// Real dialogs and a real "Quit?", answered with the keyboard. The Load dialog proposes an
// existing file on the card; the name put in its field is what it loads.
void RunEnvironmentTest::qtsSettingsCannotBeWritten() {
    keepSettingsForThisRunOnly();
    QSettings settings(QSettings::UserScope, u"QtProject"_s);
    settings.setValue(u"written"_s, true);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::AccessError);
    QVERIFY2(!QFile::exists(settings.fileName()), qPrintable(settings.fileName()));
}

QTEST_MAIN(RunEnvironmentTest)
#include "run_environment_test.moc"
