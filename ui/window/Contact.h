#pragma once

#include <QString>

namespace varnix {

// The maker shown in the side column. Placeholders of our own: the names are made up and the
// mail domain is reserved for examples, so the link can never reach a real company.
struct Contact {
    static inline const QString Company = QStringLiteral("Varnix Avionics AG");
    static inline const QString Street = QStringLiteral("Musterstrasse 1");
    static inline const QString Town = QStringLiteral("9999 Musterhausen");
    static inline const QString SupportMail = QStringLiteral("help@varnix.test");
};

} // namespace varnix
