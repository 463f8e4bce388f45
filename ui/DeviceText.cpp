/*
 * Turns a device report, its errors and its setting changes into translated lines for display. The
 * report's items are looked up by keyword, and text that came from the device passes through one
 * conversion before it is put into a sentence. An item without an answer still gets its line,
 * saying so, rather than being left out. The functions keep no state: each result depends on the
 * arguments alone, except for the current date, which is read separately and handed in by the
 * caller.
 */
#include "DeviceText.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

QString fromDevice(const std::string& text) {
    // The device's texts are Windows-1252 bytes, as the file's are; its items are ASCII.
    return QString::fromLatin1(text);
}

// Two kinds of absence come back: a null pointer when the report has no such keyword, and a
// pointer to an empty optional when the keyword is listed without a value. Callers must test both
// before reading the text. The pointer leads into report.info, so it holds only while the report
// lives unchanged. With a repeated keyword the first entry counts.
const std::optional<std::string>* item(const device::Report& report, std::string_view keyword) {
    for (const device::InfoItem& i : report.info) {
        if (i.keyword == keyword) {
            return &i.value;
        }
    }
    return nullptr;
}

// Both pointers come straight from item() and may be null.
QString withExpiry(const QString& what, const std::optional<std::string>* version,
                   const std::optional<std::string>* expires, std::chrono::year_month_day today) {
    QString line = what + u": "_s +
                   (version && *version ? fromDevice(**version) : DeviceText::tr("not reported"));
    // Without an expiry the line ends after the version, and nothing is said about validity.
    if (!expires || !*expires) {
        return line;
    }
    line += u", "_s + DeviceText::tr("valid until %1").arg(fromDevice(**expires));
    // The date is already in the line as the device sent it, so an expiry that cannot be judged
    // still shows, just without a mark.
    switch (device::ExpiryOf(**expires, today)) {
    case device::Expiry::Expired:
        return line + u" "_s + DeviceText::tr("(EXPIRED)");
    case device::Expiry::Soon:
        return line + u" "_s + DeviceText::tr("(expires soon)");
    case device::Expiry::Valid:
    case device::Expiry::Unknown:
        break;
    }
    return line;
}

QString reasonText(device::Reason reason) {
    switch (reason) {
    case device::Reason::None:
        return {};
    case device::Reason::OutOfRange:
        return DeviceText::tr("the device refused the value (out of its range)");
    case device::Reason::Moving:
        return DeviceText::tr("the device refused it while moving (its ground speed shows it)");
    case device::Reason::InFlight:
        return DeviceText::tr("not sent: the device is in flight");
    // For a refused change changeLine() words this reason itself, with the value kept; this
    // general wording serves the other statuses.
    case device::Reason::AnswerDiffers:
        return DeviceText::tr("the device kept another value");
    case device::Reason::TooLong:
        return DeviceText::tr("not sent: too long for one command");
    case device::Reason::LinkLost:
        return DeviceText::tr("not confirmed: the connection was lost");
    case device::Reason::Cancelled:
        return DeviceText::tr("not sent: cancelled");
    }
    return {};
}

} // namespace

QStringList DeviceText::infoLines(const device::Report& report, std::chrono::year_month_day today) {
    QStringList lines;
    const auto* type = item(report, "DEVTYPE");
    lines << tr("Device type: %1").arg(type && *type ? fromDevice(**type) : tr("not reported"));
    lines << withExpiry(tr("Firmware"), item(report, "SWVER"), item(report, "SWEXP"), today);
    lines << withExpiry(tr("Obstacle database"), item(report, "OBSTDB"), item(report, "OBSTEXP"),
                        today);
    const auto* radio = item(report, "RADIOID");
    if (radio && *radio) {
        const auto id = device::ParseRadioId(**radio);
        // An ID that does not parse is shown as the device sent it, without naming a kind.
        lines << (!id ? tr("Radio ID: %1").arg(fromDevice(**radio))
                  : id->kind == device::RadioId::Icao
                      ? tr("Radio ID: %1 (ICAO aircraft address)")
                            .arg(QString::fromLatin1(id->address))
                      : tr("Radio ID: %1 (FLARM ID)").arg(QString::fromLatin1(id->address)));
    } else {
        lines << tr("Radio ID: %1").arg(tr("not reported"));
    }
    const auto* serial = item(report, "SER");
    lines << tr("Serial number: %1")
                 .arg(serial && *serial ? fromDevice(**serial) : tr("not reported"));
    const auto* capabilities = item(report, "CAP");
    lines << tr("Capabilities: %1")
                 .arg(capabilities && *capabilities ? fromDevice(**capabilities)
                                                    : tr("not reported"));
    // No answer about errors is kept apart from an answer that lists none, so silence is not shown
    // as "none".
    if (!report.errorsAnswered) {
        lines << tr("Errors: not reported");
    } else if (report.errors.empty()) {
        lines << tr("Errors: none");
    }
    for (const device::DeviceError& error : report.errors) {
        lines << errorLine(error);
    }
    return lines;
}

QString DeviceText::errorLine(const device::DeviceError& error) {
    QString words;
    switch (device::MeaningOf(error.code)) {
    case device::ErrorMeaning::FirmwareExpired:
        words = tr("the firmware has expired; update it");
        break;
    case device::ErrorMeaning::SameRadioId:
        words = tr("another aircraft uses the same radio ID; its alarms are suppressed");
        break;
    case device::ErrorMeaning::WrongIcaoAddress:
        words = tr("the ICAO aircraft address is wrong");
        break;
    case device::ErrorMeaning::ObstaclesExpired:
        words = tr("the obstacle database has expired");
        break;
    case device::ErrorMeaning::ConfigurationFile:
        words = tr("an error in the configuration file flarmcfg.txt");
        break;
    case device::ErrorMeaning::Licence:
        words = tr("a licence error");
        break;
    case device::ErrorMeaning::Other:
        // A code without wording here falls back on the device's own message, which stays
        // untranslated.
        words = error.message.empty() ? tr("an error") : fromDevice(error.message);
        break;
    }
    // Only the digits are put in upper case, before the prefix is joined: code 26 gives "0x1A",
    // not "0X1A".
    return tr("Error %1: %2").arg(u"0x"_s + QString::number(error.code, 16).toUpper(), words);
}

QString DeviceText::changeLine(const device::Change& change) {
    // The three texts go in with one arg() call, so a value that itself contains "%1" or "%2" is
    // not taken for a placeholder, as it could be with chained calls.
    const QString head =
        tr("%1: %2 -> %3")
            .arg(QString::fromLatin1(change.keyword), u'"' + fromDevice(change.before) + u'"',
                 u'"' + fromDevice(change.after) + u'"');
    switch (change.status) {
    case device::ChangeStatus::Confirmed:
        return head + u", "_s + tr("confirmed by the device");
    case device::ChangeStatus::Refused:
        // Here the value the device answered with is known and says more than the general reason.
        if (change.reason == device::Reason::AnswerDiffers) {
            return head + u", "_s + tr("the device kept \"%1\"").arg(fromDevice(change.answered));
        }
        return head + u", "_s + reasonText(change.reason);
    case device::ChangeStatus::Pending:
        return head + u", "_s + tr("to be sent");
    case device::ChangeStatus::NotDone:
        return head + u", "_s + reasonText(change.reason);
    }
    return head;
}

QString DeviceText::unknownLine(const std::string& keyword) {
    return tr("%1: the device does not know this setting; not sent")
        .arg(QString::fromLatin1(keyword));
}

// An empty result means there is nothing to tell, so a caller can test for that instead of looking
// at the ending.
QString DeviceText::endingLine(const device::Report& report, const QString& port) {
    switch (report.ending) {
    case device::Ending::NoDevice:
        return tr("No device answers on %1.").arg(port);
    case device::Ending::LinkLost:
        return tr("The connection to the device on %1 was lost.").arg(port);
    case device::Ending::Cancelled:
        return tr("Cancelled.");
    case device::Ending::None:
    case device::Ending::Done:
        break;
    }
    return {};
}

std::chrono::year_month_day DeviceText::today() {
    const QDate date = QDate::currentDate();
    // The chrono month and day are built from unsigned numbers while QDate gives int, hence the
    // casts.
    return std::chrono::year_month_day{std::chrono::year(date.year()),
                                       std::chrono::month(static_cast<unsigned>(date.month())),
                                       std::chrono::day(static_cast<unsigned>(date.day()))};
}

} // namespace varnix
