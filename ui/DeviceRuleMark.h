#pragma once

// A warning mark inside a text field whose value the device will not take as it is: a trailing
// action with the theme's warning icon, whose tooltip and the field's accessible description
// name the rule and its figure. It only tells: the text, its length and the layout stay as the
// pilot makes them.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;

namespace varnix {

struct SettingRow;

class DeviceRuleMark : public QObject {
    Q_OBJECT

public:
    // Marks edit, which holds row's text; addressMode tells whether the device ID is an address
    // (only asked for the device ID). Checks at once and on every change of the text.
    DeviceRuleMark(QLineEdit* edit, const SettingRow& row, std::function<bool()> addressMode = {});

    // Checks the field's text again, as after the device ID's mode changed.
    void recheck();

    // The text that the mark shows; empty while the value is fine.
    QString warning() const { return warning_; }

private:
    QLineEdit* edit_;
    const SettingRow& row_;
    std::function<bool()> addressMode_;
    QAction* action_;
    QString description_; // the field's own accessible description
    QString warning_;
};

} // namespace varnix
