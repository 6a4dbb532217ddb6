// Reading and writing a name in the record's name slots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "item/record_layout.h"

namespace velmor {

// The record is its bytes from the signature on, as far as the file holds
// them; `nameOffset` is a record offset.

// Reads up to `count` slots and stops at the first code 0. A slot that lies
// past the end of the record's bytes ends the name too.
std::u16string DecodeName(ConstImage record, std::int64_t nameOffset,
                          NameForm form, int count);

// The codes DecodeName turns into text, as they are stored.
std::vector<std::uint8_t> DecodeCodes(ConstImage record, std::int64_t nameOffset,
                                      NameForm form, int count);

// The text of codes read by DecodeCodes: one character each.
std::u16string NameText(std::span<const std::uint8_t> codes);

// True when every character of the text has a code; the empty text is legal.
bool NameIsLegal(std::u16string_view text);

// Writes exactly `count` slots: the first characters of the text, then zeros.
// In the two-byte form every used slot gets `languageByte`. Slots that lie
// past the end of the record's bytes are skipped. An illegal text writes nothing and gives false.
bool EncodeName(MutableImage record, std::int64_t nameOffset,
                NameForm form, int count, std::u16string_view text, std::uint8_t languageByte);

// EncodeName for codes already chosen: writes exactly `count` slots, the
// codes first, then zeros.
void EncodeCodes(MutableImage record, std::int64_t nameOffset, NameForm form, int count,
                 std::span<const std::uint8_t> codes, std::uint8_t languageByte);

}  // namespace velmor
