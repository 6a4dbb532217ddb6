/*
 * Turns the code bytes in a record's name slots into text through CharTable, and text into code
 * bytes through CodeOf. Reading and writing both find a slot through CodeByteAt, which turns down
 * slots past the record's end. Codes and text are separate steps, so codes once read can be
 * written back without a detour through text.
 */
#include "item/name_codec.h"

#include "item/char_table.h"

namespace velmor {

namespace {
// Record offset of the code byte of a slot, or -1 when any byte of the slot
// lies past the end of the record's bytes.
std::int64_t CodeByteAt(std::size_t recordSize, std::int64_t nameOffset, NameForm form, int index) {
  const std::int64_t first = NameSlotOffset(nameOffset, form, index);
  // The code is the second byte of a two-byte slot, so testing it covers both: a slot at 20 in a
  // 21-byte record has its code at 21 and gives -1.
  const std::int64_t code = form == NameForm::TwoByte ? first + 1 : first;
  if (code >= static_cast<std::int64_t>(recordSize)) return -1;
  return code;
}
}  // namespace

std::vector<std::uint8_t> DecodeCodes(ConstImage record, std::int64_t nameOffset,
                                      NameForm form, int count) {
  std::vector<std::uint8_t> codes;
  for (int i = 0; i < count; ++i) {
    const std::int64_t at = CodeByteAt(record.size(), nameOffset, form, i);
    if (at < 0) break;
    const std::uint8_t code = record[static_cast<std::size_t>(at)];
    if (code == 0) break;
    codes.push_back(code);
  }
  return codes;
}

std::u16string DecodeName(ConstImage record, std::int64_t nameOffset,
                          NameForm form, int count) {
  return NameText(DecodeCodes(record, nameOffset, form, count));
}

std::u16string NameText(std::span<const std::uint8_t> codes) {
  std::u16string text;
  for (std::uint8_t code : codes) text.push_back(CharTable[code]);
  return text;
}

bool NameIsLegal(std::u16string_view text) {
  for (char16_t c : text) {
    if (!CodeOf(c)) return false;
  }
  return true;
}

bool EncodeName(MutableImage record, std::int64_t nameOffset, NameForm form,
                int count, std::u16string_view text, std::uint8_t languageByte) {
  // Must come first: the loop below dereferences CodeOf's result without testing it.
  if (!NameIsLegal(text)) return false;
  std::vector<std::uint8_t> codes;
  // Only the characters that get a slot; a longer text is cut there.
  for (char16_t c : text.substr(0, static_cast<std::size_t>(count > 0 ? count : 0))) codes.push_back(*CodeOf(c));
  EncodeCodes(record, nameOffset, form, count, codes, languageByte);
  return true;
}

void EncodeCodes(MutableImage record, std::int64_t nameOffset, NameForm form, int count,
                 std::span<const std::uint8_t> codes, std::uint8_t languageByte) {
  for (int i = 0; i < count; ++i) {
    const std::int64_t at = CodeByteAt(record.size(), nameOffset, form, i);
    if (at < 0) continue;
    // With count 9 and 3 codes, slots 3 to 8 are zeroed, so no tail of a longer old name survives.
    const bool used = static_cast<std::size_t>(i) < codes.size();
    record[static_cast<std::size_t>(at)] = used ? codes[static_cast<std::size_t>(i)] : 0;
    if (form == NameForm::TwoByte) record[static_cast<std::size_t>(at - 1)] = used ? languageByte : 0;
  }
}

}  // namespace velmor
