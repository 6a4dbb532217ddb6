// Carriers of each kind of item the window shows, and what a file holds read
// back through the item core; shared by the editor's and the window's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "item/item_document.h"
#include "tests/record_builder.h"

namespace velmor::testing {

inline const std::vector<std::uint8_t> kTamago = {0x10, 0x1F, 0x3C};  // たまご
inline const std::u16string kTamagoText = u"たまご";

inline RecordBuilder JapaneseItem() { return RecordBuilder().Format(0x20).SerialValue(12).TwoByteName(kTamago, 4); }
inline RecordBuilder EnglishItem() {
  return RecordBuilder().Format(0x20).SerialValue(12).TwoByteName(LatinCodes("DOG"), 8);
}
inline RecordBuilder OneByteItem() { return RecordBuilder().Format(0x00).SerialValue(7).OneByteName(LatinCodes("CAT")); }
inline RecordBuilder FixedLanguageItem() {
  return RecordBuilder().Format(0x15).SerialValue(3).TwoByteName(kTamago, 4);
}
inline RecordBuilder ShortHeaderItem() { return RecordBuilder().ShortHeader().Format(0x20).TwoByteName(kTamago, 4); }
inline RecordBuilder LimitedItem() {
  return RecordBuilder().Type(0x9402).Format(0x20).SerialValue(5).TwoByteName(kTamago, 4);
}

// What a file holds, read back through the item core.
struct Stored {
  std::u16string name;
  std::int32_t serial;
  bool japanese;
};

inline Stored StoredIn(const std::filesystem::path& path) {
  ItemDocument document;
  EXPECT_EQ(document.Open(path), OpenResult::Opened);
  const ItemFields fields = document.GetName(false);
  return {fields.name, fields.serial, fields.japanese};
}

}  // namespace velmor::testing
