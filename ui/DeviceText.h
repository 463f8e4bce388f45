#pragma once

// The device's facts in the pilot's words: what it is and reports, and what became of each
// change. The command line prints them; the window shows them.

#include "info.h"
#include "session.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <chrono>

namespace varnix {

class DeviceText {
    Q_DECLARE_TR_FUNCTIONS(varnix::DeviceText)

public:
    // What an Info session found, one item a line: type, firmware and its expiry, obstacle
    // database and its expiry, radio ID, serial number, capabilities, then each error in words.
    static QStringList infoLines(const device::Report& report, std::chrono::year_month_day today);
    // One error the device reports.
    static QString errorLine(const device::DeviceError& error);
    // A change: the setting, before and after, and what became of it.
    static QString changeLine(const device::Change& change);
    // A setting the device does not know.
    static QString unknownLine(const std::string& keyword);
    // Why a session ended without its work done; empty for one that was done.
    static QString endingLine(const device::Report& report, const QString& port);
    // Today in the desktop's time zone, as the expiry dates are judged.
    static std::chrono::year_month_day today();
};

} // namespace varnix
