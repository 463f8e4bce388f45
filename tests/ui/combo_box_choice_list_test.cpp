/*
 * Checks that a QComboBox driven through ComboBoxChoiceList takes UTF-8 text in and gives it back,
 * answers an index outside its rows with an empty text and no selection, and shows translated rows
 * while still reporting the table's own spelling. Each test, and each data row, works on a fresh
 * box and an adapter built on it. The tests write through the adapter or the table functions, then
 * read the widget for what the user sees and the adapter for what the table functions get.
 */
#include "ComboBoxChoiceList.h"
#include "combo.h"

#include <QComboBox>
#include <QTranslator>
#include <QtTest>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;
using varnix::ChoiceTable;
using varnix::ComboBoxChoiceList;

Q_DECLARE_METATYPE(ChoiceTable)

class ComboBoxChoiceListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textsCrossAsUtf8();
    void badIndexesNameNoRow_data();
    void badIndexesNameNoRow();
    void fillReplacesEarlierRowsAndSelectsTheDefault();
    void translatedRowsReadBackAsTheTableSpellsThem_data();
    void translatedRowsReadBackAsTheTableSpellsThem();

private:
    std::unique_ptr<QComboBox> combo_;
    std::unique_ptr<ComboBoxChoiceList> list_;
};

// QtTest calls this before each data row as well, so rows added for one index or table do not pile
// up for the next.
void ComboBoxChoiceListTest::init() {
    combo_ = std::make_unique<QComboBox>();
    list_ = std::make_unique<ComboBoxChoiceList>(combo_.get());
}

void ComboBoxChoiceListTest::cleanup() {
    // The adapter was built on the raw pointer that combo_ owns, so it goes first.
    list_.reset();
    combo_.reset();
}

void ComboBoxChoiceListTest::textsCrossAsUtf8() {
    // The view ends inside a larger string, so reading past its end would show.
    const std::string backing = "Z\u00FCrich\u2019s register|tail";
    // The view has no terminator at its end. Its 17 characters take 20 bytes, so a count of
    // characters used as a count of bytes would show too.
    const std::string_view text = std::string_view(backing).substr(0, backing.find('|'));

    list_->Append(text);
    // An empty text still makes a row of its own: the count below is 2.
    list_->Append("");

    QCOMPARE(combo_->count(), 2);
    QCOMPARE(combo_->itemText(0), u"Z\u00FCrich\u2019s register"_s);
    QCOMPARE(list_->Text(0), std::string(text));
    QCOMPARE(list_->Text(1), std::string());
}

void ComboBoxChoiceListTest::badIndexesNameNoRow_data() {
    QTest::addColumn<int>("index");
    // Three rows are added, so 0 to 2 are valid and 3 is the nearest index past them.
    QTest::newRow("minus one") << -1;
    QTest::newRow("one past the last row") << 3;
    QTest::newRow("far past the last row") << 1000;
}

void ComboBoxChoiceListTest::badIndexesNameNoRow() {
    QFETCH(int, index);
    for (const char* text : {"one", "two", "three"}) {
        list_->Append(text);
    }

    QCOMPARE(list_->Text(index), std::string());
    // QComboBox makes the first item added to an empty box current by itself, so -1 is not simply
    // the state a plain filled box would be in.
    list_->SetSelectedIndex(index);
    QCOMPARE(list_->SelectedIndex(), -1);
    QCOMPARE(combo_->count(), 3);
}

// The walks over the tables are the core's (tests/settings/combo_test); here, that the combo box
// ends up with the table's rows alone, in order, and its default row selected.
void ComboBoxChoiceListTest::fillReplacesEarlierRowsAndSelectsTheDefault() {
    list_->Append("stale");
    list_->Append("rows");

    varnix::FillComboBox(*list_, varnix::AircraftTypeItems);

    QStringList expected;
    for (const varnix::TComboMapItem& row : varnix::AircraftTypeItems) {
        // The text is passed with its length, so the conversion does not look for a terminator.
        expected.append(QString::fromUtf8(row.Text.data(), qsizetype(row.Text.size())));
    }
    QStringList actual;
    for (int i = 0; i < combo_->count(); ++i) {
        actual.append(combo_->itemText(i));
    }
    QCOMPARE(actual, expected);
    QCOMPARE(combo_->currentText(), u"Glider"_s);
}

void ComboBoxChoiceListTest::translatedRowsReadBackAsTheTableSpellsThem_data() {
    QTest::addColumn<ChoiceTable>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::newRow("aircraft type") << varnix::AircraftTypeItems << 14 << u"Feststehend"_s;
    QTest::newRow("area") << varnix::AreaItems << 1 << u"Übrige Welt (868,0–868,6 MHz)"_s;
    QTest::newRow("messages") << varnix::MessagesItems << 0 << u"keine"_s;
    QTest::newRow("logging interval") << varnix::LogIntervalItems << 3 << u"8 s"_s;
    QTest::newRow("a number stays") << varnix::BaudRateItems << 5 << u"57600"_s;
}

// In German the box shows German texts, but the table operations see the table's own.
void ComboBoxChoiceListTest::translatedRowsReadBackAsTheTableSpellsThem() {
    QFETCH(ChoiceTable, table);
    QFETCH(int, row);
    QFETCH(QString, shown);
    // The translator is declared before the guard, so the guard takes it out of the application
    // while it still exists, also when a failed check returns early.
    QTranslator german;
    QVERIFY(german.load(u"varnix-tool_de"_s, u":/i18n"_s));
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto remove = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });

    varnix::FillComboBox(*list_, table);
    combo_->setCurrentIndex(row);

    QCOMPARE(combo_->currentText(), shown);
    const varnix::TComboMapItem& item = table[static_cast<std::size_t>(row)];
    QCOMPARE(list_->Text(row), std::string(item.Text));
    // The round trip a save needs: the selected row gives the table's text, and that text gives
    // the value. A translated text such as "keine" is not the table's spelling.
    QCOMPARE(varnix::ComboTextToValue(table, list_->Text(list_->SelectedIndex())),
             std::string(item.Value));
    varnix::SelectComboValue(*list_, table, item.Value);
    QCOMPARE(list_->SelectedIndex(), row);
}

QTEST_MAIN(ComboBoxChoiceListTest)
#include "combo_box_choice_list_test.moc"
