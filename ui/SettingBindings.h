#pragma once

#include "setting_table.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace varnix {

// The control that shows a setting of each kind.
template <SettingKind Kind> struct ControlOfKind;
template <> struct ControlOfKind<SettingKind::List> { using Type = QComboBox; };
template <> struct ControlOfKind<SettingKind::Flag> { using Type = QCheckBox; };
template <> struct ControlOfKind<SettingKind::DeviceId> { using Type = QLineEdit; };
template <> struct ControlOfKind<SettingKind::Text> { using Type = QLineEdit; };

// A control of the settings pages and the setting it holds.
struct SettingBinding {
    QWidget* control;
    const SettingRow* row;
};

// The binding of control to Member's row; a control of another kind than its row's does not
// build.
template <auto Member, typename Control = typename ControlOfKind<RowOf(Member).kind>::Type>
SettingBinding Bind(Control* control) {
    return {control, &RowOf(Member)};
}

// Each control of the settings pages bound once to its row of the setting table, in tab order.
// Copying the controls into a Settings and back walks these bindings, so a setting is read and
// shown by the same control. The device ID's row is held by its field, its mode by the address
// button.
class SettingBindings {
public:
    // The device ID's mode buttons and help button join its field in the tab order.
    struct DeviceIdGroup {
        QRadioButton* addressMode;
        QRadioButton* automaticMode;
        QAbstractButton* help;
    };

    // Sets up each control for its kind: a free text takes as many characters as its line of the
    // file can hold and marks what the device will not take; a list ignores a wheel turned over it
    // without the focus; Tab goes through the controls in the bindings' order. Stops the program
    // when a row of the setting table has no control or two: a mistake in the code, which every
    // build, the tests' included, meets as the window is created.
    SettingBindings(std::initializer_list<SettingBinding> bindings, DeviceIdGroup deviceId);

    auto begin() const { return bindings_.begin(); }
    auto end() const { return bindings_.end(); }

    // Fills each list from its choice table, showing the table's default row.
    void fillLists() const;
    // Calls changed after each change of a setting, by the user or the program.
    void onChange(QObject* context, const std::function<void()>& changed) const;

    // The control that holds row's setting; null for a row of no control.
    QWidget* control(const SettingRow& row) const;
    // The name by which the window shows row's setting: its control's accessible name or
    // caption, else its keyword.
    QString label(const SettingRow& row) const;

    // The settings as the controls hold them.
    Settings settings() const;
    // Sets every control from s. The device ID mode comes before the field's text, so that a
    // field that loses the focus to the automatic mode is checked with the text it held.
    void show(const Settings& s) const;

private:
    std::vector<SettingBinding> bindings_;
    DeviceIdGroup deviceId_;
};

} // namespace varnix
