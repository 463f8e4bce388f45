#pragma once

#include "combo.h"

#include <QString>

class QComboBox;

namespace varnix {

// Lets the choice-table operations fill and read a Qt combo box. Texts cross as UTF-8. A row
// shows its text in the user's language but reads back as the table spells it, so that the
// table operations match it whatever the language.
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

// A choice table's text as the window shows it, in the user's language.
QString choiceText(std::string_view text);

} // namespace varnix
