// The Japanese half of the table of texts, made from the translation file.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "i18n/text_table.h"

namespace velmor {

namespace {

struct JapaneseRow {
  TextCode code;
  std::string_view source;  // the English it was translated from
  std::string_view japanese;
};

constexpr JapaneseRow kRows[] = {
#include "japanese_text_table.inc"
};

const JapaneseRow* RowOf(TextCode code) {
  const auto row = std::find_if(std::begin(kRows), std::end(kRows), [code](const JapaneseRow& r) { return r.code == code; });
  return row == std::end(kRows) ? nullptr : row;
}

}  // namespace

std::string_view JapaneseText(TextCode code) {
  const JapaneseRow* row = RowOf(code);
  return row ? row->japanese : std::string_view();
}

std::string_view JapaneseSource(TextCode code) {
  const JapaneseRow* row = RowOf(code);
  return row ? row->source : std::string_view();
}

}  // namespace velmor
