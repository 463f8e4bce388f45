#include "words/ComboBoxChoiceList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QString>

namespace varnix {

namespace {

// The context in which the choice tables mark their texts for translation.
constexpr const char* ChoiceTextContext = "varnix::ChoiceTexts";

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

void ComboBoxChoiceList::Clear() {
    combo_->clear();
}

void ComboBoxChoiceList::Append(std::string_view text) {
    combo_->addItem(choiceText(text), fromUtf8(text));
}

void ComboBoxChoiceList::SetSelectedIndex(int index) {
    combo_->setCurrentIndex(index);
}

int ComboBoxChoiceList::SelectedIndex() const {
    return combo_->currentIndex();
}

std::string ComboBoxChoiceList::Text(int index) const {
    return combo_->itemData(index, TableTextRole).toString().toStdString();
}

} // namespace varnix
