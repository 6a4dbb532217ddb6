// Arbitrary UTF-16 through NameIsLegal, EncodeName and DecodeName, on slots
// from well inside the record's bytes to past their end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "item/char_table.h"
#include "fuzz/fuzz_check.h"
#include "item/name_codec.h"
#include "fuzz/name_text_input.h"

using namespace velmor;

namespace {

bool InTable(char16_t c) { return std::find(CharTable.begin(), CharTable.end(), c) != CharTable.end(); }

struct Slot {
  std::int64_t first;  // image offset of the slot's first byte
  std::int64_t code;   // image offset of its code byte
  bool inside;
};

Slot SlotAt(const fuzz::NameTextInput& in, int index) {
  const std::int64_t first = NameSlotOffset(in.NameOffset(), in.form, index);
  const std::int64_t code = in.form == NameForm::TwoByte ? first + 1 : first;
  return {first, code, code < static_cast<std::int64_t>(in.imageSize)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::NameTextInput in = fuzz::ParseNameTextInput(data, size);

  // An image of exactly its size, so a slot written or read past either end
  // trips AddressSanitizer. Filled with every byte value, zeros included.
  auto buffer = std::make_unique<std::uint8_t[]>(in.imageSize);
  for (std::size_t i = 0; i < in.imageSize; ++i) buffer[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const MutableImage image(buffer.get(), in.imageSize);
  const std::vector<std::uint8_t> before(image.begin(), image.end());

  // Whatever the bytes, decoding stays inside the image and within count.
  const std::u16string found = DecodeName(image, in.NameOffset(), in.form, in.count);
  FUZZ_CHECK(found.size() <= static_cast<std::size_t>(std::max(in.count, 0)));

  const bool legal = NameIsLegal(in.text);
  FUZZ_CHECK(legal == std::all_of(in.text.begin(), in.text.end(), InTable));
  const bool written = EncodeName(image, in.NameOffset(), in.form, in.count, in.text, in.languageByte);
  FUZZ_CHECK(written == legal);
  if (!legal) {
    FUZZ_CHECK(std::equal(image.begin(), image.end(), before.begin()));
    return 0;
  }

  // Only the slots' own bytes change: code bytes, and in the two-byte form a
  // language byte that is set exactly for the slots the text fills.
  std::vector<bool> slotByte(in.imageSize, false);
  for (int i = 0; i < in.count; ++i) {
    const Slot slot = SlotAt(in, i);
    if (!slot.inside) continue;
    for (std::int64_t at = slot.first; at <= slot.code; ++at) slotByte[static_cast<std::size_t>(at)] = true;
    if (in.form == NameForm::TwoByte) {
      const bool used = static_cast<std::size_t>(i) < in.text.size();
      FUZZ_CHECK(image[static_cast<std::size_t>(slot.first)] == (used ? in.languageByte : 0));
    }
  }
  for (std::size_t at = 0; at < in.imageSize; ++at) {
    if (!slotByte[at]) FUZZ_CHECK(image[at] == before[at]);
  }

  // Reads back as written: the first `count` characters, cut at the first
  // slot outside the image and at the first "#", whose code 0 ends a name.
  const std::size_t limit = std::min<std::size_t>(in.text.size(), static_cast<std::size_t>(std::max(in.count, 0)));
  std::size_t expected = 0;
  while (expected < limit && SlotAt(in, static_cast<int>(expected)).inside && in.text[expected] != u'#') ++expected;
  const std::u16string readBack = DecodeName(image, in.NameOffset(), in.form, in.count);
  FUZZ_CHECK(readBack == in.text.substr(0, expected));
  return 0;
}
