#include "editor/link_addresses.h"

#include <cstdint>

#include "kana/utf8.h"

#ifndef VELMOR_TRANSLATE_URL
#error "VELMOR_TRANSLATE_URL must come from the build"
#endif
#ifndef VELMOR_SUPPORT_URL
#error "VELMOR_SUPPORT_URL must come from the build"
#endif

namespace velmor {

namespace {

// What a fragment may hold as itself: letters, digits and "-._~!$&'()*+,;=:@/?",
// and "[" and "]", which browsers take in a fragment too. Everything else,
// "%" and "#" included, is percent-encoded.
bool KeptInFragment(std::uint8_t byte) {
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) return true;
  constexpr std::string_view kSymbols = "-._~!$&'()*+,;=:@/?[]";
  return kSymbols.find(static_cast<char>(byte)) != std::string_view::npos;
}

void AppendEncoded(std::string& out, std::uint8_t byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  if (KeptInFragment(byte)) {
    out += static_cast<char>(byte);
    return;
  }
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

LinkAddresses ConfiguredLinkAddresses() { return {VELMOR_TRANSLATE_URL, VELMOR_SUPPORT_URL}; }

std::string TranslationAddress(std::string_view base, std::u16string_view name) {
  std::string address(base.substr(0, base.find('#')));
  address += "#ja/en/";
  // A lone surrogate, which is no character, goes as the three bytes of its
  // own value rather than dropped.
  for (const char byte : Utf8FromUtf16(name)) AppendEncoded(address, static_cast<std::uint8_t>(byte));
  return address;
}

}  // namespace velmor
