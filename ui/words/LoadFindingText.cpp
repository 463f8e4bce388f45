/*
 * Words what a load found in a file that the window or a save will not keep as it stands.
 * findingLine picks the sentence by the finding's kind, and the small helpers before it quote
 * values, name keys and list choices. loadFindingsText sets the encoding findings apart, sends the
 * others through findingLines, cuts the result to MaxLines and adds the heading. The kind decides
 * which fields of a Finding are read, so f.setting must be set wherever a sentence names the
 * setting.
 */
#include "words/LoadFindingText.h"

#include "words/ComboBoxChoiceList.h"

#include <QCoreApplication>

namespace varnix {

namespace {

// Counts findings only: the heading and the "and %n more" line come on top, so the block has at
// most 14 lines.
constexpr qsizetype MaxLines = 12;

struct LoadFindingText {
    Q_DECLARE_TR_FUNCTIONS(varnix::LoadFindingText)
};

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// In the quotation marks of the language, as the sentences around it use them.
QString quoted(const std::string& utf8) {
    return LoadFindingText::tr("\"%1\"", "a value or text as the file holds it").arg(q(utf8));
}

// The value as the file spells it; the quotes show blanks at either end.
QString valueText(const Finding& f) {
    return f.value.empty() ? LoadFindingText::tr("(no value)") : quoted(f.value);
}

// Takes the keyword from the finding, where settingAndValue takes it from the setting's row, so
// this one also works without f.setting.
QString keyAndValue(const Finding& f) {
    return q(f.keyword) + u' ' + valueText(f);
}

// The setting's keyword as a save writes it.
QString settingAndValue(const Finding& f) {
    return QString::fromUtf8(f.setting->Keyword()) + u' ' + valueText(f);
}

// Each flag adds one entry to both lists, in the same order, so that the reasons follow the
// oddities they explain. In lower case and without "$" gives: in lower case, without "$" is not
// read: only upper-case keywords are read; a line is read only from its "$". At least one flag
// must be set, or nothing follows the colon.
QString notReadLine(const Finding& f) {
    QStringList what;
    QStringList why;
    if (f.otherCase) {
        what.append(f.lowerCase ? LoadFindingText::tr("in lower case")
                                : LoadFindingText::tr("in mixed case"));
        why.append(LoadFindingText::tr("only upper-case keywords are read"));
    }
    if (f.blanks) {
        what.append(LoadFindingText::tr("with blanks"));
        why.append(LoadFindingText::tr("blanks are not skipped"));
    }
    if (f.noDollar) {
        what.append(LoadFindingText::tr("without \"$\""));
        why.append(LoadFindingText::tr("a line is read only from its \"$\""));
    }
    return LoadFindingText::tr("%1 %2 is not read: %3")
        .arg(settingAndValue(f), what.join(u", "), why.join(u"; "));
}

// A count for tr()'s plural forms; no file holds more lines than an int counts.
int count(std::size_t n) {
    return static_cast<int>(n);
}

// tr() itself puts in %n and picks the plural form, so only the keyword is left for arg(). Three
// lines give "KEY (3 lines)", a single one just "KEY".
QString withLines(const QString& keyword, std::size_t lines) {
    return lines > 1 ? LoadFindingText::tr("%1 (%n lines)", "", count(lines)).arg(keyword)
                     : keyword;
}

QString notSettingsLine(const std::vector<KeyCount>& keys, std::size_t further) {
    QStringList named;
    // Starts from the lines that no entry of keys covers. With A on 1 line, B on 3 and 2 further,
    // the sum is 6 and the list reads "A, 3 lines of B and 2 lines of further keys".
    std::size_t lines = further;
    for (const KeyCount& key : keys) {
        lines += key.lines;
        named.append(
            key.lines > 1
                ? LoadFindingText::tr("%n lines of %1", "", count(key.lines)).arg(q(key.keyword))
                : q(key.keyword));
    }
    QString list = named.join(u", ");
    // The library names only the first keys; of the others it counts the lines.
    if (further > 0) {
        list = LoadFindingText::tr("%1 and %n lines of further keys", "", count(further)).arg(list);
    }
    // The whole count first: a key's own count must not read as that of all of them.
    return LoadFindingText::tr(
               "%n lines of keys that are no setting of this editor: %1; a save does not write "
               "them",
               "", count(lines))
        .arg(list);
}

// The values that a list offers, each with the text it shows ("0 = 4800"), or the text alone
// where it begins with the value ("2000m"): the file's value is to be found among them.
QString choicesText(const SettingRow& setting) {
    QStringList choices;
    for (const TComboMapItem& row : *setting.table) {
        const QString value =
            QString::fromUtf8(row.Value.data(), static_cast<qsizetype>(row.Value.size()));
        const QString text = choiceText(row.Text);
        // The digit test keeps a longer number from passing for the value: for value 1, the text
        // "10 km" starts with it but becomes "1 = 10 km", while 2000 with "2000m" stays "2000m".
        // The size is compared first because at() must not be asked for a character past the end
        // when text and value are equal. The text is already translated, so the outcome can differ
        // by language.
        const bool showsValue = text.startsWith(value) &&
                                (text.size() == value.size() || !text.at(value.size()).isDigit());
        choices.append(showsValue
                           ? text
                           : LoadFindingText::tr("%1 = %2", "a value and the text shown for it")
                                 .arg(value, text));
    }
    return choices.join(LoadFindingText::tr(", "));
}

QString findingLine(const Finding& f, const FindingNames& names) {
    switch (f.kind) {
    case FindingKind::NoSettings:
        return LoadFindingText::tr(
            "The file holds none of the settings of this editor; every setting shows its "
            "default.");
    case FindingKind::NotAnEntry: {
        // shownRow must name a row of the table: the cast would turn -1 into a huge index. The
        // text goes through choiceText so that it matches what the combo box shows.
        const QString shown =
            choiceText((*f.setting->table)[static_cast<std::size_t>(f.shownRow)].Text);
        // All four texts go into one arg() call, since a value from the file may itself hold "%3",
        // which a chained call would replace.
        return LoadFindingText::tr("%1: %2 is none of its choices (%3); shown as %4")
            .arg(names.label(*f.setting), valueText(f), choicesText(*f.setting), shown);
    }
    case FindingKind::NotAnAddress:
        return LoadFindingText::tr("%1: not a valid aircraft address; shown as %2")
            .arg(keyAndValue(f), names.automatic);
    case FindingKind::OtherFlags:
        // The other flags are lost either way; flagShown only tells whether the one that the
        // window shows is on.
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
        // The sentence brings its own quotation marks, so the texts go in through q; valueText
        // would add a second pair.
        return LoadFindingText::tr("%1 \"%2\": read as \"%3\"")
            .arg(q(f.keyword), q(f.value), q(f.shown));
    case FindingKind::LongerKey: {
        const QString setting = QString::fromUtf8(f.setting->Keyword());
        const QString keyword = withLines(q(f.keyword), f.keywordLines);
        // Decides whether the line took effect for the shorter key or lost to a later line. A
        // marker that occurs twice, such as %2 here, is filled in both places by the one argument.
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
    case FindingKind::NotSettings:
        return notSettingsLine(f.keys, f.furtherLines);
    case FindingKind::Encoding:
        // Any encoding other than UTF-16 gets the UTF-8 sentence below, so a further one would
        // need a branch of its own.
        if (f.encoding == TextEncoding::Utf16) {
            return LoadFindingText::tr(
                "The file is written in UTF-16: its texts show as written, and a save writes "
                "them in Windows-1252.");
        }
        return LoadFindingText::tr(
            "The file is written in UTF-8: its texts show as written, and a save writes "
            "them in Windows-1252.");
    case FindingKind::NotRead:
        return notReadLine(f);
    case FindingKind::CutAtLimit:
        // The 255 is part of the sentence and of its translations, so a change of the line limit
        // has to be made there too; the other two numbers come from the finding. Here f.length is
        // what the cut left, in TooLong the length of the value as it stands.
        return LoadFindingText::tr(
                   "%1: cut at the line limit of 255 characters to %2 characters; a save keeps "
                   "at most %3 and refuses longer")
            .arg(keyAndValue(f), QString::number(f.length), QString::number(f.limit));
    case FindingKind::TooLong:
        return LoadFindingText::tr("%1: %2 characters; a save keeps at most %3 and refuses longer")
            .arg(keyAndValue(f), QString::number(f.length), QString::number(f.limit));
    case FindingKind::Duplicate:
        // The count comes from f.lines and the value is that of the line that won: three lines
        // ending with 5 give "KEY (3 lines): only the last one is read, "5"".
        return LoadFindingText::tr("%1: only the last one is read, %2")
            .arg(withLines(QString::fromUtf8(f.setting->Keyword()), f.lines), valueText(f));
    case FindingKind::Hidden:
        if (f.afterCr) {
            return LoadFindingText::tr(
                       "%1 is not read: the line before it ends in CR alone, which does not end "
                       "a line")
                .arg(settingAndValue(f));
        }
        return LoadFindingText::tr(
                   "%1 is not read: it stands after other text on its line, which is read only "
                   "from its first \"$\"")
            .arg(settingAndValue(f));
    case FindingKind::CommentLines:
        return LoadFindingText::tr("%n comment lines: a save does not write them", "",
                                   count(f.lines));
    case FindingKind::OtherText:
        return LoadFindingText::tr("%n lines of other text: a save does not write them", "",
                                   count(f.lines));
    case FindingKind::Unencodable:
        return LoadFindingText::tr(
                   "%1: holds \"%2\", which Windows-1252 cannot hold; a save refuses it")
            .arg(keyAndValue(f), q(f.character));
    }
    // Reached when no case matches the kind. The empty text still becomes an entry in
    // findingLines.
    return {};
}

} // namespace

// Adds an entry for every finding, even an empty one, so that loadFindingsText can take the number
// of lines for the number of findings.
QStringList findingLines(const std::vector<Finding>& findings, const FindingNames& names) {
    QStringList lines;
    for (const Finding& f : findings) {
        lines.append(findingLine(f, names));
    }
    return lines;
}

QString loadFindingsText(const QString& fileName, const std::vector<Finding>& findings,
                         const FindingNames& names) {
    // How the file's texts were read stands on its own, before what a save would not write back.
    std::vector<Finding> listed;
    QStringList paragraphs;
    for (const Finding& f : findings) {
        if (f.kind == FindingKind::Encoding) {
            // Encoding sentences bypass the limit and are not counted among the findings left out.
            paragraphs.append(findingLine(f, names));
        } else {
            listed.push_back(f);
        }
    }
    // With nothing but encoding findings the heading would announce an empty list, so it is left
    // out; with no findings at all the text is empty.
    if (listed.empty()) {
        return paragraphs.join(u"\n\n");
    }
    QStringList lines = findingLines(listed, names);
    // Taken before the cut, which would lose the number: 15 lines give 3, so 12 stay and "and 3
    // more" follows. The type is signed, so 5 lines give -7 and nothing is cut.
    const qsizetype more = lines.size() - MaxLines;
    if (more > 0) {
        lines.resize(MaxLines);
        lines.append(LoadFindingText::tr("and %n more", "", static_cast<int>(more)));
    }
    // Added after the cut, so that the heading does not take the place of a finding.
    lines.prepend(LoadFindingText::tr(
                      "\"%1\" holds what the window cannot show as it is; a save will not write "
                      "it back:")
                      .arg(fileName));
    paragraphs.append(lines.join(u'\n'));
    return paragraphs.join(u"\n\n");
}

} // namespace varnix
