/*
 * Builds JSON text by appending to strings. JsonString quotes and escapes one text, sequence by
 * sequence; JsonObject passes keys and text values through it and collects the members,
 * comma-separated, until Text puts the braces around them. Members cannot be taken back, and a key
 * added twice appears twice.
 */
#include "cli/json_text.h"

#include <cstdio>

#include "kana/utf8.h"

namespace velmor::cli {

namespace {

void AppendEscape(std::string& out, unsigned value) {
  // Six characters and the closing zero, enough for values up to 0xFFFF; a larger one would be cut
  // short.
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", value);
  out += escape;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const auto sequence = NextUtf8Sequence(text);
    if (sequence.length == 0) {
#ifdef _WIN32
      const auto kept = NextUtf8Sequence(text, Surrogates::Keep);
      if (kept.length != 0) {
        AppendEscape(out, static_cast<unsigned>(kept.codePoint));
        text.remove_prefix(kept.length);
        continue;
      }
#endif
      AppendEscape(out, 0xDC00 + static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    const char32_t c = sequence.codePoint;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029) {
      // NEL and the line and paragraph separators end a line for readers
      // that split on every Unicode line break (Python's splitlines): one
      // object a line must stay one line for them too.
      AppendEscape(out, static_cast<unsigned>(c));
    } else {
      out.append(text.substr(0, sequence.length));
    }
    text.remove_prefix(sequence.length);
  }
  out += '"';
  return out;
}

JsonObject& JsonObject::Member(std::string_view key, std::string_view valueText) {
  // An empty string means no member yet, so the first one gets no comma.
  if (!members_.empty()) members_ += ',';
  members_ += JsonString(key);
  members_ += ':';
  // Appended as it stands: the value must already be JSON, which is why String quotes its text
  // before calling.
  members_ += valueText;
  return *this;
}

JsonObject& JsonObject::String(std::string_view key, std::string_view text) { return Member(key, JsonString(text)); }

JsonObject& JsonObject::Number(std::string_view key, std::int64_t value) {
  return Member(key, std::to_string(value));
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) { return Member(key, value ? "true" : "false"); }

JsonObject& JsonObject::Null(std::string_view key) { return Member(key, "null"); }

}  // namespace velmor::cli
