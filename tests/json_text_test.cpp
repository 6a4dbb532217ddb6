// File names as JSON strings: valid UTF-8 as it is, the rest escaped so it
// can be told apart and turned back into the same name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "json_text.h"

namespace {

using velmor::cli::JsonString;

TEST(JsonString, EscapesWhatJsonRequires) {
  EXPECT_EQ(JsonString("a\"b\\c\nd\x01" "e\x7F"), "\"a\\\"b\\\\c\\nd\\u0001e\x7F\"");
  EXPECT_EQ(nlohmann::json::parse(JsonString("tab\there \"quoted\" \\ \x1F")), "tab\there \"quoted\" \\ \x1F");
}

TEST(JsonString, KeepsUtf8AsItIs) {
  EXPECT_EQ(JsonString("items/\xE3\x81\x9F\xE3\x81\xBE.jpg"), "\"items/\xE3\x81\x9F\xE3\x81\xBE.jpg\"");
}

#ifndef _WIN32
// Each stray byte gets a code of its own that valid UTF-8 never produces, so
// "caf\xE9" and a name holding U+FFFD or the text "\udce9" stay apart.
TEST(JsonString, EscapesEachStrayByteAsALowSurrogate) {
  EXPECT_EQ(JsonString("caf\xE9.jpg"), "\"caf\\udce9.jpg\"");
  EXPECT_EQ(JsonString("\xE3\x81" "A"), "\"\\udce3\\udc81A\"");
  EXPECT_EQ(JsonString("\xED\xA0\x80"), "\"\\udced\\udca0\\udc80\"");
  EXPECT_EQ(JsonString("\\udce9"), "\"\\\\udce9\"");
}
#else
TEST(JsonString, EscapesAnUnpairedSurrogateAsItself) {
  EXPECT_EQ(JsonString("a\xED\xB0\x80"), "\"a\\udc00\"");
}
#endif

}  // namespace
