// Reading and writing a name in the record's name slots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "record_layout.h"

namespace velmor {

// Reads up to `count` slots and stops at the first code 0. A slot that lies
// outside the image ends the name too.
std::u16string DecodeName(ConstImage image, std::int64_t recordPos, std::int64_t nameOffset,
                          NameForm form, int count);

// The codes DecodeName turns into text, as they are stored.
std::vector<std::uint8_t> DecodeCodes(ConstImage image, std::int64_t recordPos, std::int64_t nameOffset,
                                      NameForm form, int count);

// The text of codes read by DecodeCodes: one character each.
std::u16string NameText(std::span<const std::uint8_t> codes);

// True when every character of the text has a code; the empty text is legal.
bool NameIsLegal(std::u16string_view text);

// Writes exactly `count` slots: the first characters of the text, then zeros.
// In the two-byte form every used slot gets `languageByte`. Slots that lie
// outside the image are skipped. An illegal text writes nothing and gives false.
bool EncodeName(MutableImage image, std::int64_t recordPos, std::int64_t nameOffset,
                NameForm form, int count, std::u16string_view text, std::uint8_t languageByte);

// EncodeName for codes already chosen: writes exactly `count` slots, the
// codes first, then zeros.
void EncodeCodes(MutableImage image, std::int64_t recordPos, std::int64_t nameOffset, NameForm form, int count,
                 std::span<const std::uint8_t> codes, std::uint8_t languageByte);

}  // namespace velmor
