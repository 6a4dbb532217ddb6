// File names as JSON strings: valid UTF-8 as it is, the rest escaped so it
// can be told apart and turned back into the same name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/json_text.h"

namespace {

using velmor::cli::JsonObject;
using velmor::cli::JsonString;

TEST(JsonString, EscapesWhatJsonRequires) {
  EXPECT_EQ(JsonString("a\"b\\c\nd\x01" "e\x7F"), "\"a\\\"b\\\\c\\nd\\u0001e\x7F\"");
  EXPECT_EQ(nlohmann::json::parse(JsonString("tab\there \"quoted\" \\ \x1F")), "tab\there \"quoted\" \\ \x1F");
}

// Readers that split on every Unicode line break (Python's splitlines) cut
// a line at NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
TEST(JsonString, EscapesWhatSomeReadersTakeForALineEnd) {
  EXPECT_EQ(JsonString("a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d"), "\"a\\u0085b\\u2028c\\u2029d\"");
  EXPECT_EQ(nlohmann::json::parse(JsonString("\xE2\x80\xA8")), "\xE2\x80\xA8");
}

TEST(JsonString, KeepsUtf8AsItIs) {
  EXPECT_EQ(JsonString("items/\xE3\x81\x9F\xE3\x81\xBE.jpg"), "\"items/\xE3\x81\x9F\xE3\x81\xBE.jpg\"");
}

// The --json lines were once written by nlohmann-json; scripts may compare
// them as text, so the hand-written object must match its compact dump byte
// for byte, member order included.
TEST(JsonObject, WritesWhatTheLibraryWroteForTheSameObject) {
  const std::string text = JsonObject()
                               .String("file", "items/\xE3\x81\x9F \"1\".jpg")
                               .String("name", "A\\B\t")
                               .Number("serial", 65535)
                               .Null("none")
                               .Bool("yes", true)
                               .Bool("no", false)
                               .Number("negative", -7)
                               .Text();
  nlohmann::ordered_json library;
  library["file"] = "items/\xE3\x81\x9F \"1\".jpg";
  library["name"] = "A\\B\t";
  library["serial"] = 65535;
  library["none"] = nullptr;
  library["yes"] = true;
  library["no"] = false;
  library["negative"] = -7;
  EXPECT_EQ(text, library.dump());
  EXPECT_EQ(JsonObject().Text(), "{}");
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
