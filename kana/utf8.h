// UTF-8 <-> UTF-16: item names (the item core works in UTF-16) as text for
// the command line and for addresses, and the wide command line on Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// Whether an encoded UTF-16 surrogate (ED A0 80 to ED BF BF) is accepted.
// Strict UTF-8 refuses them; Windows file names may hold unpaired ones, and
// they travel through this program encoded that way (as "WTF-8").
enum class Surrogates { Reject, Keep };

// Decodes UTF-8 strictly: no overlong forms, nothing past U+10FFFF, no
// truncated or stray bytes. nullopt for text that is not valid.
std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8, Surrogates surrogates = Surrogates::Reject);

// Decodes UTF-8 as a screen shows bytes that need not be text (a file name
// on POSIX): each byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf16FromUtf8Replacing(std::string_view utf8);

// Encodes UTF-16; an unpaired surrogate gets its own three-byte form, so
// Utf16FromUtf8(.., Surrogates::Keep) gives the same units back.
std::string Utf8FromUtf16(std::u16string_view utf16);

// Length of the valid UTF-8 sequence that starts `text`, 0 when it is not
// one, and its code point.
struct Utf8Sequence {
  std::size_t length = 0;
  char32_t codePoint = 0;
};
Utf8Sequence NextUtf8Sequence(std::string_view text, Surrogates surrogates = Surrogates::Reject);

}  // namespace velmor
