// The web addresses behind "&Google translate" and the support picture. Both
// are build settings (VELMOR_TRANSLATE_URL, VELMOR_SUPPORT_URL).
#pragma once

#include <QString>
#include <QUrl>

struct LinkAddresses {
  // The translation page; it reads "ja/en/" and the text from the fragment.
  QUrl translate;
  // The maker's support page; empty hides the support picture.
  QUrl support;
};

LinkAddresses ConfiguredLinkAddresses();

// The translation address for a name exactly as shown in the name box.
QUrl TranslationAddress(const QUrl& base, const QString& name);
