/*
 * Turns text into quoted JSON strings one unit at a time; both overloads share AppendUnit for
 * quotes, backslashes and control characters.
 */
#include "web/json_text.h"

namespace velmor::web {

namespace {

void AppendUnit(std::string& out, char16_t unit) {
  if (unit == u'"' || unit == u'\\') {
    out += '\\';
    out += static_cast<char>(unit);
  } else if (unit >= 0x20 && unit < 0x7F) {
    out += static_cast<char>(unit);
  } else {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    // Four bits at a time from the top: U+30AB gives 3, 0, a, b. A surrogate pair becomes two
    // escapes, as JSON expects.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
  }
}

}  // namespace

std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  for (const char16_t unit : text) AppendUnit(out, unit);
  return out + '"';
}

std::string JsonString(std::string_view ascii) {
  std::string out = "\"";
  // UTF-8 bytes pass as they are; the page parses the JSON as UTF-8 text.
  for (const char byte : ascii) {
    // char may be signed, so without the cast a byte such as 0xE3 could compare as negative.
    if (static_cast<unsigned char>(byte) >= 0x80) {
      out += byte;
    } else {
      AppendUnit(out, static_cast<char16_t>(byte));
    }
  }
  return out + '"';
}

}  // namespace velmor::web
