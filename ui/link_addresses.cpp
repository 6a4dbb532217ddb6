#include "link_addresses.h"

#ifndef VELMOR_TRANSLATE_URL
#error "VELMOR_TRANSLATE_URL must come from the build"
#endif
#ifndef VELMOR_SUPPORT_URL
#error "VELMOR_SUPPORT_URL must come from the build"
#endif

LinkAddresses ConfiguredLinkAddresses() {
  return {QUrl(QStringLiteral(VELMOR_TRANSLATE_URL)), QUrl(QStringLiteral(VELMOR_SUPPORT_URL))};
}

QUrl TranslationAddress(const QUrl& base, const QString& name) {
  QUrl address = base;
  // Decoded mode: "%" is the name's own character, not the start of an escape,
  // and QUrl encodes "#", "%" and spaces so each reaches the page as itself.
  address.setFragment(QStringLiteral("ja/en/") + name, QUrl::DecodedMode);
  return address;
}
