/*
 * Words a failed save or load for the user. errorText answers the kinds that a value or a kept
 * line causes with whole "Cannot save" sentences; the kinds that concern the file leave its switch
 * and share one frame around the file name, with the reason from reasonText. errorsText does this
 * for a list.
 */
#include "words/ErrorText.h"

#include "words/SystemErrorText.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace varnix {

namespace {

struct ErrorText {
    Q_DECLARE_TR_FUNCTIONS(varnix::ErrorText)
};

QString sizeText(std::size_t bytes) {
    constexpr std::size_t MiB = std::size_t{1024} * 1024;
    // Rounds nothing: 2097152 gives "2 MiB" but 2097153 gives "2097153 bytes", so a size just over
    // a limit cannot read like the limit itself.
    if (bytes % MiB == 0) {
        return ErrorText::tr("%1 MiB").arg(bytes / MiB);
    }
    return ErrorText::tr("%1 bytes").arg(bytes);
}

// Why the file could not be used, as the end of a sentence.
QString reasonText(Command command, const Error& error) {
    switch (error.kind) {
    case ErrorKind::Folder:
        return ErrorText::tr("it is a folder, not a file");
    case ErrorKind::NotRegular:
        return ErrorText::tr("it is not a regular file");
    case ErrorKind::TooLarge:
        if (command == Command::Save) {
            return ErrorText::tr("the kept lines would take %1, more than the %2 that a load "
                                 "takes")
                .arg(sizeText(error.length), sizeText(error.limit));
        }
        // In a load, a length above 0 is that of the lines a save would keep; 0 leaves only the
        // limit to name.
        if (error.length > 0) {
            return ErrorText::tr("its lines besides the settings would take %1 in a save, more "
                                 "than %2")
                .arg(sizeText(error.length), sizeText(error.limit));
        }
        return ErrorText::tr("it is larger than %1").arg(sizeText(error.limit));
    case ErrorKind::ReadOnly:
        return ErrorText::tr("the file is read-only");
    default:
        return systemErrorText(error.errnum);
    }
}

} // namespace

QString errorText(Command command, const Error& error, const QString& settingName) {
    switch (error.kind) {
    case ErrorKind::LineBreak:
        return ErrorText::tr(
                   "Cannot save: the %1 holds a line break, which would split its line of the "
                   "configuration file.")
            .arg(settingName);
    case ErrorKind::Unencodable:
        // A null setting marks a kept line, which is quoted itself, as settingName has nothing to
        // name.
        if (error.setting == nullptr) {
            return ErrorText::tr("Cannot save: the kept line \"%1\" holds the character \"%2\", "
                                 "which a configuration file (Windows-1252) cannot hold.")
                .arg(QString::fromStdString(error.keptLine),
                     QString::fromStdString(error.character));
        }
        return ErrorText::tr(
                   "Cannot save: the %1 holds the character \"%2\", which a configuration file "
                   "(Windows-1252) cannot hold.")
            .arg(settingName, QString::fromStdString(error.character));
    case ErrorKind::TooLong:
        return ErrorText::tr(
                   "Cannot save: the %1 is %2 characters long, but its line of the configuration "
                   "file holds at most %3.")
            .arg(settingName, QString::number(error.length), QString::number(error.limit));
    case ErrorKind::System:
    case ErrorKind::ReadOnly:
    case ErrorKind::Folder:
    case ErrorKind::NotRegular:
    case ErrorKind::TooLarge:
        break;
    }
    // File names are bytes in the system's own encoding, so decodeName reads them, not
    // fromStdString, which takes UTF-8. Both texts then go into one arg() call: chained calls
    // would take a "%2" in the file name for a place marker.
    const QString file = QFile::decodeName(QByteArray::fromStdString(error.file));
    return (command == Command::Save ? ErrorText::tr("Could not save \"%1\": %2.")
                                     : ErrorText::tr("Could not load \"%1\": %2."))
        .arg(file, reasonText(command, error));
}

// settingName is called for every error, with null where an error has no setting, so it must
// accept null. No errors give an empty text.
QString errorsText(Command command, const Errors& errors,
                   const std::function<QString(const SettingRow*)>& settingName) {
    QStringList lines;
    for (const Error& error : errors) {
        lines.append(errorText(command, error, settingName(error.setting)));
    }
    return lines.join(u'\n');
}

} // namespace varnix
