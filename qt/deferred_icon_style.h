// The application's style, with the standard icons that widgets take when
// they are built but show only in rare layouts (the menu bar's overflow
// arrow) loaded when first drawn rather than at start-up: loading one guesses
// its file's format, which loads every image plugin there is.
#pragma once

#include <QProxyStyle>

namespace velmor {

class DeferredIconStyle : public QProxyStyle {
 public:
  // Takes `base` over, as QProxyStyle does.
  explicit DeferredIconStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace velmor
