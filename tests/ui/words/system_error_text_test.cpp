// The system's messages: the C library's own in English, German where the translation has them.

#include "words/SystemErrorText.h"

#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>
#include <cerrno>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// Asks the C library at run time instead of holding a copy of its text, so the rows built on it
// accept whatever wording that library has.
QString libraryText(int errnum) {
    return QString::fromStdString(std::generic_category().message(errnum));
}

} // namespace

// Qt Test runs a test slot once for each row of the slot with the same name plus _data. With
// Q_OBJECT in a .cpp file, the .moc file has to be included at the end.
class SystemErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void englishIsTheLibrarysOwn_data();
    void englishIsTheLibrarysOwn();
    void germanWhereTranslated_data();
    void germanWhereTranslated();
};

void SystemErrorTextTest::englishIsTheLibrarysOwn_data() {
    QTest::addColumn<int>("errnum");
    QTest::addColumn<QString>("text");
    QTest::newRow("ENOENT") << ENOENT << u"No such file or directory"_s;
    QTest::newRow("EACCES") << EACCES << u"Permission denied"_s;
    // glibc says "No space left on device" here, so this row expects systemErrorText() to use its
    // own English even with no translator installed.
    QTest::newRow("ENOSPC") << ENOSPC << u"No space left on the card or drive"_s;
    QTest::newRow("EROFS") << EROFS << u"Read-only file system"_s;
    QTest::newRow("ECHILD, not a file error") << ECHILD << u"No child processes"_s;
    // "Success", like "Unknown error 9999" below, is glibc's wording; another C library may say it
    // differently.
    QTest::newRow("no error") << 0 << u"Success"_s;
    QTest::newRow("no such number") << 9999 << u"Unknown error 9999"_s;
}

void SystemErrorTextTest::englishIsTheLibrarysOwn() {
    QFETCH(int, errnum);
    QFETCH(QString, text);
    QCOMPARE(varnix::systemErrorText(errnum), text);
}

void SystemErrorTextTest::germanWhereTranslated_data() {
    QTest::addColumn<int>("errnum");
    QTest::addColumn<QString>("text");
    QTest::newRow("ENOENT") << ENOENT << u"Datei oder Verzeichnis nicht gefunden"_s;
    QTest::newRow("EACCES") << EACCES << u"Keine Berechtigung"_s;
    QTest::newRow("ENOSPC")
        << ENOSPC << u"Auf der Karte oder dem Laufwerk ist kein Speicherplatz mehr frei"_s;
    QTest::newRow("EROFS") << EROFS << u"Das Dateisystem ist nur lesbar"_s;
    QTest::newRow("EIO") << EIO << u"Ein-/Ausgabefehler"_s;
    QTest::newRow("EOVERFLOW") << EOVERFLOW << u"Der Wert ist zu groß für den Datentyp"_s;
    // What the translation does not cover stays as the library says it.
    QTest::newRow("ECHILD") << ECHILD << libraryText(ECHILD);
    QTest::newRow("no such number") << 9999 << libraryText(9999);
}

void SystemErrorTextTest::germanWhereTranslated() {
    QFETCH(int, errnum);
    QFETCH(QString, text);
    QTranslator german;
    // load() returns false if the resource is not linked into the test, and QVERIFY then ends the
    // row before anything is installed.
    QVERIFY(german.load(u"varnix-tool_de"_s, u":/i18n"_s));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // QCOMPARE returns from the function on a mismatch, so a guard takes the translator out on
    // that path too. Declared after german, it runs while german still exists.
    const auto remove = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    QCOMPARE(varnix::systemErrorText(errnum), text);
}

QTEST_MAIN(SystemErrorTextTest)
#include "system_error_text_test.moc"
