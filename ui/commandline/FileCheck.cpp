#include "commandline/FileCheck.h"

#include "commands.h"
#include "desktop/Cards.h"
#include "device_rules.h"
#include "words/DeviceRuleText.h"
#include "words/ErrorText.h"
#include "words/LoadFindingText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

struct FileCheck {
    Q_DECLARE_TR_FUNCTIONS(varnix::FileCheck)
};

const char* severityWord(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        break;
    }
    return "note";
}

// Whether the device reads the line as the file has it. The load shows what the device would
// not read with a value of its own; a save mends it, but the card as it is stays wrong.
Severity findingSeverity(const Finding& f) {
    switch (f.kind) {
    case FindingKind::NotAnEntry:
    case FindingKind::NotAnAddress:
    case FindingKind::NotANumber:
    case FindingKind::CutAtComma:
        return Severity::Error;
    case FindingKind::Encoding:
        // UTF-16 puts a zero byte beside every ASCII character: no sentence the device reads.
        return f.encoding == TextEncoding::Utf16 ? Severity::Error : Severity::Note;
    case FindingKind::Hidden:
        // A line ended by CR alone runs on into the next one for the device as well.
        return f.afterCr ? Severity::Error : Severity::Warning;
    case FindingKind::OtherFlags:
    case FindingKind::LongerKey:
    case FindingKind::NotRead:
    case FindingKind::CutAtLimit:
    case FindingKind::TooLong:
    case FindingKind::Unencodable:
        return Severity::Warning;
    case FindingKind::NoSettings:
    case FindingKind::NotSettings:
    case FindingKind::Duplicate:
    case FindingKind::CommentLines:
    case FindingKind::OtherText:
        break;
    }
    return Severity::Note;
}

void escape(std::string& text) {
    text = escapedText(text);
}

// The file's texts in the findings, escaped before they are worded.
void escapeTexts(std::vector<Finding>& findings) {
    for (Finding& f : findings) {
        for (std::string* text : {&f.keyword, &f.value, &f.shown, &f.character}) {
            escape(*text);
        }
        for (KeyCount& key : f.keys) {
            escape(key.keyword);
        }
    }
}

void escapeTexts(DeviceCheck& check) {
    for (RuleBreak& rule : check.breaks) {
        for (std::string* text : {&rule.keyword, &rule.value, &rule.character, &rule.suggestion}) {
            escape(*text);
        }
        for (std::string& c : rule.characters) {
            escape(c);
        }
    }
    for (TaskDeclaration& task : check.tasks) {
        escape(task.name);
    }
}

QString escapedName(const QString& file) {
    return QString::fromStdString(
        escapedText(QFile::encodeName(file).toStdString(), std::string::npos));
}

QString itemLine(const QString& subject, Severity severity, const QString& text) {
    // A translation's own line break would split the item.
    return subject + u": "_s + QLatin1StringView(severityWord(severity)) + u": "_s +
           QString(text).replace(u'\n', u' ') + u'\n';
}

void print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Whether the folder that holds file answers: a card whose file system stopped would hold the
// check for good. A folder that answers with an error (it is missing) is left to the load.
bool folderAnswers(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    return !answeringFolders({folder}).isEmpty() || !inSilentFolder(folder);
}

} // namespace

std::string escapedText(std::string_view bytes, std::size_t most) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::string form;
        if (c == '\\' || c == '"') {
            form = {'\\', c};
        } else if (b >= 0x20 && b <= 0x7E) {
            form = std::string(1, c);
        } else {
            form = {'\\', 'x', Hex[b >> 4], Hex[b & 0x0F]};
        }
        if (text.size() + form.size() > most) {
            text += CutMark;
            return text;
        }
        text += form;
    }
    return text;
}

int checkFiles(const QStringList& files, const QString& program) {
    const SettingNamer keyword = [](const SettingRow& row) {
        return QString::fromUtf8(row.Keyword());
    };
    const FindingNames names{.label = keyword, .automatic = FileCheck::tr("automatic identity")};
    int status = CheckPassed;
    bool declaration = false;
    for (const QString& file : files) {
        const QString subject = escapedName(file);
        if (!folderAnswers(file)) {
            print(itemLine(subject, Severity::Error,
                           FileCheck::tr("Could not load \"%1\": the card or drive that holds it "
                                         "does not answer.")
                               .arg(subject)));
            status = std::max(status, CheckUnreadable);
            continue;
        }
        Result<Loaded> loaded = LoadSettings(QFile::encodeName(file).toStdString());
        if (!loaded) {
            Error error = loaded.error();
            error.file = subject.toStdString();
            print(itemLine(subject, Severity::Error, errorText(Command::Load, error, {})));
            status = std::max(status, CheckUnreadable);
            continue;
        }
        DeviceCheck& check = loaded.value().deviceCheck;
        declaration = declaration || !check.tasks.empty();
        escapeTexts(check);
        escapeTexts(loaded.value().findings);
        std::vector<CheckItem> items;
        for (const Finding& f : loaded.value().findings) {
            items.push_back({findingSeverity(f), findingLines({f}, names).constFirst()});
        }
        for (CheckItem& item : deviceCheckItems(check, keyword)) {
            items.push_back(std::move(item));
        }
        QString out;
        for (const CheckItem& item : items) {
            out += itemLine(subject, item.severity, item.text);
            if (item.severity == Severity::Error) {
                status = std::max(status, CheckRuleBroken);
            }
        }
        if (items.empty()) {
            out = itemLine(subject, Severity::Note, FileCheck::tr("nothing to name"));
        }
        print(out);
    }
    if (declaration) {
        print(itemLine(program, Severity::Note, declarationNotice()));
    }
    return status;
}

} // namespace varnix
