#pragma once

#include "result.h"

#include <QString>
#include <functional>

namespace varnix {

enum class Command { Save, Load };

// The sentence that tells the user why command failed. settingName is how the window names
// error.setting, for the errors that a value causes.
QString errorText(Command command, const Error& error, const QString& settingName);

// errorText for each of errors (a save's refusals, or a single error), one per line, in their
// order; settingName names an error's setting.
QString errorsText(Command command, const Errors& errors,
                   const std::function<QString(const SettingRow*)>& settingName);

} // namespace varnix
