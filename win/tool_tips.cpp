#include "win/tool_tips.h"

#include <commctrl.h>
#include <cwctype>

#include "win/dpi.h"

namespace velmor {
namespace {

// How wide a tip grows before it wraps, at 96 DPI.
constexpr int kTipWidth = 300;

TTTOOLINFOW ToolInfo(HWND owner, UINT_PTR id, UINT flags) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = flags | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = id;
  return tool;
}

RECT RectInOwner(HWND control, HWND owner) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Over an enabled control the mouse reaches the control; over a disabled one
// it reaches the window, so each control is a tool twice: by its handle, and
// by its place in the window. `message` goes to both, with `text`.
void SendToBothTools(HWND tips, HWND owner, HWND control, UINT message, const std::wstring& text) {
  TTTOOLINFOW byHandle = ToolInfo(owner, reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND);
  byHandle.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(tips, message, 0, reinterpret_cast<LPARAM>(&byHandle));
  TTTOOLINFOW byPlace = ToolInfo(owner, static_cast<UINT_PTR>(GetDlgCtrlID(control)), 0);
  byPlace.lpszText = byHandle.lpszText;
  byPlace.rect = RectInOwner(control, owner);
  SendMessageW(tips, message, 0, reinterpret_cast<LPARAM>(&byPlace));
}

}  // namespace

ToolTips::~ToolTips() {
  if (tips_ != nullptr) DestroyWindow(tips_);
}

bool ToolTips::Create(HINSTANCE instance, HWND owner) {
  owner_ = owner;
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                          nullptr);
  return tips_ != nullptr;
}

void ToolTips::Add(HWND control, const std::wstring& text) {
  if (tips_ == nullptr) return;
  SendToBothTools(tips_, owner_, control, TTM_ADDTOOLW, text);
  controls_.push_back(control);
}

void ToolTips::SetText(HWND control, const std::wstring& text) {
  if (tips_ == nullptr) return;
  SendToBothTools(tips_, owner_, control, TTM_UPDATETIPTEXTW, text);
}

void ToolTips::Arrange(HFONT font, UINT dpi) {
  if (tips_ == nullptr) return;
  SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(kTipWidth, dpi));
  for (HWND control : controls_) {
    TTTOOLINFOW byPlace = ToolInfo(owner_, static_cast<UINT_PTR>(GetDlgCtrlID(control)), 0);
    byPlace.rect = RectInOwner(control, owner_);
    SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&byPlace));
  }
}

std::wstring MnemonicKeyName(std::wstring_view caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != L'&') continue;
    // "&&" is an ampersand shown as such.
    if (caption[at + 1] == L'&') {
      ++at;
      continue;
    }
    return L"Alt+" + std::wstring(1, static_cast<wchar_t>(std::towupper(caption[at + 1])));
  }
  return {};
}

}  // namespace velmor
