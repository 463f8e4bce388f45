/*
 * Puts the questions that come between choosing a file and reading or writing it, and tells the
 * caller whether to go on. A save passes them in order: the card must answer, a file changed by
 * another program needs consent to be replaced, and the lines that a save of the settings alone
 * would drop are kept or left out. No file is written here; the caller writes it with the lines
 * handed back.
 */
#include "window/FileQuestions.h"

#include "desktop/Desktop.h"
#include "desktop/LastFile.h"
#include "device_rules.h"
#include "file_io.h"
#include "kept_lines.h"
#include "line_kind.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

// "A, B and C".
QString listed(const QStringList& parts) {
    // An empty list gives an empty string, as value(0) allows for it; constLast below needs an
    // element.
    if (parts.size() < 2) {
        return parts.value(0);
    }
    // One call fills both places, so a "%2" inside a task's name stays as it is, where chained
    // calls would replace it.
    return FileQuestions::tr("%1 and %2")
        .arg(parts.mid(0, parts.size() - 1).join(u", "_s), parts.constLast());
}

} // namespace

// An empty name from silentCard lets the command go on. On false the user has already been told,
// so callers just stop.
bool FileQuestions::cardAnswers(QWidget* parent, Command command, const QString& fileName) {
    const QString card = Desktop::silentCard(QFileInfo(fileName).absoluteFilePath());
    if (card.isEmpty()) {
        return true;
    }
    const QString text = command == Command::Save
                             ? tr("The card \"%1\" does not answer. Nothing was written to \"%2\".")
                             : tr("The card \"%1\" does not answer. Nothing was read from \"%2\".");
    Desktop::message(parent, command == Command::Save ? tr("Save") : tr("Load"),
                     text.arg(card, fileName), QMessageBox::Ok, QMessageBox::Warning);
    return false;
}

bool FileQuestions::mayReplace(QWidget* parent, const LastFile& lastFile, const QString& fileName) {
    if (!lastFile.changedBeforeReplacing(fileName)) {
        return true;
    }
    const QString question =
        lastFile.use() == LastFile::Use::Loaded
            ? tr("%1 was changed by another program since it was loaded. Replace it?")
            : tr("%1 was changed by another program since it was saved. Replace it?");
    // Cancel is the default button. The card is asked only after consent, since it may have gone
    // while the box was open.
    return Desktop::ask(parent, tr("Save"), question.arg(lastFile.name()),
                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
                        QMessageBox::Cancel,
                        {{QMessageBox::Ok, tr("Replace")}}) == QMessageBox::Ok &&
           cardAnswers(parent, Command::Save, fileName);
}

// No value means that the save must stop; empty KeptLines means that it goes on with the settings
// alone.
std::optional<KeptLines> FileQuestions::linesToKeep(QWidget* parent, const KeptLines& kept,
                                                    const QString& fileName) {
    // Lines chosen earlier are used without a question, and the target file is not read.
    if (!kept.lines.empty()) {
        return kept;
    }
    const Result<std::string> bytes =
        ReadRegularFile(QFile::encodeName(fileName).toStdString(), MaxConfigurationFileSize);
    // A file that is not there holds nothing; one that cannot be read is the save's to refuse.
    if (!bytes) {
        return KeptLines{};
    }
    Loaded there = ReadConfiguration(bytes.value());
    if (there.keptLines.lines.empty()) {
        return KeptLines{};
    }
    const QMessageBox::StandardButton answer = Desktop::ask(
        parent, tr("Save"), leftOutText(QFileInfo(fileName).fileName(), there.keptLines),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
        QMessageBox::Yes, {{QMessageBox::Yes, tr("Keep")}, {QMessageBox::No, tr("Leave Out")}});
    // An answer other than Yes or No stops the save before the card is asked.
    if ((answer != QMessageBox::Yes && answer != QMessageBox::No) ||
        !cardAnswers(parent, Command::Save, fileName)) {
        return std::nullopt;
    }
    return answer == QMessageBox::Yes ? std::move(there.keptLines) : KeptLines{};
}

QString FileQuestions::leftOutText(const QString& name, const KeptLines& kept) {
    const DeviceCheck check = CheckKeptLines(kept);
    // Without a task found by the check, these lines count as keyed ones, so they are still named.
    const auto isTaskLine = [&check](std::string_view keyword) {
        return !check.tasks.empty() && (keyword == "NEWTASK" || keyword == "ADDWP");
    };
    qsizetype comments = 0;
    qsizetype keyed = 0;
    qsizetype other = 0;
    QStringList keys;
    // Told apart as the load's findings tell them apart.
    for (const std::string_view line : kept.lines) {
        const LineClass c = ClassifyLine(line);
        const std::string_view keyword = c.loose.keyword;
        if (c.kind == LineKind::Comment) {
            ++comments;
        } else if (c.kind != LineKind::Sentence) {
            ++other;
        } else if (isTaskLine(keyword)) {
            continue;
        } else {
            // Counts lines, while keys holds each key once: lines with keys A, B, A give 3 and "A,
            // B".
            ++keyed;
            const QString key =
                QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size()));
            if (!keys.contains(key)) {
                keys.append(key);
            }
        }
    }
    // Lines skipped above imply a task, so kept lines always yield at least one part.
    QStringList parts;
    if (check.tasks.size() == 1) {
        const TaskDeclaration& task = check.tasks.front();
        const int waypoints = static_cast<int>(task.waypoints);
        // tr fills in the number before arg inserts the name, so a "%n" in the name is left alone.
        parts.append(task.name.empty()
                         ? tr("a task without a name with %n waypoint(s)", "", waypoints)
                         : tr("the task \u201c%1\u201d with %n waypoint(s)", "", waypoints)
                               .arg(QString::fromUtf8(task.name.data(),
                                                      static_cast<qsizetype>(task.name.size()))));
    } else if (check.tasks.size() > 1) {
        parts.append(tr("%n task declaration(s)", "", static_cast<int>(check.tasks.size())));
    }
    if (keyed > 0) {
        // With eight different keys, six are named and an ellipsis follows; the count still covers
        // all the lines.
        constexpr qsizetype NamedKeys = 6;
        QString names = keys.mid(0, NamedKeys).join(u", "_s);
        if (keys.size() > NamedKeys) {
            names += u", \u2026"_s;
        }
        parts.append(tr("%n line(s) of other keys (%1)", "", static_cast<int>(keyed)).arg(names));
    }
    if (comments > 0) {
        parts.append(tr("%n comment line(s)", "", static_cast<int>(comments)));
    }
    if (other > 0) {
        parts.append(tr("%n other line(s)", "", static_cast<int>(other)));
    }
    return tr("%1 holds %2, which a save of the settings alone leaves out. Keep them?")
        .arg(name, listed(parts));
}

} // namespace varnix
