#pragma once

// A warning mark inside a text field whose value the device will not take as it is: a trailing
// action with the theme's warning icon, whose tooltip and the field's accessible description
// name the rule and its figure. It only tells: the text, its length and the layout stay as the
// pilot makes them.

#include <QObject>
#include <QString>

class QAction;
class QLineEdit;

namespace varnix {

struct SettingRow;

// Only on the free texts: the six-character device ID field has no room for a mark beside its
// text, and the device ID is named by its exit check and after a save.
class DeviceRuleMark : public QObject {
    Q_OBJECT

public:
    // Marks edit, which holds row's free text. Checks at once and on every change of the text.
    DeviceRuleMark(QLineEdit* edit, const SettingRow& row);

    // The text that the mark shows; empty while the value is fine. Its tooltip holds it in lines
    // of at most MaxTipLine characters.
    QString warning() const { return warning_; }

    static constexpr qsizetype MaxTipLine = 60;

private:
    void recheck();
    void showMark(bool shown);

    QLineEdit* edit_;
    const SettingRow& row_;
    QAction* action_;
    QString description_; // the field's own accessible description
    QString warning_;
};

} // namespace varnix
