#pragma once

// The questions that stand between a command and a file: whether its card answers, whether a
// save may replace another program's work, and whether it keeps the lines that the settings
// alone would leave out. Each is asked through Desktop, so tests can answer it.

#include "ErrorText.h"
#include "commands.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

class QWidget;

namespace varnix {

class LastFile;

class FileQuestions {
    Q_DECLARE_TR_FUNCTIONS(varnix::FileQuestions)

public:
    // False, after a box that names the card and the file, when fileName lies on a card that does
    // not answer: nothing may then touch it on this thread, which would wait as long as the card.
    static bool cardAnswers(QWidget* parent, Command command, const QString& fileName);

    // Whether a save to fileName may go on: when it would replace lastFile after another program
    // changed it, only if the user says Replace and the card still answers.
    static bool mayReplace(QWidget* parent, const LastFile& lastFile, const QString& fileName);

    // The lines that a save to fileName writes after the settings: kept when the pilot ticked
    // them at the load; else those of the file about to be replaced that the settings alone leave
    // out (a task, comments, other keys), if the pilot keeps them, which is the default. A new
    // file, or one of settings only, asks nothing. Nothing when the user cancelled or the card
    // stopped answering; read right after its card answered.
    static std::optional<KeptLines> linesToKeep(QWidget* parent, const KeptLines& kept,
                                                const QString& fileName);

    // The question over what of a file named name a save of its settings alone would leave out,
    // in the pilot's words: the task, comment lines, lines of keys that the window does not show
    // and other text.
    static QString leftOutText(const QString& name, const KeptLines& kept);
};

} // namespace varnix
