#include "SettingBindings.h"

#include "config_writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace varnix {

SettingBindings::SettingBindings(std::initializer_list<SettingBinding> bindings,
                                 QRadioButton* addressMode, QRadioButton* automaticMode)
    : bindings_(bindings), addressMode_(addressMode), automaticMode_(automaticMode) {
    // A row without a control would be saved as its default whatever the user chose, and a
    // loaded value dropped; a row with two would be saved from one and loaded into both.
    for (const SettingRow& row : SettingTable) {
        const auto controlsOfRow =
            std::count_if(bindings_.begin(), bindings_.end(),
                          [&row](const SettingBinding& b) { return b.row == &row; });
        if (controlsOfRow != 1) {
            qFatal("SettingBindings: setting %.*s is bound to %d controls, not one",
                   static_cast<int>(row.Keyword().size()), row.Keyword().data(),
                   static_cast<int>(controlsOfRow));
        }
    }
}

QWidget* SettingBindings::control(const SettingRow& row) const {
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [&](const SettingBinding& b) { return b.row == &row; });
    return found != bindings_.end() ? found->control : nullptr;
}

Settings SettingBindings::settings() const {
    Settings s;
    for (const auto& [control, row] : bindings_) {
        switch (row->kind) {
        case SettingKind::List:
            s.*row->row = static_cast<const QComboBox*>(control)->currentIndex();
            break;
        case SettingKind::Flag:
            s.*row->flag = static_cast<const QCheckBox*>(control)->isChecked();
            break;
        case SettingKind::DeviceId:
            s.*row->flag = addressMode_->isChecked();
            s.*row->text = static_cast<const QLineEdit*>(control)->text().toStdString();
            break;
        case SettingKind::Text:
            s.*row->text = static_cast<const QLineEdit*>(control)->text().toStdString();
            break;
        }
    }
    return s;
}

void SettingBindings::show(const Settings& s) const {
    for (const auto& [control, row] : bindings_) {
        switch (row->kind) {
        case SettingKind::List:
            static_cast<QComboBox*>(control)->setCurrentIndex(s.*row->row);
            break;
        case SettingKind::Flag:
            static_cast<QCheckBox*>(control)->setChecked(s.*row->flag);
            break;
        case SettingKind::DeviceId:
            (s.*row->flag ? addressMode_ : automaticMode_)->setChecked(true);
            static_cast<QLineEdit*>(control)->setText(QString::fromStdString(s.*row->text));
            break;
        case SettingKind::Text: {
            auto* edit = static_cast<QLineEdit*>(control);
            const QString text = QString::fromStdString(s.*row->text);
            // setText would cut a longer value in silence; it is shown whole and Save says why
            // it cannot be written. Typing cannot make it longer still.
            const int limit = static_cast<int>(MaxValueLength(row->Keyword()));
            edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
            edit->setText(text);
            break;
        }
        }
    }
}

} // namespace varnix
