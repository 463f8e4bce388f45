/*
 * Turns the findings of a device check into translated text for message boxes and check lists.
 * ruleSentence words the rule, subjectText names what breaks it, and ruleBreakLine joins the two;
 * the longer texts are built from these. A break with a setting is named through the caller's
 * SettingNamer, while one without belongs to a kept line and goes by its keyword or its content.
 * The boxes merge repeated breaks and cap their length, whereas deviceCheckItems gives one item
 * for each finding. Nothing is remembered between calls.
 */
#include "DeviceRuleText.h"

#include <QCoreApplication>
#include <algorithm>

namespace varnix {

namespace {

// Gives the free functions in this file one translation context, through its tr().
struct DeviceRuleText {
    Q_DECLARE_TR_FUNCTIONS(varnix::DeviceRuleText)
};

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString quoted(const QString& text) {
    return DeviceRuleText::tr("\"%1\"", "a value as the file holds it").arg(text);
}

// A character as the pilot can read it: a control character by its code.
QString characterText(const std::string& utf8) {
    const QString c = q(utf8);
    if (c.size() == 1 && c.at(0).unicode() < 0x20) {
        // Four hexadecimal digits, filled with zeros: a tab (9) becomes U+0009 and an escape (27)
        // U+001B, where toUpper raises the hexadecimal letter.
        return QStringLiteral("U+%1").arg(c.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return quoted(c);
}

QString number(std::size_t n) {
    return QString::number(n);
}

// Recognises the pilot's name by the Settings member that the row points to, not by its keyword.
// The row may be null, as it is for a kept line.
bool isPilot(const RuleBreak& rule) {
    return rule.setting != nullptr && rule.setting->text == &Settings::logPilot;
}

QString oneShotText(OneShotCommand command) {
    switch (command) {
    case OneShotCommand::ClearMemory:
        return DeviceRuleText::tr(
            "CLEARMEM: the device deletes its obstacle database and all of its flight logs at "
            "its next start");
    case OneShotCommand::ClearLogs:
        return DeviceRuleText::tr(
            "CLEARLOGS: the device deletes all of its flight logs at its next start");
    case OneShotCommand::ClearObstacles:
        return DeviceRuleText::tr(
            "CLEAROBST: the device deletes its obstacle database at its next start");
    case OneShotCommand::FactoryReset:
        return DeviceRuleText::tr(
            "DEF: the device resets every setting to its factory default at its next start");
    }
    return {};
}

QString taskName(const TaskDeclaration& task) {
    return task.name.empty() ? DeviceRuleText::tr("(no name)") : quoted(q(task.name));
}

// A count for tr()'s plural forms; no file holds more than an int counts.
int count(std::size_t n) {
    return static_cast<int>(n);
}

QString taskSentence(const TaskDeclaration& task) {
    const QString bytes = number(task.bytes);
    const QString of = number(MaxTaskBytes);
    if (task.name.empty()) {
        return DeviceRuleText::tr("This file holds a task declaration without a name, with %n "
                                  "waypoints (%1 of %2 bytes).",
                                  "", count(task.waypoints))
            .arg(bytes, of);
    }
    // All three values go into one arg() call, which replaces the markers in a single pass: a task
    // name that itself contains "%2" stays as it is.
    return DeviceRuleText::tr(
               "This file holds the task declaration %1 with %n waypoints (%2 of %3 bytes).", "",
               count(task.waypoints))
        .arg(quoted(q(task.name)), bytes, of);
}

QString taskLine(const TaskDeclaration& task) {
    return DeviceRuleText::tr("Task declaration %1: %n waypoints, %2 of %3 bytes", "",
                              count(task.waypoints))
        .arg(taskName(task), number(task.bytes), number(MaxTaskBytes));
}

// What breaks the rule as the pilot finds it: the setting and its value, or the kept line's
// keyword and field ("ADDWP 5060000N"), or the whole line for a rule of the whole line.
QString subjectText(const RuleBreak& rule, const SettingNamer& settingName) {
    // A setting's value is quoted after its name, except for competition mode, where the break is
    // about what the file loaded last did and the present value would explain nothing.
    if (rule.setting != nullptr) {
        const QString name = settingName(*rule.setting);
        return rule.kind == RuleKind::CompetitionModeLeft ? name
                                                          : name + u' ' + quoted(q(rule.value));
    }
    const QString keyword = q(rule.keyword);
    switch (rule.kind) {
    // These kinds concern the line as a whole, so value is shown alone and no keyword is put
    // before it.
    case RuleKind::NotAscii:
    case RuleKind::Asterisk:
    case RuleKind::Dollar:
    case RuleKind::SentenceTooLong:
        return quoted(q(rule.value));
    case RuleKind::LatitudeForm:
    case RuleKind::LongitudeForm:
    case RuleKind::MinuteRange:
    case RuleKind::DegreeRange:
    case RuleKind::WaypointWithoutTask:
        return keyword + u' ' +
               (rule.value.empty() ? DeviceRuleText::tr("(nothing)") : q(rule.value));
    // The remaining kinds concern a name or a text, so the value is quoted, and an empty one reads
    // "(no name)" rather than "(nothing)".
    default:
        return keyword + u' ' +
               (rule.value.empty() ? DeviceRuleText::tr("(no name)") : quoted(q(rule.value)));
    }
}

// A box lists this many problems or commands, and this many task declarations, at most: a file
// of a megabyte could hold thousands.
constexpr qsizetype MaxBoxLines = 12;
constexpr qsizetype MaxBoxTasks = 3;

// Works on its own copy of the list. The closing line comes on top of the limit: 14 items with a
// limit of 12 give 12 items and "and 2 more", 13 entries in all. A list within the limit comes
// back unchanged.
QStringList atMost(QStringList items, qsizetype most) {
    const qsizetype more = items.size() - most;
    if (more > 0) {
        items.resize(most);
        items.append(DeviceRuleText::tr("and %n more", "", static_cast<int>(more)));
    }
    return items;
}

// The characters outside ASCII, each quoted: "ü", "ö" and "ß". A line of binary data would name
// hundreds: the first MaxNamedCharacters, then how many more.
constexpr qsizetype MaxNamedCharacters = 8;

QString charactersText(const RuleBreak& rule) {
    // Without a list, the break's single character is named instead. Past this point the list has
    // at least one entry, which takeLast below relies on.
    if (rule.characters.empty()) {
        return characterText(rule.character);
    }
    QStringList named;
    for (const auto& c : rule.characters) {
        if (named.size() == MaxNamedCharacters) {
            break;
        }
        named.append(characterText(c));
    }
    // With 10 characters, 8 are named and 2 are left as others; with 8 or fewer nothing is left,
    // and the last one is joined by "and" instead.
    const int others = count(rule.characters.size()) - static_cast<int>(named.size());
    if (others > 0) {
        return DeviceRuleText::tr("%1 and %n others", "the first of many characters", others)
            .arg(named.join(DeviceRuleText::tr(", ")));
    }
    // Taking the last one out leaves the list empty when there was just one, which then stands
    // alone without "and".
    const QString last = named.takeLast();
    return named.isEmpty() ? last
                           : DeviceRuleText::tr("%1 and %2", "the last of several characters")
                                 .arg(named.join(DeviceRuleText::tr(", ")), last);
}

// The same rule broken by several kept lines, in one line: a file of waypoints before any task
// would otherwise fill the box with the same words.
QString groupLine(const RuleBreak& rule, qsizetype lines, const SettingNamer& settingName) {
    // A break that occurs once keeps its full line, with the value that caused it. A group gives
    // the keyword and the number of lines, since the values differ from line to line.
    if (lines == 1) {
        return ruleBreakLine(rule, settingName);
    }
    const int n = static_cast<int>(lines);
    if (rule.kind == RuleKind::WaypointWithoutTask) {
        return DeviceRuleText::tr(
            "%n waypoint lines stand before any NEWTASK line, so they belong to no task.", "", n);
    }
    return DeviceRuleText::tr("%1 in %n lines: %2", "a keyword, how many lines: the rule", n)
        .arg(q(rule.keyword), ruleSentence(rule));
}

// The kept lines' rule breaks in lines, those of the same keyword and rule sentence together, in
// the order each first appears.
QStringList groupedLines(const std::vector<RuleBreak>& breaks, const SettingNamer& settingName) {
    struct Group {
        // Points into breaks, which must therefore stay unchanged while the groups are in use.
        const RuleBreak* first;
        QString sentence;
        qsizetype lines;
    };
    std::vector<Group> groups;
    for (const RuleBreak& rule : breaks) {
        // Breaks of settings are left to the callers, which list each of them by name or pass them
        // over.
        if (rule.setting != nullptr) {
            continue;
        }
        const QString sentence = ruleSentence(rule);
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            // The sentence is compared as well because it carries the figures: two descriptions of
            // 60 and 70 characters break the same rule but make two groups, while two of 60 make
            // one.
            return g.first->kind == rule.kind && g.first->keyword == rule.keyword &&
                   g.sentence == sentence;
        });
        if (same != groups.end()) {
            ++same->lines;
        } else {
            groups.push_back({&rule, sentence, 1});
        }
    }
    QStringList lines;
    for (const Group& g : groups) {
        lines.append(groupLine(*g.first, g.lines, settingName));
    }
    return lines;
}

} // namespace

// Shared wording, which keptLinesText uses to close its text when there are task declarations.
QString declarationNotice() {
    return DeviceRuleText::tr(
        "A task declaration takes effect only on a device with an IGC-approved flight "
        "recorder, and only after the device is switched off and on again.");
}

// Words the rule without naming what breaks it, so that the same sentence serves a field's
// tooltip, a line in a box and the comparison in groupedLines. The figures come from the break
// itself, and which of its members are read depends on the kind. A kind outside the switch gives
// an empty string.
QString ruleSentence(const RuleBreak& rule) {
    switch (rule.kind) {
    case RuleKind::NotAscii:
        // A replacement is offered only where the check found one; otherwise the sentence ends
        // after the characters.
        if (!rule.suggestion.empty()) {
            return DeviceRuleText::tr(
                       "The device reads only plain ASCII characters, not %1. Write %2 instead.")
                .arg(charactersText(rule), quoted(q(rule.suggestion)));
        }
        return DeviceRuleText::tr("The device reads only plain ASCII characters, not %1.")
            .arg(charactersText(rule));
    case RuleKind::Asterisk:
        return DeviceRuleText::tr(
            "\"*\" ends a line's data on the device, which reads what follows as a checksum.");
    case RuleKind::Dollar:
        return DeviceRuleText::tr("\"$\" begins a new line on the device.");
    case RuleKind::Comma:
        return DeviceRuleText::tr(
            "A comma separates the fields of a line: the device reads the value only up to it.");
    case RuleKind::SentenceTooLong:
        return DeviceRuleText::tr(
                   "The device reads at most %1 characters between \"$\" and the line's end; "
                   "this line has %2.")
            .arg(number(rule.limit), number(rule.length));
    case RuleKind::TextTooLong:
        // Same rule and figures, but the pilot's entry is called a name and any other a text.
        if (isPilot(rule)) {
            return DeviceRuleText::tr("The device reads at most %1 characters; this name has %2.")
                .arg(number(rule.limit), number(rule.length));
        }
        return DeviceRuleText::tr("The device reads at most %1 characters; this text has %2.")
            .arg(number(rule.limit), number(rule.length));
    case RuleKind::IdNotHex:
        return DeviceRuleText::tr(
            "The device takes an aircraft address of exactly six hexadecimal digits (0-9, A-F).");
    case RuleKind::IdRandom:
        return DeviceRuleText::tr(
            "The device reads 000000 as a random ID that changes at every start, which "
            "diminishes or disables tracking and search and rescue.");
    case RuleKind::IdAutomaticTyped:
        return DeviceRuleText::tr(
            "FFFFFF is automatic identity, not an aircraft address; a load shows it as "
            "automatic.");
    case RuleKind::CompetitionModeLeft:
        return DeviceRuleText::tr(
            "The file loaded last switched it on. A save with it off writes nothing for it, so "
            "the device stays in competition mode.");
    case RuleKind::TaskNameTooLong:
        return DeviceRuleText::tr("A task name holds at most %1 characters; this one has %2.")
            .arg(number(rule.limit), number(rule.length));
    case RuleKind::DescriptionTooLong:
        return DeviceRuleText::tr(
                   "A waypoint's description holds at most %1 characters; this one has %2.")
            .arg(number(rule.limit), number(rule.length));
    case RuleKind::LatitudeForm:
        return DeviceRuleText::tr(
            "A latitude is seven digits (degrees, minutes, thousandths: DDMMmmm) and N or S.");
    case RuleKind::LongitudeForm:
        return DeviceRuleText::tr(
            "A longitude is eight digits (degrees, minutes, thousandths: DDDMMmmm) and E or W.");
    case RuleKind::MinuteRange:
        return DeviceRuleText::tr("%1 is not a minute.").arg(rule.number);
    case RuleKind::DegreeRange:
        // One kind serves both axes: the flag picks the wording, and the limit comes with the
        // break.
        if (rule.latitude) {
            return DeviceRuleText::tr("A latitude goes no further than %1 degrees.")
                .arg(number(rule.limit));
        }
        return DeviceRuleText::tr("A longitude goes no further than %1 degrees.")
            .arg(number(rule.limit));
    case RuleKind::TaskTooLarge:
        return DeviceRuleText::tr(
                   "The task declaration takes %1 bytes; the device holds at most %2.")
            .arg(number(rule.length), number(rule.limit));
    case RuleKind::WaypointWithoutTask:
        return DeviceRuleText::tr(
            "No NEWTASK line comes before it, so the waypoint belongs to no task.");
    }
    return {};
}

QString ruleBreakLine(const RuleBreak& rule, const SettingNamer& settingName) {
    // Both parts are filled in by one arg() call, so a "%2" within the user's value is not taken
    // for a marker.
    return DeviceRuleText::tr("%1: %2", "what breaks a rule: the rule")
        .arg(subjectText(rule, settingName), ruleSentence(rule));
}

// Returns an empty string when nothing is broken, which savedFileText uses to tell whether there
// is a first part. Settings come first, one line each, and the kept lines follow in groups.
QString savedRuleBreaksText(const QString& fileName, const std::vector<RuleBreak>& breaks,
                            const SettingNamer& settingName) {
    if (breaks.empty()) {
        return {};
    }
    QStringList lines;
    for (const RuleBreak& rule : breaks) {
        if (rule.setting != nullptr) {
            lines.append(ruleBreakLine(rule, settingName));
        }
    }
    lines += groupedLines(breaks, settingName);
    // Cut before the heading is added, so the heading does not count towards the limit. As the
    // settings stand first, the kept lines are the first to be dropped.
    lines = atMost(lines, MaxBoxLines);
    lines.prepend(DeviceRuleText::tr("\"%1\" is saved, but the device will not take all of it:")
                      .arg(fileName));
    return lines.join(u'\n');
}

// Joins two independent parts, either of which may be missing: the rule breaks and the note on
// competition mode. With neither, the result is empty.
QString savedFileText(const QString& fileName, const std::vector<RuleBreak>& breaks,
                      const SettingNamer& settingName, bool competitionModeSwitchedOff) {
    QString text = savedRuleBreaksText(fileName, breaks, settingName);
    if (competitionModeSwitchedOff) {
        const QString note =
            DeviceRuleText::tr("The file loaded last switched competition mode on. \"%1\" holds "
                               "the line that switches it off again, which the device takes at "
                               "its next start.")
                .arg(fileName);
        // The blank line is put in only when there is something above the note.
        text = text.isEmpty() ? note : text + QStringLiteral("\n\n") + note;
    }
    return text;
}

// Builds up to four paragraphs, in this order: the task declarations, the rule breaks, the
// commands carried out once, and the notice on declarations. Each is added only if it has content,
// so a check without findings on kept lines gives an empty string.
QString keptLinesText(const DeviceCheck& check) {
    QStringList paragraphs;
    if (!check.tasks.empty()) {
        QStringList sentences;
        for (const TaskDeclaration& task : check.tasks) {
            sentences.append(taskSentence(task));
        }
        // Shortened before the sentence about saving is added, so that one is never cut off. It
        // also gives the full count: 5 tasks give 3 sentences, "and 2 more", and then a sentence
        // that speaks of 5.
        sentences = atMost(sentences, MaxBoxTasks);
        sentences.append(DeviceRuleText::tr(
            "A save leaves %n task declarations out unless you tick the box below.", "",
            count(check.tasks.size())));
        paragraphs.append(sentences.join(u' '));
    }
    // Fills the parameter that groupedLines requires. Breaks of settings are skipped there, so no
    // name is asked for.
    const SettingNamer noSetting = [](const SettingRow& row) {
        return QString::fromUtf8(row.Keyword());
    };
    QStringList lines = groupedLines(check.breaks, noSetting);
    if (!lines.isEmpty()) {
        lines = atMost(lines, MaxBoxLines);
        lines.prepend(
            DeviceRuleText::tr("Of these lines, the device will not take the following:"));
        paragraphs.append(lines.join(u'\n'));
    }
    if (!check.oneShots.empty()) {
        QStringList commands;
        for (const OneShot& oneShot : check.oneShots) {
            commands.append(oneShotText(oneShot.command));
        }
        commands = atMost(commands, MaxBoxLines);
        commands.prepend(
            DeviceRuleText::tr("Among these lines are commands that the device carries out once:"));
        paragraphs.append(commands.join(u'\n'));
    }
    if (!check.tasks.empty()) {
        paragraphs.append(declarationNotice());
    }
    return paragraphs.join(u"\n\n");
}

// Lists the findings one by one, without the grouping or the limits of the boxes. The order is
// fixed by separate passes: broken settings, task declarations, broken kept lines, then commands.
// The breaks are walked twice so that the tasks can stand between their two kinds.
std::vector<CheckItem> deviceCheckItems(const DeviceCheck& check, const SettingNamer& settingName) {
    std::vector<CheckItem> items;
    for (const RuleBreak& rule : check.breaks) {
        if (rule.setting != nullptr) {
            items.push_back({Severity::Error, ruleBreakLine(rule, settingName)});
        }
    }
    for (const TaskDeclaration& task : check.tasks) {
        // A task declaration is information here, hence a note; if it breaks a rule, that break
        // appears as an error of its own in the next pass.
        items.push_back({Severity::Note, taskLine(task)});
    }
    for (const RuleBreak& rule : check.breaks) {
        if (rule.setting == nullptr) {
            items.push_back({Severity::Error, ruleBreakLine(rule, settingName)});
        }
    }
    // Carried out as the pilot may not want: a flight log or a setting is gone for good.
    for (const OneShot& oneShot : check.oneShots) {
        items.push_back({Severity::Warning, oneShotText(oneShot.command)});
    }
    return items;
}

} // namespace varnix
