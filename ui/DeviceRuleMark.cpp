#include "DeviceRuleMark.h"

#include "DeviceRuleText.h"
#include "device_rules.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>

namespace varnix {

DeviceRuleMark::DeviceRuleMark(QLineEdit* edit, const SettingRow& row)
    : QObject(edit), edit_(edit), row_(row), description_(edit->accessibleDescription()) {
    const QIcon fallback = edit->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, edit);
    action_ = edit->addAction(QIcon::fromTheme(QStringLiteral("dialog-warning"), fallback),
                              QLineEdit::TrailingPosition);
    action_->setObjectName(edit->objectName() + QStringLiteral("RuleMark"));
    action_->setVisible(false);
    connect(edit, &QLineEdit::textChanged, this, &DeviceRuleMark::recheck);
    recheck();
}

void DeviceRuleMark::recheck() {
    const std::vector<RuleBreak> breaks =
        CheckSettingValue(row_, edit_->text().toStdString(), false);
    QStringList sentences;
    for (const RuleBreak& rule : breaks) {
        sentences.append(ruleSentence(rule));
    }
    const QString warning = sentences.join(u' ');
    if (warning == warning_) {
        return;
    }
    warning_ = warning;
    action_->setToolTip(warning);
    action_->setVisible(!warning.isEmpty());
    edit_->setAccessibleDescription(warning.isEmpty() ? description_ : warning);
}

} // namespace varnix
