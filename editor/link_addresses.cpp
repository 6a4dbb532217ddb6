#include "editor/link_addresses.h"

#include <cstdint>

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

// UTF-8 of one code point. A lone surrogate, which is no character, is
// written as the three bytes of its own value rather than dropped.
void AppendUtf8(std::string& out, std::uint32_t point) {
  const auto add = [&out](std::uint32_t byte) { AppendEncoded(out, static_cast<std::uint8_t>(byte)); };
  if (point < 0x80) {
    add(point);
  } else if (point < 0x800) {
    add(0xC0 | (point >> 6));
    add(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    add(0xE0 | (point >> 12));
    add(0x80 | ((point >> 6) & 0x3F));
    add(0x80 | (point & 0x3F));
  } else {
    add(0xF0 | (point >> 18));
    add(0x80 | ((point >> 12) & 0x3F));
    add(0x80 | ((point >> 6) & 0x3F));
    add(0x80 | (point & 0x3F));
  }
}

}  // namespace

LinkAddresses ConfiguredLinkAddresses() { return {VELMOR_TRANSLATE_URL, VELMOR_SUPPORT_URL}; }

std::string TranslationAddress(std::string_view base, std::u16string_view name) {
  std::string address(base.substr(0, base.find('#')));
  address += "#ja/en/";
  for (std::size_t i = 0; i < name.size(); ++i) {
    std::uint32_t point = name[i];
    const bool high = point >= 0xD800 && point <= 0xDBFF;
    if (high && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
      point = 0x10000 + ((point - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(address, point);
  }
  return address;
}

}  // namespace velmor
