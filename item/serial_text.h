#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmor {

// Parses serial box text as the classic integer conversion does: leading
// blanks, an optional sign, then decimal digits, or hexadecimal digits after
// "$", "x" or "0x" (x in either case). Anything else, trailing text included,
// or a value outside 32 bits, is not a serial.
std::optional<std::int32_t> ParseSerial(std::string_view text);

}  // namespace velmor
