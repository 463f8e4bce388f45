#pragma once

// The integer notation of the file's numbers, as the device reads them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnix {

// The signed 32-bit integer that text denotes: leading blanks, one optional sign, then decimal
// digits or a hexadecimal number after "$", "x", "X", "0x" or "0X" (values from 80000000 are
// two's complement). A zero byte ends the text. Empty for anything else or out of range.
std::optional<std::int32_t> ConvertInteger(std::string_view text);

// Whether bit (0 to 30 for a plain bit test) of the integer that value denotes is set, taken
// as a signed number; false when value is no integer or bit is outside 0 to 31.
bool FlagIsSet(std::string_view value, int bit);

} // namespace varnix
