// Any text both ways through the romaji conversions and the kana case swap:
// nothing produced lies outside the table unless it was in the text, a
// composition cut anywhere goes on where it stopped, and a name without
// letters of romaji of its own reads as romaji that types it back.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "item/char_table.h"
#include "fuzz/fuzz_check.h"
#include "kana/kana_case.h"
#include "fuzz/romaji_fuzz_input.h"
#include "kana/romaji_input.h"
#include "kana/romaji_reading.h"

using namespace velmor;

namespace {

constexpr std::u16string_view kRomajiCharacters = u"abcdefghijklmnopqrstuvwxyz'-";

// Every character of `produced` is one of `sources`'.
bool DrawnFrom(std::u16string_view produced, std::initializer_list<std::u16string_view> sources) {
  std::bitset<0x10000> allowed;
  for (std::u16string_view source : sources) {
    for (char16_t c : source) allowed.set(c);
  }
  for (char16_t c : produced) {
    if (!allowed.test(c)) return false;
  }
  return true;
}

const std::u16string_view kTable(CharTable.data(), CharTable.size());

// Every character of `produced` was in `given` or is in the table.
bool AddsOnlyTableCharacters(std::u16string_view given, std::u16string_view produced) {
  return DrawnFrom(produced, {given, kTable});
}

void CheckKanaCase(const std::u16string& text) {
  const std::u16string katakana = ToKatakana(text);
  const std::u16string hiragana = ToHiragana(text);
  FUZZ_CHECK(katakana.size() == text.size() && hiragana.size() == text.size());
  FUZZ_CHECK(AddsOnlyTableCharacters(text, katakana) && AddsOnlyTableCharacters(text, hiragana));
  FUZZ_CHECK(ToHiragana(katakana) == hiragana);
  FUZZ_CHECK(ToKatakana(hiragana) == katakana);
}

void CheckComposing(const std::u16string& text, std::size_t split) {
  const KanaComposition whole = ComposeKana(text);
  FUZZ_CHECK(AddsOnlyTableCharacters(text, whole.kana));
  FUZZ_CHECK(std::u16string_view(text).ends_with(whole.pending));

  // Cut in two: the second call takes up what the first left pending.
  const KanaComposition first = ComposeKana(text.substr(0, split));
  const KanaComposition second = ComposeKana(first.pending + text.substr(split));
  FUZZ_CHECK(first.kana + second.kana == whole.kana && second.pending == whole.pending);

  // Key by key, as the window composes.
  std::u16string kana;
  std::u16string pending;
  for (char16_t c : text) {
    KanaComposition step = ComposeKana(pending + c);
    kana += step.kana;
    pending = std::move(step.pending);
  }
  FUZZ_CHECK(kana == whole.kana && pending == whole.pending);

  const std::u16string finished = RomajiToKana(text);
  FUZZ_CHECK(finished == whole.kana + RomajiToKana(whole.pending));
  FUZZ_CHECK(AddsOnlyTableCharacters(text, finished));
}

void CheckReading(const std::u16string& text) {
  const std::u16string reading = RomajiReading(text);
  FUZZ_CHECK(DrawnFrom(reading, {kRomajiCharacters, text}));

  // Romaji letters in the name itself would be composed on the way back.
  if (text.find_first_of(kRomajiCharacters) != std::u16string::npos) return;
  FUZZ_CHECK(RomajiToKana(reading) == ToHiragana(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::RomajiFuzzInput in = fuzz::ParseRomajiFuzzInput(data, size);
  CheckKanaCase(in.text);
  CheckComposing(in.text, in.split);
  CheckReading(in.text);
  return 0;
}
