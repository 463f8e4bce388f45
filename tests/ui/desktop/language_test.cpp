// The program's German: the window leaves no English text behind, while what it writes to the file
// stays the same. Which of the desktop's languages the program speaks is tried on the program
// itself (command_line_test).

#include "look/DesignScale.h"
#include "window/AircraftAddressHelpForm.h"
#include "window/Contact.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <memory>

using namespace varnix;
using namespace Qt::StringLiterals;

namespace {

// Every text a person sees or hears from the window and its children, by where it appears.
QMap<QString, QString> shownTexts(const QWidget* top) {
    QMap<QString, QString> texts;
    const auto add = [&texts](const QObject* object, const QString& what, const QString& text) {
        if (!text.isEmpty()) {
            texts.insert(object->objectName() + u'.' + what, text);
        }
    };
    add(top, u"windowTitle"_s, top->windowTitle());
    QList<const QWidget*> widgets{top};
    for (const QWidget* child : top->findChildren<QWidget*>()) {
        widgets.append(child);
    }
    for (const QWidget* widget : widgets) {
        add(widget, u"accessibleName"_s, widget->accessibleName());
        add(widget, u"accessibleDescription"_s, widget->accessibleDescription());
        add(widget, u"toolTip"_s, widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            add(widget, u"text"_s, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(widget, u"text"_s, button->text());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            add(widget, u"title"_s, box->title());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(widget, u"item"_s + QString::number(i), combo->itemText(i));
            }
        }
    }
    return texts;
}

// The texts that read the same in German: names, addresses, numbers with their units, signs.
const QSet<QString> SameInEveryLanguage{
    // The caption, with the place where the title marks unsaved changes.
    u"Varnix-Tool v1.2[*]"_s,
    Contact::Company,
    Contact::Street,
    Contact::Town,
    Contact::SupportMail,
    u"FFFFFF"_s,
    u"?"_s,
    u"UFO"_s,
    u"4800"_s,
    u"9600"_s,
    u"19200"_s,
    u"28800"_s,
    u"38400"_s,
    u"57600"_s,
};

// Compares a window made in English with the same window made in German.
void checkEveryTextIsGerman(const QMap<QString, QString>& english,
                            const QMap<QString, QString>& german) {
    QCOMPARE(german.keys(), english.keys());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString& translated = german.value(it.key());
        if (SameInEveryLanguage.contains(it.value())) {
            QVERIFY2(translated == it.value(), qPrintable(it.key() + u": "_s + translated));
        } else {
            QVERIFY2(translated != it.value(),
                     qPrintable(it.key() + u" is still English: "_s + it.value()));
        }
    }
}

} // namespace

class LanguageTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowSpeaksGerman();
    void eachControlHasItsCaptionsName();
    void helpWindowSpeaksGerman();
    void germanNamesEachFieldOnceAndWritesNumbersAsGermansDo();
    void boxesSpeakGerman();
    void fileIsTheSameInEveryLanguage();
    void loadAndSaveGrowOnlyForALongerCaption();

private:
    // Makes the windows that follow speak German; undone at clean-up.
    void speakGerman();

    std::unique_ptr<QTranslator> german_;
    std::unique_ptr<QTranslator> germanQt_;
};

void LanguageTest::init() {
    test::WindowTest::init();
}

void LanguageTest::cleanup() {
    if (german_) {
        QCoreApplication::removeTranslator(german_.get());
        german_.reset();
    }
    if (germanQt_) {
        QCoreApplication::removeTranslator(germanQt_.get());
        germanQt_.reset();
    }
    test::WindowTest::cleanup();
}

void LanguageTest::speakGerman() {
    german_ = std::make_unique<QTranslator>();
    QVERIFY(german_->load(u"varnix-tool_de"_s, u":/i18n"_s));
    QVERIFY(QCoreApplication::installTranslator(german_.get()));
    // Qt's own, as the program installs it beside the program's.
    germanQt_ = std::make_unique<QTranslator>();
    QVERIFY(germanQt_->load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QVERIFY(QCoreApplication::installTranslator(germanQt_.get()));
}

void LanguageTest::mainWindowSpeaksGerman() {
    const QMap<QString, QString> english = shownTexts(window.get());
    QVERIFY(english.size() > 100);
    speakGerman();
    window = std::make_unique<TFlyerForm1>();
    checkEveryTextIsGerman(english, shownTexts(window.get()));
    // The keys as a German desktop names them.
    QCOMPARE(control<QToolButton>(u"LoadButton"_s)->toolTip(), u"Laden (Strg+O)"_s);
    QCOMPARE(control<QToolButton>(u"GeneralSettingsButton"_s)->toolTip(),
             u"Grundeinstellungen (nächste Seite Strg+Tab, vorige Seite Strg+Umschalt+Tab)"_s);
}

// A list or field is named as its caption names it, so that a box says what the page shows; a
// name may add where the control stands (the logger's aircraft type).
void LanguageTest::eachControlHasItsCaptionsName() {
    for (const bool german : {false, true}) {
        if (german) {
            speakGerman();
            window = std::make_unique<TFlyerForm1>();
        }
        int named = 0;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            const QWidget* control = label->buddy();
            if (control == nullptr || control->accessibleName().isEmpty())
                continue;
            QString caption = label->text().remove(u'&');
            if (caption.endsWith(u':'))
                caption.chop(1);
            QVERIFY2(control->accessibleName().startsWith(caption),
                     qPrintable(control->accessibleName() + u" / "_s + caption));
            ++named;
        }
        QVERIFY(named >= 10);
    }
}

// The register's page comes in the pilot's language too.
void LanguageTest::helpWindowSpeaksGerman() {
    const auto englishForm = std::make_unique<TAircraftAddressHelpForm>(window.get());
    const QMap<QString, QString> english = shownTexts(englishForm.get());
    speakGerman();
    const auto germanForm = std::make_unique<TAircraftAddressHelpForm>(window.get());
    checkEveryTextIsGerman(english, shownTexts(germanForm.get()));

    const QString germanPage =
        u"www.bazl.admin.ch/fachleute/luftfahrzeugregister/index.html?lang=de"_s;
    QCOMPARE(germanForm->findChild<QLabel*>(u"SwitzerlandLink"_s)->text(), germanPage);
    germanForm->SwitzerlandLinkClick();
    QCOMPARE(desktop->openedUrls(), QList<QUrl>{QUrl(u"https://"_s + germanPage)});
}

// Two fields that share a caption in English (the aircraft's kind and the logger's type text)
// have their own in German, and numbers read as a German writes them: a decimal comma, a blank
// before the unit, a dash without blanks between the ends of a range.
void LanguageTest::germanNamesEachFieldOnceAndWritesNumbersAsGermansDo() {
    speakGerman();
    window = std::make_unique<TFlyerForm1>();
    QMap<QString, QString> captions;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == nullptr)
            continue;
        QVERIFY2(!captions.contains(label->text()),
                 qPrintable(label->text() + u" names "_s + captions.value(label->text()) +
                            u" and "_s + label->buddy()->objectName()));
        captions.insert(label->text(), label->buddy()->objectName());
    }
    QCOMPARE(captions.key(u"AircraftTypeComboBox"_s), u"Luftfahrzeugart:"_s);
    QCOMPARE(captions.key(u"LogAircraftTypeEdit"_s), u"Luftfahrzeugmuster:"_s);

    QMap<QString, QString> texts = shownTexts(window.get());
    const auto helpForm = std::make_unique<TAircraftAddressHelpForm>(window.get());
    texts.insert(shownTexts(helpForm.get()));
    const QRegularExpression english(uR"(\d\.\d|\d(m|s|km|MHz)\b|\d - \d)"_s);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        // Names, addresses and the version are the same in every language.
        if (!SameInEveryLanguage.contains(it.value()))
            QVERIFY2(!english.match(it.value()).hasMatch(),
                     qPrintable(it.key() + u": "_s + it.value()));
    }
    QVERIFY(texts.values().contains(u"Übrige Welt (868,0–868,6 MHz)"_s));
    QVERIFY(texts.values().contains(u"2000 m"_s));
}

// The boxes' sentences, the names of settings in them and the lists' texts quoted there.
void LanguageTest::boxesSpeakGerman() {
    speakGerman();
    window = std::make_unique<TFlyerForm1>();
    QVERIFY(test::showActive(window.get()));
    showPage(u"GeneralSettingsButton"_s);

    QVERIFY(test::writeFile(path(u"other.txt"_s),
                            "$PFLAC,S,BAUD,7\r\n$PFLAC,S,ACFT,14\r\n$PFLAC,S,LOGINT,3\r\n"));
    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"other.txt"_s));
    QTRY_COMPARE(desktop->messages().size(), 1);
    QCOMPARE(desktop->messages().last().caption, u"Laden"_s);
    QCOMPARE(desktop->messages().last().text,
             u"„%1“ enthält, was das Fenster nicht unverändert zeigen kann; beim Speichern wird "
             "es nicht zurückgeschrieben:\n"
             "Baudrate: „7“ steht nicht zur Wahl (0 = 4800, 1 = 9600, 2 = 19200, 3 = 28800, "
             "4 = 38400, 5 = 57600); angezeigt wird 19200\n"
             "Luftfahrzeugart: „14“ steht nicht zur Wahl (0 = Unbekannt, 1 = Segelflugzeug, "
             "2 = Schleppflugzeug, 3 = Hubschrauber, 4 = Fallschirm, 5 = Absetzflugzeug, "
             "6 = Hängegleiter, 7 = Gleitschirm, 8 = Motorflugzeug, 9 = Strahlflugzeug, "
             "10 = UFO, 11 = Ballon, 12 = Luftschiff, Zeppelin, 13 = Drohne (UAV), "
             "15 = Feststehend); angezeigt wird Segelflugzeug\n"
             "Log-Intervall: „3“ steht nicht zur Wahl (1 s, 2 s, 4 s, 8 s); angezeigt wird "
             "4 s"_s.arg(path(u"other.txt"_s)));

    desktop->queueAnswer(QMessageBox::Ok);
    load(files->path());
    QCOMPARE(desktop->messages().size(), 2);
    QCOMPARE(
        desktop->messages().last().text,
        u"„%1“ konnte nicht geladen werden: es ist ein Ordner, keine Datei."_s.arg(files->path()));

    desktop->queueAnswer(QMessageBox::Ok);
    load(path(u"missing.txt"_s));
    QCOMPARE(desktop->messages().size(), 3);
    QCOMPARE(desktop->messages().last().text,
             u"„%1“ konnte nicht geladen werden: Datei oder Verzeichnis nicht gefunden."_s.arg(
                 path(u"missing.txt"_s)));

    desktop->queueAnswer(QMessageBox::Cancel);
    QVERIFY(!window->close());
    QCOMPARE(desktop->messages().size(), 4);
    QCOMPARE(desktop->messages().last().caption, u"Beenden"_s);
    QCOMPARE(desktop->messages().last().text, u"Beenden?"_s);
    QCOMPARE(desktop->messages().last().informativeText, QString());

    control<QLineEdit>(u"LogPilotEdit"_s)->setText(u"Erika"_s);
    desktop->queueAnswer(QMessageBox::Cancel);
    QVERIFY(!window->close());
    QCOMPARE(desktop->messages().last().text,
             u"Die Einstellungen wurden seit dem letzten Speichern geändert. Speichern?"_s);
}

// The lists show German texts, but what is saved and what a load selects do not change.
void LanguageTest::fileIsTheSameInEveryLanguage() {
    const auto chooseLastRows = [this] {
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            combo->setCurrentIndex(combo->count() - 1);
        }
    };
    showPage(u"GeneralSettingsButton"_s);
    chooseLastRows();
    save(path(u"english.txt"_s));
    const QStringList englishState = controlState();

    speakGerman();
    window = std::make_unique<TFlyerForm1>();
    QVERIFY(test::showActive(window.get()));
    showPage(u"GeneralSettingsButton"_s);
    chooseLastRows();
    save(path(u"german.txt"_s));
    const QByteArray saved = test::readFile(path(u"german.txt"_s));
    QCOMPARE(saved, test::readFile(path(u"english.txt"_s)));
    QVERIFY(saved.contains("$PFLAC,S,ACFT,15\r\n"));

    window = std::make_unique<TFlyerForm1>();
    QVERIFY(test::showActive(window.get()));
    showPage(u"GeneralSettingsButton"_s);
    load(path(u"english.txt"_s));
    QCOMPARE(desktop->messages().size(), 0);
    const QStringList germanState = controlState();
    QCOMPARE(germanState.size(), englishState.size());
    QVERIFY(germanState.contains(u"AircraftTypeComboBox=Feststehend"_s));
    QVERIFY(englishState.contains(u"AircraftTypeComboBox=Static"_s));
}

// English keeps the designed buttons; German captions are longer, and the buttons grow to them
// along the empty bar instead of cutting them.
void LanguageTest::loadAndSaveGrowOnlyForALongerCaption() {
    const DesignScale scale = DesignScale::ofScreen(window->screen());
    const QRect designedLoad = scale.rect({16, 7, 65, 29});
    const QRect designedSave = scale.rect({81, 7, 66, 29});
    QCOMPARE(control<QToolButton>(u"LoadButton"_s)->geometry(), designedLoad);
    QCOMPARE(control<QToolButton>(u"SaveButton"_s)->geometry(), designedSave);

    speakGerman();
    window = std::make_unique<TFlyerForm1>();
    const auto* load = control<QToolButton>(u"LoadButton"_s);
    const auto* save = control<QToolButton>(u"SaveButton"_s);
    QCOMPARE(save->text(), u"Speichern"_s);
    QCOMPARE(load->pos(), designedLoad.topLeft());
    QCOMPARE(load->height(), designedLoad.height());
    QVERIFY(load->width() >= designedLoad.width());
    QCOMPARE(save->y(), designedSave.y());
    QCOMPARE(save->x(), std::max(designedSave.x(), load->geometry().right() + 1));
    QCOMPARE(save->height(), designedSave.height());
    // The size hint gives the caption the room the style likes around it.
    QCOMPARE(save->width(), save->sizeHint().width());
    QVERIFY(save->width() > designedSave.width());
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
