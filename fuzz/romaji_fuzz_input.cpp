/*
 * Converts raw fuzz bytes into a form, a text and a cut position, and back again for seeds, so a
 * change to the layout must be made in both directions.
 */
#include "fuzz/romaji_fuzz_input.h"

#include "item/char_table.h"

namespace velmor::fuzz {

namespace {
constexpr std::size_t kHeaderSize = 2;
constexpr int kForms = 3;
}  // namespace

RomajiFuzzInput ParseRomajiFuzzInput(const std::uint8_t* data, std::size_t size) {
  const auto byte = [&](std::size_t at) -> std::uint8_t { return at < size ? data[at] : 0; };
  RomajiFuzzInput input;
  input.form = static_cast<RomajiFuzzInput::Form>(byte(0) % kForms);
  for (std::size_t at = kHeaderSize; at < size; at += input.form == RomajiFuzzInput::kUtf16 ? 2 : 1) {
    switch (input.form) {
      case RomajiFuzzInput::kCodes:
        input.text.push_back(CharTable[data[at]]);
        break;
      case RomajiFuzzInput::kTyped:
        input.text.push_back(data[at] < 0x80 ? static_cast<char16_t>(data[at]) : CharTable[data[at]]);
        break;
      case RomajiFuzzInput::kUtf16:
        // A last byte without a partner is dropped: three text bytes give one character.
        if (at + 1 < size) input.text.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
        break;
    }
  }
  // The text must be complete here, since its length sets the range. The + 1 allows a cut at the
  // very end and keeps an empty text from dividing by zero. With 5 characters, byte 13 gives 13 %
  // 6 = 1.
  input.split = byte(1) % (input.text.size() + 1);
  return input;
}

std::vector<std::uint8_t> EncodeRomajiFuzzInput(const RomajiFuzzInput& input) {
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(input.form), static_cast<std::uint8_t>(input.split)};
  for (char16_t c : input.text) {
    if (input.form == RomajiFuzzInput::kUtf16) {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    } else if (input.form == RomajiFuzzInput::kTyped && c < 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(c));
    } else {
      const auto code = CodeOf(c);
      // A character without a code becomes 0, which the codes form reads back as #.
      bytes.push_back(code ? *code : 0);
    }
  }
  return bytes;
}

}  // namespace velmor::fuzz
