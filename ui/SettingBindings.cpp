/*
 * Ties the rows of SettingTable to the controls that edit them and carries values between those
 * controls and a Settings object. The constructor checks the pairing and prepares the controls;
 * the other methods then walk or search the same bindings_ list. A row's kind decides which widget
 * class its control is cast to, without a check, so a binding must pair a kind with the right
 * class. The device address is spread over a text field and the two mode buttons in deviceId_.
 * Call fillLists before show, because an empty combo box cannot select the row it is given.
 */
#include "SettingBindings.h"

#include "ComboBoxChoiceList.h"
#include "DeviceRuleMark.h"
#include "config_writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace varnix {

namespace {

// A wheel turned over a list that does not have the focus changes nothing.
class WheelNeedsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true stops the event before the list sees it; other events pass. The cast
        // holds because the filter is installed only on controls.
        return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
    }
};

// A free text takes as many characters as its line of the file can hold. A longer value that a
// load shows stays whole (setText would cut it in silence) and Save says why it cannot be written;
// typing cannot make it longer still.
void limitText(QLineEdit* edit, const SettingRow& row, qsizetype shownLength) {
    // The larger of the two lengths wins: where a row allows 20 characters and a load shows 30,
    // the limit is 30, and it is 20 again once a shorter value is shown.
    edit->setMaxLength(static_cast<int>(
        std::max(static_cast<qsizetype>(MaxValueLength(row.Keyword())), shownLength)));
}

} // namespace

SettingBindings::SettingBindings(std::initializer_list<SettingBinding> bindings,
                                 DeviceIdGroup deviceId)
    : bindings_(bindings), deviceId_(deviceId) {
    // A row without a control would be saved as its default whatever the user chose, and a
    // loaded value dropped; a row with two would be saved from one and loaded into both.
    for (const SettingRow& row : SettingTable) {
        // Rows are compared by address, so a binding must point into SettingTable itself; a copy
        // of a row with the same content is not counted, and the program ends below.
        const auto controlsOfRow =
            std::count_if(bindings_.begin(), bindings_.end(),
                          [&row](const SettingBinding& b) { return b.row == &row; });
        if (controlsOfRow != 1) {
            qFatal("SettingBindings: setting %.*s is bound to %d controls, not one",
                   static_cast<int>(row.Keyword().size()), row.Keyword().data(),
                   static_cast<int>(controlsOfRow));
        }
    }
    QWidget* previous = nullptr;
    // setTabOrder links two widgets at a time, so previous carries the last one over, also from
    // one binding to the next. The first call only records its widget. The order of the bindings
    // is thus the tab order, and the controls must already share a window.
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const auto& [control, row] : bindings_) {
        switch (row->kind) {
        case SettingKind::List:
            // The control is the filter's parent and deletes it, so no pointer is kept.
            control->installEventFilter(new WheelNeedsFocus(control));
            chain(control);
            break;
        case SettingKind::Flag:
            chain(control);
            break;
        case SettingKind::DeviceId:
            // This one row puts four widgets into the tab order, with the mode buttons before the
            // field they govern.
            chain(deviceId_.automaticMode);
            chain(deviceId_.addressMode);
            chain(control);
            chain(deviceId_.help);
            break;
        case SettingKind::Text:
            limitText(static_cast<QLineEdit*>(control), *row, 0);
            new DeviceRuleMark(static_cast<QLineEdit*>(control), *row);
            chain(control);
            break;
        }
    }
}

void SettingBindings::fillLists() const {
    for (const auto& [control, row] : bindings_) {
        if (row->kind == SettingKind::List) {
            ComboBoxChoiceList list(static_cast<QComboBox*>(control));
            FillComboBox(list, *row->table);
        }
    }
}

// These signals also fire when the program sets a value, so a single show() can call changed many
// times, partway through with only some controls updated. The connections end when context is
// destroyed.
void SettingBindings::onChange(QObject* context, const std::function<void()>& changed) const {
    for (const auto& [control, row] : bindings_) {
        // Chosen by widget class, not by kind, so the device address field is caught by the same
        // branch as the free texts.
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            QObject::connect(check, &QCheckBox::toggled, context, changed);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QObject::connect(edit, &QLineEdit::textChanged, context, changed);
        }
    }
    // Where the buttons exclude each other, switching the mode toggles both, and changed runs
    // twice.
    for (QRadioButton* mode : {deviceId_.addressMode, deviceId_.automaticMode}) {
        QObject::connect(mode, &QRadioButton::toggled, context, changed);
    }
}

// Null when no binding points at this very row.
QWidget* SettingBindings::control(const SettingRow& row) const {
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [&](const SettingBinding& b) { return b.row == &row; });
    return found != bindings_.end() ? found->control : nullptr;
}

QString SettingBindings::label(const SettingRow& row) const {
    const QWidget* shown = control(row);
    if (shown != nullptr && !shown->accessibleName().isEmpty()) {
        return shown->accessibleName();
    }
    // The cast passes null through, so a row without a control ends at its keyword, as does a
    // control that has neither an accessible name nor a button text.
    if (const auto* button = qobject_cast<const QAbstractButton*>(shown)) {
        return button->text();
    }
    return QString::fromUtf8(row.Keyword());
}

Settings SettingBindings::settings() const {
    Settings s;
    for (const auto& [control, row] : bindings_) {
        switch (row->kind) {
        case SettingKind::List:
            // The position in the list is stored as it is and show() puts it back, so the entries
            // must keep the order of the row's table. With nothing selected it is -1.
            s.*row->row = static_cast<const QComboBox*>(control)->currentIndex();
            break;
        case SettingKind::Flag:
            s.*row->flag = static_cast<const QCheckBox*>(control)->isChecked();
            break;
        case SettingKind::DeviceId:
            // This kind fills two members of Settings. The text is taken in automatic mode too, so
            // a typed address is not lost when the mode is switched.
            s.*row->flag = deviceId_.addressMode->isChecked();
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
        // Only the wanted mode is checked, and the other goes off through their exclusion;
        // unchecking the active button of an exclusive group would have no effect.
        case SettingKind::DeviceId:
            (s.*row->flag ? deviceId_.addressMode : deviceId_.automaticMode)->setChecked(true);
            static_cast<QLineEdit*>(control)->setText(QString::fromStdString(s.*row->text));
            break;
        case SettingKind::Text: {
            auto* edit = static_cast<QLineEdit*>(control);
            const QString text = QString::fromStdString(s.*row->text);
            // The limit has to be raised before setText, which cuts the text to the limit in force
            // at that moment.
            limitText(edit, *row, text.size());
            edit->setText(text);
            break;
        }
        }
    }
}

} // namespace varnix
