#include "win/window_layout.h"

#include <algorithm>
#include <cmath>

#include "editor/screen.h"
#include "win/dpi.h"

namespace velmor {
namespace {

// Room around a button's caption, and between an edit box's text and its
// sunken border, in design pixels.
constexpr int kButtonPadding = 12;
constexpr int kButtonFrame = 10;
constexpr int kEditFrame = 8;

}  // namespace

double LayoutScale(UINT dpi, const TextNeeds& needs) {
  const double dpiScale = static_cast<double>(dpi) / kDesignDpi;
  double fit = 1.0;
  // The scale at which `needed` window pixels fit into `design` pixels
  // plus `frame` design pixels of chrome.
  const auto require = [&](int needed, int designSize, int frame = 0) {
    const double available = (designSize - frame) * dpiScale;
    // The tightest text wins, and fit never drops below 1. At a DPI scale of 1, a 154-pixel
    // translate caption has 89 - 12 = 77 available, giving 2.
    if (available > 0) fit = std::max(fit, needed / available);
  };
  require(needs.nameLabel, design::kNameEdit.left - design::kNameLabel.left - 1);
  require(needs.characterLabel, design::kPicker.left - design::kCharacterLabel.left - 1);
  // Measured from the name label's left edge, as this right-aligned label may grow leftwards: 64 -
  // 8 - 8 = 48.
  require(needs.serialLabel, design::kSerialEdit.left - design::kNameLabel.left - 8);
  require(needs.translateButton, design::kTranslateButton.width, kButtonPadding);
  require(needs.restoreButton, design::kRestoreButton.width, kButtonPadding);
  require(needs.saveButton, design::kSaveButton.width, kButtonPadding);
  require(needs.readingLabel, design::kReadingLine.width - design::kReadingGap - design::kReadingMinimum);
  require(needs.lineHeight, design::kNameLabel.height);
  require(needs.lineHeight, design::kNameEdit.height, kEditFrame);
  require(needs.lineHeight, design::kTranslateButton.height, kButtonFrame);
  return dpiScale * fit;
}

int NameBoxGrowth(const TextNeeds& needs, double scale) {
  const int needed = kNameBoxWidthCharacters * needs.widestCharacter + needs.nameBoxChrome;
  return std::max(0, needed - static_cast<int>(std::lround(design::kNameEdit.width * scale)));
}

RECT Scaled(const DesignRect& rect, double scale) {
  const auto at = [scale](int design) { return static_cast<LONG>(std::lround(design * scale)); };
  // Edges are rounded, not sizes, so rectangles sharing an edge still meet. At 1.5, left 15 and
  // width 89 give 23 and 156.
  return RECT{at(rect.left), at(rect.top), at(rect.left + rect.width), at(rect.top + rect.height)};
}

}  // namespace velmor
