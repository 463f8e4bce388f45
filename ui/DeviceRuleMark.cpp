/*
 * Shows or hides a warning inside a text field according to the rules that its text breaks. Every
 * change of the text leads to recheck, which joins the rule sentences and updates the icon, the
 * tooltip and the accessible description together. The mark is a child of the field and goes with
 * it, while the row is held by reference and must outlive both.
 */
#include "DeviceRuleMark.h"

#include "DeviceRuleText.h"
#include "device_rules.h"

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
        // The 1 counts the blank before the word: were the limit 10, "abcd efghi" (4 + 1 + 5)
        // would just fit. A word longer than the limit gets a line of its own, unbroken.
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
    // Most keystrokes leave the warning as it was, and nothing is touched then. As warning_ starts
    // empty, a first check without findings also stops here, with the action still hidden.
    if (warning == warning_) {
        return;
    }
    warning_ = warning;
    action_->setToolTip(wrapped(warning));
    action_->setVisible(!warning.isEmpty());
    edit_->setAccessibleDescription(warning.isEmpty() ? description_ : warning);
}

} // namespace varnix
