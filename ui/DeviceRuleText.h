#pragma once

// The device's rules (device_rules) in the pilot's words: the field's mark, the box after a save,
// the kept lines in the Load box and the command line's check.

#include "device_rules.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace varnix {

// How the window names a setting: its control's caption.
using SettingNamer = std::function<QString(const SettingRow&)>;

// The rule that rule breaks, with its figure, as a sentence: "The device reads at most 47
// characters; this name has 60."
QString ruleSentence(const RuleBreak& rule);

// One line: the setting's name (or the kept line's keyword) and the value quoted, then the rule.
QString ruleBreakLine(const RuleBreak& rule, const SettingNamer& settingName);

// The box after a save that wrote fileName: one line per problem. Empty when there is none.
QString savedRuleBreaksText(const QString& fileName, const std::vector<RuleBreak>& breaks,
                            const SettingNamer& settingName);

// The box after a save that wrote fileName: the rule breaks as above and, where the save switched
// competition mode off that the file loaded last switched on, a note of it. Empty when neither.
QString savedFileText(const QString& fileName, const std::vector<RuleBreak>& breaks,
                      const SettingNamer& settingName, bool competitionModeSwitchedOff);

// What the Load box says of the lines it offers to keep: each task declaration, the rules its
// lines break, the one-shot commands and, once, when a declaration takes effect. Empty when the
// kept lines hold none of these.
QString keptLinesText(const DeviceCheck& check);

// How much an item of the command line's check weighs: the device will not take something as
// the file is, the device does something the pilot may not want, or it is only said.
enum class Severity { Error, Warning, Note };

struct CheckItem {
    Severity severity = Severity::Note;
    QString text;
};

// The same for the command line, one item each, with the settings' problems first: a task
// declaration's summary, each rule broken, each one-shot command. When a declaration takes effect
// is said apart (declarationNotice), once for every file checked.
std::vector<CheckItem> deviceCheckItems(const DeviceCheck& check, const SettingNamer& settingName);

// When a task declaration takes effect on the device.
QString declarationNotice();

} // namespace varnix
