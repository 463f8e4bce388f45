#include "ComboBoxChoiceList.h"

#include <QComboBox>
#include <QString>

namespace varnix {

void ComboBoxChoiceList::Clear() {
    combo_->clear();
}

void ComboBoxChoiceList::Append(std::string_view text) {
    combo_->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void ComboBoxChoiceList::SetSelectedIndex(int index) {
    combo_->setCurrentIndex(index);
}

int ComboBoxChoiceList::SelectedIndex() const {
    return combo_->currentIndex();
}

std::string ComboBoxChoiceList::Text(int index) const {
    return combo_->itemText(index).toStdString();
}

} // namespace varnix
