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

// Over an enabled control the mouse reaches the control, or the part of it
// it is over; over a disabled one it reaches the window. So each control is
// a tool by its handle, each part by its own, and the control once more by
// its place in the window. `message` goes to all of them, with `text`.
void SendToEveryTool(HWND tips, HWND owner, HWND control, const std::vector<HWND>& parts, UINT message,
                     const std::wstring& text) {
  for (HWND window : parts) {
    TTTOOLINFOW part = ToolInfo(owner, reinterpret_cast<UINT_PTR>(window), TTF_IDISHWND);
    part.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tips, message, 0, reinterpret_cast<LPARAM>(&part));
  }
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

void ToolTips::Add(HWND control, const std::wstring& text, const std::vector<HWND>& parts) {
  if (tips_ == nullptr) return;
  SendToEveryTool(tips_, owner_, control, parts, TTM_ADDTOOLW, text);
  tools_.push_back({control, parts});
}

void ToolTips::SetText(HWND control, const std::wstring& text) {
  if (tips_ == nullptr) return;
  for (const Tool& tool : tools_) {
    if (tool.control == control) SendToEveryTool(tips_, owner_, control, tool.parts, TTM_UPDATETIPTEXTW, text);
  }
}

void ToolTips::Arrange(HFONT font, UINT dpi) {
  if (tips_ == nullptr) return;
  SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(kTipWidth, dpi));
  for (const Tool& tool : tools_) {
    TTTOOLINFOW byPlace = ToolInfo(owner_, static_cast<UINT_PTR>(GetDlgCtrlID(tool.control)), 0);
    byPlace.rect = RectInOwner(tool.control, owner_);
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
