#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "win/ui_text.h"
#include "win/user_boxes.h"

namespace velmor {
namespace {

TEST(OpenDialogFilter, NamesEachPairWithoutQtsPatternsAndSelectsBothJpegSpellingsAndTextFirst) {
  if (JapaneseInterface()) GTEST_SKIP() << "the names are Japanese here";
  constexpr wchar_t kExpected[] = L"JPEG images;TXT files\0*.jpg;*.jpeg;*.txt\0All files\0*\0\0";
  // Up to the list's own second null, not the literal's.
  const std::wstring expected(kExpected, std::size(kExpected) - 1);
  EXPECT_EQ(OpenDialogFilter(), expected);
}

}  // namespace
}  // namespace velmor
