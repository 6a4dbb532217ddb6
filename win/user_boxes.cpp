#include "win/user_boxes.h"

#include <shlobj.h>

#include <iterator>
#include <utility>
#include <vector>

#include "editor/title_and_filters.h"
#include "win/on_demand_calls.h"
#include "win/ui_text.h"

namespace velmor {
namespace {

// Paths as long as Windows allows, not just MAX_PATH.
constexpr DWORD kLongestPath = 32768;

// The button texts of the box about to come up on this thread. A message
// box takes no texts of its own: they are put on its buttons as it is
// activated, before it shows.
thread_local const std::vector<std::wstring>* pendingButtonTexts = nullptr;
thread_local HHOOK buttonTextsHook = nullptr;

LRESULT CALLBACK NameButtons(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && pendingButtonTexts != nullptr) {
    const auto box = reinterpret_cast<HWND>(wParam);
    const int buttons[] = {IDYES, IDNO, IDCANCEL};
    for (std::size_t index = 0; index < pendingButtonTexts->size() && index < std::size(buttons); ++index) {
      SetDlgItemTextW(box, buttons[index], (*pendingButtonTexts)[index].c_str());
    }
    pendingButtonTexts = nullptr;
  }
  return CallNextHookEx(buttonTextsHook, code, wParam, lParam);
}

}  // namespace

BoxButton ShowBox(HWND owner, const std::wstring& text, const std::wstring& caption, BoxIcon icon,
                  const BoxButtons& buttons, const std::vector<std::wstring>& buttonTexts) {
  // A message box has OK alone, or Yes, No and Cancel, whatever they are
  // named; its Cancel is also what Escape answers, so a question's last
  // button must be its Escape answer.
  const bool question = buttons.buttons.size() > 1;
  UINT style = question ? MB_YESNOCANCEL : MB_OK;
  switch (buttons.PositionOf(buttons.byDefault)) {
    case 1:
      style |= MB_DEFBUTTON2;
      break;
    case 2:
      style |= MB_DEFBUTTON3;
      break;
    default:
      break;
  }
  switch (icon) {
    case BoxIcon::Error:
      style |= MB_ICONERROR;
      break;
    case BoxIcon::Warning:
      style |= MB_ICONWARNING;
      break;
    case BoxIcon::Information:
      style |= MB_ICONINFORMATION;
      break;
  }
  if (!buttonTexts.empty()) {
    pendingButtonTexts = &buttonTexts;
    buttonTextsHook = SetWindowsHookExW(WH_CBT, NameButtons, nullptr, GetCurrentThreadId());
  }
  const int answer = MessageBoxW(owner, text.c_str(), caption.empty() ? nullptr : caption.c_str(), style);
  if (buttonTextsHook != nullptr) UnhookWindowsHookEx(std::exchange(buttonTextsHook, nullptr));
  pendingButtonTexts = nullptr;
  if (question && answer == IDYES) return buttons.buttons[0];
  if (question && answer == IDNO) return buttons.buttons[1];
  if (!question && answer == IDOK) return buttons.buttons[0];
  return buttons.onEscape;
}

std::wstring OpenDialogFilter() {
  std::wstring filter;
  for (const OpenFilter& choice : OpenDialogFilters()) {
    filter += UiText(choice.label);
    filter += L'\0';
    for (const std::string_view pattern : choice.patterns) {
      if (pattern != choice.patterns.front()) filter += L';';
      filter += std::wstring(pattern.begin(), pattern.end());
    }
    filter += L'\0';
  }
  filter += L'\0';
  return filter;
}

std::filesystem::path FirstOpenDialogFolder() {
  // Where pictures are kept, else documents: never the working folder, which
  // for the Start menu's shortcut is the program's own.
  for (const int known : {CSIDL_MYPICTURES, CSIDL_PERSONAL}) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, known, nullptr, SHGFP_TYPE_CURRENT, path))) continue;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return path;
  }
  return {};
}

std::optional<std::filesystem::path> AskForFile(HWND owner, const std::filesystem::path& folder) {
  std::vector<wchar_t> chosen(kLongestPath, L'\0');
  const std::wstring filter = OpenDialogFilter();
  const std::wstring title = UiText(TextCode::OpenFileTitle);
  const std::wstring start = (folder.empty() ? FirstOpenDialogFolder() : folder).wstring();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = kLongestPath;
  dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  dialog.lpstrTitle = title.c_str();
  const std::string_view extension = OpenDialogDefaultExtension();
  const std::wstring defaultExtension(extension.begin(), extension.end());
  dialog.lpstrDefExt = defaultExtension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!RunOpenFileDialog(dialog)) return std::nullopt;
  return std::filesystem::path(chosen.data());
}

}  // namespace velmor
