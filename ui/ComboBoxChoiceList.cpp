/*
 * Fills a combo box with choices in the user's language while keeping the table's own text behind
 * each row. Append() stores both, so Text() gives back what was appended whatever the translation,
 * and the shown caption is never read back. The array of marked texts is there for the translation
 * tools and for callers of translatedChoiceTexts(); choiceText() looks a text up in the same
 * context without consulting the array.
 */
#include "ComboBoxChoiceList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QString>

namespace varnix {

namespace {

// Must equal the context in the macros below, where it is written out because lupdate reads
// literals from the source. With a different one translate() would not find their translations and
// would return the English.
constexpr const char* ChoiceTextContext = "varnix::ChoiceTexts";

// QT_TRANSLATE_NOOP leaves the plain literal in the array and only marks it for lupdate. A text
// without a translation is no error: translate() returns it as it is.
constexpr const char* ChoiceTexts[] = {
    // Traffic information range
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "2000m"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "2500m"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "3000m"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "3500m"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "4000m"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "5000m"),
    // Baud rate
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "4800"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "9600"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "19200"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "28800"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "38400"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "57600"),
    // Messages
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "none"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Navigation and Flarm"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Navigation only"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Flarm only"),
    // Area
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Automatic (recommended)"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Rest of the world (868.0 - 868.6 MHz)"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "North America (915.0 MHz)"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "New Zealand (869.25 MHz)"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Australia (921.0 MHz)"),
    // Aircraft type
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Unknown"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Glider"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Tow/Tug plane"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Helicopter"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Parachute"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Drop plane"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Fixed hang-glider"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Soft para-glider"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Powered aircraft"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Jet aircraft"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "UFO"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Balloon"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Blimp, Zeppelin"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "UAV, remote"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "Static"),
    // Logging interval
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "1 sec"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "2 sec"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "4 sec"),
    QT_TRANSLATE_NOOP("varnix::ChoiceTexts", "8 sec"),
};

// The table's own text of a row, beside the shown one.
constexpr int TableTextRole = Qt::UserRole;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString choiceText(std::string_view text) {
    // translate() needs a terminated string; the tables' texts are views.
    const std::string source(text);
    return QCoreApplication::translate(ChoiceTextContext, source.c_str());
}

// The span views a static array, so it stays valid for the whole run.
std::span<const char* const> translatedChoiceTexts() {
    return ChoiceTexts;
}

void ComboBoxChoiceList::Clear() {
    combo_->clear();
}

// addItem() keeps its second argument under Qt::UserRole, which is TableTextRole, so Text() finds
// it there.
void ComboBoxChoiceList::Append(std::string_view text) {
    combo_->addItem(choiceText(text), fromUtf8(text));
}

void ComboBoxChoiceList::SetSelectedIndex(int index) {
    combo_->setCurrentIndex(index);
}

// Gives -1 when no row is selected.
int ComboBoxChoiceList::SelectedIndex() const {
    return combo_->currentIndex();
}

// For the row appended as "Glider" this is "Glider" even when the box shows a translation. An
// index without a row yields an invalid QVariant and so an empty string.
std::string ComboBoxChoiceList::Text(int index) const {
    return combo_->itemData(index, TableTextRole).toString().toStdString();
}

} // namespace varnix
