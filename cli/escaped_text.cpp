/*
 * Turns any bytes into text that prints on one line, reading one UTF-8 sequence at a time from the
 * front. Each pass escapes or copies what it read and then removes exactly that much, so the loop
 * ends and no byte is skipped.
 */
#include "cli/escaped_text.h"

#include <cstdio>

#include "kana/utf8.h"

namespace velmor::cli {

namespace {

void AppendByteEscape(std::string& out, unsigned char byte) {
  // Room for four characters and the closing zero.
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  out += escape;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto sequence = NextUtf8Sequence(text);
    if (sequence.length == 0) {
#ifdef _WIN32
      const auto kept = NextUtf8Sequence(text, Surrogates::Keep);
      if (kept.length != 0) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(kept.codePoint));
        out += escape;
        text.remove_prefix(kept.length);
        continue;
      }
#endif
      AppendByteEscape(out, static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    const char32_t c = sequence.codePoint;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
#ifndef _WIN32
    } else if (c == '\\') {
      out += "\\\\";
#endif
    } else if (IsControl(c)) {
      // The encoded bytes are escaped, not the code point, so U+0085 becomes \xc2\x85 and undoing
      // the escapes gives the same bytes.
      for (std::size_t i = 0; i < sequence.length; ++i) AppendByteEscape(out, static_cast<unsigned char>(text[i]));
    } else {
      out.append(text.substr(0, sequence.length));
    }
    text.remove_prefix(sequence.length);
  }
  return out;
}

}  // namespace velmor::cli
