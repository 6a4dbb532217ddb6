// The tips shown when the mouse rests on a control: one tooltip control for
// the whole window, in the window's font, wrapping at a width that follows
// the display's scale.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace velmor {

class ToolTips {
 public:
  ToolTips() = default;
  ~ToolTips();
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  // Makes the tooltip control for `owner`'s controls; false when Windows refused.
  bool Create(HINSTANCE instance, HWND owner);
  // Shows `text` over `control`, enabled or not, and over `parts`, the
  // control's child windows that take the mouse themselves (a drop-down
  // list's edit box).
  void Add(HWND control, const std::wstring& text, const std::vector<HWND>& parts = {});
  // Changes the tip of a control added before, and of its parts.
  void SetText(HWND control, const std::wstring& text);
  // After the window was laid out or scaled anew.
  void Arrange(HFONT font, UINT dpi);

 private:
  HWND tips_ = nullptr;
  HWND owner_ = nullptr;
  struct Tool {
    HWND control;
    std::vector<HWND> parts;
  };
  std::vector<Tool> tools_;
};

// "Alt+S" for a caption whose mnemonic is S ("&Save", "保存(&S)"); empty
// when the caption has none.
std::wstring MnemonicKeyName(std::wstring_view caption);

}  // namespace velmor
