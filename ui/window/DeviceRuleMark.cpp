#include "window/DeviceRuleMark.h"

#include "device_rules.h"
#include "words/DeviceRuleText.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>

namespace varnix {

namespace {

// A tooltip of one line would run across the screen: broken at blanks into lines of at most
// MaxTipLine characters, where a word allows.
QString wrapped(const QString& text) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > DeviceRuleMark::MaxTipLine) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace

DeviceRuleMark::DeviceRuleMark(QLineEdit* edit, const SettingRow& row)
    : QObject(edit), edit_(edit), row_(row), description_(edit->accessibleDescription()) {
    const QIcon fallback = edit->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, edit);
    // The field shows the action as a button, which a screen reader names after its text.
    action_ = new QAction(QIcon::fromTheme(QStringLiteral("dialog-warning"), fallback),
                          tr("Warning"), edit);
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
    action_->setToolTip(wrapped(warning));
    showMark(!warning.isEmpty());
    edit_->setAccessibleDescription(warning.isEmpty() ? description_ : warning);
}

// The field holds the mark only while it shows: a hidden one would still be a button among the
// field's children, which assistive tools list.
void DeviceRuleMark::showMark(bool shown) {
    action_->setVisible(shown);
    if (shown == edit_->actions().contains(action_)) {
        return;
    }
    if (shown) {
        edit_->addAction(action_, QLineEdit::TrailingPosition);
    } else {
        edit_->removeAction(action_);
    }
}

} // namespace varnix
