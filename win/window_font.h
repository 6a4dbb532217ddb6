// The font of the window and its controls: the system's message font at the
// window's scale, so the window looks like the rest of Windows.
#pragma once

#include <windows.h>

namespace velmor {

// Owns one font handle.
class WindowFont {
 public:
  WindowFont() = default;
  ~WindowFont();
  WindowFont(const WindowFont&) = delete;
  WindowFont& operator=(const WindowFont&) = delete;

  // Makes the font for `dpi`: the message font, or, when that face has no
  // kana (most names are kana), the first Japanese interface face that has
  // them, at the same size.
  void MakeFor(UINT dpi);
  HFONT Get() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

}  // namespace velmor
