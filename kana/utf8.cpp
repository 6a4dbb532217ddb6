/*
 * Converts text between UTF-8 and UTF-16. Both decoders take one sequence at a time from the front
 * of the input through NextUtf8Sequence, which holds the validity checks, and append it as UTF-16.
 * They differ on malformed bytes: one gives up on the whole text, the other puts in U+FFFD and
 * goes on. The encoder joins surrogate pairs before writing bytes.
 */
#include "kana/utf8.h"

namespace velmor {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Above U+FFFF the 20 bits left after subtracting 0x10000 are split in two: U+1F600 leaves 0xF600,
// giving 0xD83D and 0xDE00.
void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

// Callers take length 0 as malformed, so they must test it before advancing, or their loops would
// never end.
Utf8Sequence NextUtf8Sequence(std::string_view text, Surrogates surrogates) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  // Checked before the loop, which would otherwise read past the end of a cut-off sequence.
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return {};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (codePoint < smallest || codePoint > 0x10FFFF) return {};
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF && surrogates == Surrogates::Reject) return {};
  return {length, codePoint};
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8, Surrogates surrogates) {
  std::u16string out;
  // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto sequence = NextUtf8Sequence(utf8, surrogates);
    if (sequence.length == 0) return std::nullopt;
    AppendUtf16(out, sequence.codePoint);
    utf8.remove_prefix(sequence.length);
  }
  return out;
}

std::u16string Utf16FromUtf8Replacing(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto sequence = NextUtf8Sequence(utf8);
    AppendUtf16(out, sequence.length == 0 ? U'\uFFFD' : sequence.codePoint);
    // Skipping a single byte lets decoding resume at the next valid lead; a trailing E3 81 becomes
    // two U+FFFD.
    utf8.remove_prefix(sequence.length == 0 ? 1 : sequence.length);
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
      ++i;
    } else {
      // A surrogate without its partner also lands here and is written as three bytes, which
      // Surrogates::Reject refuses on the way back.
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace velmor
