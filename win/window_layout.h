// Where the window's controls sit. The arrangement is drawn in pixels at
// 96 DPI for an 8-point font; it is scaled by the display's DPI, and further
// when the font's texts need more room, so no caption is ever cut.
#pragma once

#include <windows.h>

namespace velmor {

struct DesignRect {
  int left;
  int top;
  int width;
  int height;
};

namespace design {
constexpr SIZE kClient{261, 105};
constexpr DesignRect kNameLabel{8, 18, 55, 13};
constexpr DesignRect kNameEdit{64, 16, 93, 21};
constexpr DesignRect kTranslateButton{160, 15, 89, 25};
constexpr DesignRect kCharacterLabel{8, 48, 52, 13};
constexpr DesignRect kPicker{64, 44, 49, 21};
constexpr DesignRect kRestoreButton{128, 42, 57, 25};
constexpr DesignRect kSaveButton{192, 42, 57, 25};
// Right-aligned up to the serial box, so it may grow to the left.
constexpr DesignRect kSerialLabel{24, 80, 32, 13};
constexpr DesignRect kSerialEdit{64, 74, 48, 21};
// The reading line, "Reading :" and then the name in Latin letters, right of
// the serial box where the support picture would sit; the label takes what
// its text needs and the reading the rest, elided when longer.
constexpr DesignRect kReadingLine{120, 80, 133, 13};
constexpr int kReadingGap = 4;
// The least room the reading keeps beside a long label.
constexpr int kReadingMinimum = 48;
constexpr POINT kScreenPosition{481, 261};
constexpr int kPickerRows = 16;
constexpr int kPickerRowHeight = 13;
}  // namespace design

// What the layout has to make room for, measured in the window's font at the
// window's DPI.
struct TextNeeds {
  int lineHeight = 0;      // tmHeight
  int nameLabel = 0;       // widths of the texts as drawn
  int characterLabel = 0;
  int serialLabel = 0;
  int translateButton = 0;
  int restoreButton = 0;
  int saveButton = 0;
  int readingLabel = 0;
  int widestCharacter = 0;  // the widest character a name may hold
  int nameBoxChrome = 0;    // the name box's border and margins, with room for the caret
};

// Pixels per design pixel: the DPI's scale, raised until every text fits.
double LayoutScale(UINT dpi, const TextNeeds& needs);

// How many window pixels wider than designed the name box must be to hold
// the longest name in the font's widest characters; the controls to its
// right move over by as much.
int NameBoxGrowth(const TextNeeds& needs, double scale);

// A design rectangle in window pixels.
RECT Scaled(const DesignRect& rect, double scale);

}  // namespace velmor
