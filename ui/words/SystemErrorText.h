#pragma once

#include <QString>

namespace varnix {

// The system's message for an errno value, in the user's language. English, and any value the
// translation does not cover, is the C library's own message, word for word.
QString systemErrorText(int errnum);

} // namespace varnix
