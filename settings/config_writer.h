#pragma once

// The configuration file as written: one line "$PFLAC,S," key "," value CR LF per setting.

#include "combo.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varnix {

// A line holds at most this many bytes, CR LF included.
inline constexpr std::size_t MaxLineLength = 255;

// The longest value that keeps key's line within MaxLineLength.
std::size_t MaxValueLength(std::string_view key);

// "$PFLAC,S," + key + "," + value + CR LF, value verbatim.
std::string ConfigurationLine(std::string_view key, std::string_view value);

// Appends key's line to stream. Returns false, appending nothing, when the line would exceed
// MaxLineLength; the save command refuses such values before writing anything.
bool WriteSetting(std::string& stream, std::string_view key, std::string_view value);

// Appends the line for the list's selected row, mapped through table to its stored value.
bool WriteComboSetting(std::string& stream, std::string_view key, const ChoiceList& list,
                       ChoiceTable table);

} // namespace varnix
