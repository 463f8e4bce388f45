#pragma once

#include "combo.h"

class QComboBox;

namespace varnix {

// Lets the choice-table operations fill and read a Qt combo box. Texts cross as UTF-8.
class ComboBoxChoiceList final : public ChoiceList {
public:
    // Does not take ownership; the combo box must not be null and must outlive the adapter.
    explicit ComboBoxChoiceList(QComboBox* combo) : combo_(combo) {}

    void Clear() override;
    void Append(std::string_view text) override;
    // An index that names no row leaves no row selected, as in the combo box itself.
    void SetSelectedIndex(int index) override;
    int SelectedIndex() const override;
    std::string Text(int index) const override;

private:
    QComboBox* combo_;
};

} // namespace varnix
