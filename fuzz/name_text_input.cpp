/*
 * Maps raw bytes to a NameTextInput and back: five header bytes set the form, flags, count,
 * language byte and image size, and the remainder is the text. Input of any length parses, because
 * missing header bytes read as 0 and the numbers are reduced to their ranges.
 */
#include "fuzz/name_text_input.h"

#include "item/char_table.h"

namespace velmor::fuzz {

namespace {
constexpr int kLowestCount = -2;
constexpr int kCountValues = 18;
constexpr std::size_t kHeaderSize = 5;
}  // namespace

NameTextInput ParseNameTextInput(const std::uint8_t* data, std::size_t size) {
  const auto byte = [&](std::size_t at) -> std::uint8_t { return at < size ? data[at] : 0; };
  NameTextInput input;
  input.form = (byte(0) & 1) != 0 ? NameForm::TwoByte : NameForm::OneByte;
  input.shortHeader = (byte(0) & 2) != 0;
  input.textAsCodes = (byte(0) & 4) != 0;
  // Gives -2 to 15, so negative and zero counts get tried too: byte 20 leaves 2 after the division
  // and yields 0.
  input.count = byte(1) % kCountValues + kLowestCount;
  input.languageByte = byte(2);
  // Keeps the size between 0 and 1023, so an empty image is possible.
  input.imageSize = (byte(3) | byte(4) << 8) % 1024u;
  for (std::size_t at = kHeaderSize; at < size; at += input.textAsCodes ? 1 : 2) {
    if (input.textAsCodes) {
      input.text.push_back(CharTable[data[at]]);
    } else if (at + 1 < size) {
      input.text.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
    }
  }
  return input;
}

std::vector<std::uint8_t> EncodeNameTextInput(const NameTextInput& input) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(static_cast<std::uint8_t>((input.form == NameForm::TwoByte ? 1 : 0) | (input.shortHeader ? 2 : 0) |
                                            (input.textAsCodes ? 4 : 0)));
  // Undoes the shift for counts from -2 to 15: 15 is stored as 17 and parses back to 15.
  bytes.push_back(static_cast<std::uint8_t>(input.count - kLowestCount));
  bytes.push_back(input.languageByte);
  bytes.push_back(static_cast<std::uint8_t>(input.imageSize & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(input.imageSize >> 8));
  for (char16_t c : input.text) {
    if (input.textAsCodes) {
      const auto code = CodeOf(c);
      bytes.push_back(code ? *code : 0);
    } else {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }
  return bytes;
}

}  // namespace velmor::fuzz
