// The web addresses behind "&Google translate" and the support picture. Both
// are build settings (VELMOR_TRANSLATE_URL, VELMOR_SUPPORT_URL).
#pragma once

#include <string>
#include <string_view>

namespace velmor {

struct LinkAddresses {
  // The translation page; it reads "ja/en/" and the text from the fragment.
  std::string translate;
  // The maker's support page; empty hides the support picture.
  std::string support;
};

LinkAddresses ConfiguredLinkAddresses();

// The translation address for a name exactly as shown in the name box: `base`
// with the fragment "ja/en/" and the name, percent-encoded as UTF-8 so "#",
// "%", spaces and kana each reach the page as themselves.
std::string TranslationAddress(std::string_view base, std::u16string_view name);

}  // namespace velmor
