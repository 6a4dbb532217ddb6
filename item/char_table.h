// The device's 256-code character set.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace velmor {

// Code to character; every entry is one UTF-16 code unit. Several codes map
// to "#", so the table is not one-to-one.
extern const std::array<char16_t, 256> CharTable;

// The lowest code whose entry equals the character, if any.
std::optional<std::uint8_t> CodeOf(char16_t character);

}  // namespace velmor
