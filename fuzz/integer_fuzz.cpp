// The integer notation alone, compared with the second implementation over arbitrary bytes.

#include "integer_notation.h"
#include "reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

using varnix::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> number = varnix::ConvertInteger(text);
    Check(number == varnix::fuzz::ReferenceInteger(text), "integer differs from reference");

    for (int bit = -1; bit <= 32; ++bit) {
        Check(varnix::FlagIsSet(text, bit) == varnix::fuzz::ReferenceFlag(text, bit),
              "flag differs from reference");
    }

    if (number) {
        // Every value reads back from its decimal and its hexadecimal spelling.
        char spelled[16];
        std::snprintf(spelled, sizeof spelled, "%d", *number);
        Check(varnix::ConvertInteger(spelled) == number, "decimal spelling reads differently");
        std::snprintf(spelled, sizeof spelled, "0x%X", static_cast<unsigned>(*number));
        Check(varnix::ConvertInteger(spelled) == number, "hexadecimal spelling reads differently");
    }
    return 0;
}
