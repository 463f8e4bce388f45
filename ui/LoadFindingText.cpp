/*
 * Builds the translated message that tells the user which parts of a loaded settings file the
 * window cannot show as they stand. loadFindingsText gets one line per finding from findingLines,
 * shortens a long list and puts a heading above it. findingLine picks the sentence by the
 * finding's kind and reads only the fields that kind needs, so whoever makes a Finding must fill
 * in those fields. No state is kept between calls.
 */
#include "LoadFindingText.h"

#include "ComboBoxChoiceList.h"

#include <QCoreApplication>

namespace varnix {

namespace {

constexpr qsizetype MaxLines = 12;
// A line naming many unknown keys stays readable.
constexpr std::size_t MaxKeysNamed = 10;

struct LoadFindingText {
    // Gives the free functions here a tr() with a translation context of its own, since none of
    // them belongs to a QObject.
    Q_DECLARE_TR_FUNCTIONS(varnix::LoadFindingText)
};

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The keyword and the value as the file spells them.
QString keyAndValue(const Finding& f) {
    const QString value = f.value.empty() ? LoadFindingText::tr("(no value)") : q(f.value);
    return q(f.keyword) + u' ' + value;
}

// The count appears from two lines up: a key on 3 lines becomes "key (3 lines)", a key on one line
// stays bare.
QString withLines(const QString& keyword, std::size_t lines) {
    return lines > 1 ? LoadFindingText::tr("%1 (%2 lines)").arg(keyword).arg(lines) : keyword;
}

QString notSettingsLine(const std::vector<KeyCount>& keys) {
    QStringList named;
    std::size_t lines = 0;
    for (const KeyCount& key : keys) {
        // The sum matters only when there is a single key, where it decides between "it" and
        // "them" below.
        lines += key.lines;
        if (named.size() < static_cast<qsizetype>(MaxKeysNamed)) {
            named.append(withLines(q(key.keyword), key.lines));
        }
    }
    QString list = named.join(u", ");
    // With 13 keys, the first ten are named and the text goes on with "and 3 other keys".
    if (keys.size() > MaxKeysNamed) {
        list =
            LoadFindingText::tr("%1 and %2 other keys").arg(list).arg(keys.size() - MaxKeysNamed);
    }
    if (keys.size() == 1 && lines == 1) {
        return LoadFindingText::tr("%1: not a setting of this editor; a save does not write it")
            .arg(list);
    }
    if (keys.size() == 1) {
        return LoadFindingText::tr("%1: not a setting of this editor; a save does not write them")
            .arg(list);
    }
    return LoadFindingText::tr("%1: not settings of this editor; a save does not write them")
        .arg(list);
}

QString findingLine(const Finding& f, const FindingNames& names) {
    switch (f.kind) {
    case FindingKind::NoSettings:
        return LoadFindingText::tr(
            "The file holds none of the settings of this editor; every setting shows its "
            "default.");
    case FindingKind::NotAnEntry: {
        // The row is used as an index unchecked: a finding of this kind must carry a setting with
        // a table and a shownRow inside that table.
        const QString shown =
            choiceText((*f.setting->table)[static_cast<std::size_t>(f.shownRow)].Text);
        // One arg call fills all the places at once, so a "%2" within the file's own value is left
        // as text.
        return LoadFindingText::tr("%1: not an entry of \"%2\"; shown as %3")
            .arg(keyAndValue(f), names.label(*f.setting), shown);
    }
    case FindingKind::NotAnAddress:
        return LoadFindingText::tr("%1: not a valid aircraft address; shown as %2")
            .arg(keyAndValue(f), names.automatic);
    case FindingKind::OtherFlags:
        if (f.flagShown) {
            return LoadFindingText::tr("%1: only \"%2\" is kept")
                .arg(keyAndValue(f), names.label(*f.setting));
        }
        return LoadFindingText::tr("%1: \"%2\" is off, and the other flags are not kept")
            .arg(keyAndValue(f), names.label(*f.setting));
    case FindingKind::NotANumber:
        return LoadFindingText::tr("%1: not a number; \"%2\" is off")
            .arg(keyAndValue(f), names.label(*f.setting));
    case FindingKind::CutAtComma:
        return LoadFindingText::tr("%1 \"%2\": read as \"%3\"")
            .arg(q(f.keyword), q(f.value), q(f.shown));
    case FindingKind::LongerKey: {
        const QString setting = QString::fromUtf8(f.setting->Keyword());
        const QString keyword = withLines(q(f.keyword), f.lines);
        // read tells whether this line supplied the value; if a later line did, this one is lost
        // on a save.
        if (f.read) {
            return LoadFindingText::tr(
                       "%1: read as %2, since it begins with that key; a save writes it as %2")
                .arg(keyword, setting);
        }
        return LoadFindingText::tr(
                   "%1: begins with %2, but a later line is read for %2; a save does not write "
                   "it")
            .arg(keyword, setting);
    }
    // The unknown keys share one finding, so however many there are, they take up one entry of the
    // message.
    case FindingKind::NotSettings:
        return notSettingsLine(f.keys);
    }
    // Reached only by a kind that has no case above; it gives an empty line.
    return {};
}

} // namespace

QStringList findingLines(const std::vector<Finding>& findings, const FindingNames& names) {
    QStringList lines;
    for (const Finding& f : findings) {
        lines.append(findingLine(f, names));
    }
    return lines;
}

QString loadFindingsText(const QString& fileName, const std::vector<Finding>& findings,
                         const FindingNames& names) {
    QStringList lines = findingLines(findings, names);
    // With 15 findings, more is 3: the first 12 lines stay and "and 3 more" follows. With 12 or
    // fewer, more is not positive and nothing is cut.
    const qsizetype more = lines.size() - MaxLines;
    if (more > 0) {
        lines.resize(MaxLines);
        lines.append(LoadFindingText::tr("and %1 more").arg(more));
    }
    // Added after the cut, so the heading does not count towards MaxLines. An empty list of
    // findings still gives the heading, so the caller decides whether there is anything to tell.
    lines.prepend(LoadFindingText::tr(
                      "\"%1\" holds what the window cannot show as it is; a save will not write "
                      "it back:")
                      .arg(fileName));
    return lines.join(u'\n');
}

} // namespace varnix
