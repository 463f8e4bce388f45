#pragma once

#include "result.h"

#include <QString>

namespace varnix {

enum class Command { Save, Load };

// The sentence that tells the user why command failed. settingName is how the window names
// error.setting, for the errors that a value causes.
QString errorText(Command command, const Error& error, const QString& settingName);

} // namespace varnix
