#include "win/user_boxes.h"

#include <commctrl.h>
#include <shlobj.h>

#include <vector>

#include "editor/title_and_filters.h"
#include "win/on_demand_calls.h"
#include "win/ui_text.h"

namespace velmor {
namespace {

// Paths as long as Windows allows, not just MAX_PATH.
constexpr DWORD kLongestPath = 32768;

// Ids of the box's own buttons, which Windows' IDOK ... IDCLOSE are below.
constexpr int kFirstOwnButton = 100;

// Windows' own button for `button`: the id it answers with, and the flag
// that puts it on a task dialog.
struct CommonButton {
  int id;
  TASKDIALOG_COMMON_BUTTON_FLAGS flag;
};

CommonButton CommonButtonOf(BoxButton button) {
  switch (button) {
    case BoxButton::Ok:
      return {IDOK, TDCBF_OK_BUTTON};
    case BoxButton::Yes:
      return {IDYES, TDCBF_YES_BUTTON};
    case BoxButton::No:
      return {IDNO, TDCBF_NO_BUTTON};
    default:
      return {IDCANCEL, TDCBF_CANCEL_BUTTON};
  }
}

PCWSTR IconResource(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Warning:
      return TD_WARNING_ICON;
    case BoxIcon::Information:
      return TD_INFORMATION_ICON;
    case BoxIcon::Error:
      break;
  }
  return TD_ERROR_ICON;
}

// TaskDialogIndirect is in the common controls of version 6 only, which the
// program's manifest asks for; looked up, so that without them the program
// still starts and shows a plain message box.
using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
TaskDialogFunction TaskDialogCall() {
  static const auto call = [] {
    const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    return controls == nullptr ? nullptr
                               : reinterpret_cast<TaskDialogFunction>(
                                     reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")));
  }();
  return call;
}

// Escape, or the dialog key for it, closes the box as its title bar's close
// button does, which TDF_ALLOW_DIALOG_CANCELLATION lets answer IDCANCEL:
// Windows' task dialog does so by itself, wine's only for a box with a
// Cancel button.
LRESULT CALLBACK EscapeClosesProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && GetDlgItem(box, IDCANCEL) == nullptr) {
    PostMessageW(box, WM_CLOSE, 0, 0);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, EscapeClosesProcedure, 0);
  return DefSubclassProc(box, message, wParam, lParam);
}

HRESULT CALLBACK BoxEvents(HWND box, UINT event, WPARAM, LPARAM, LONG_PTR) {
  if (event == TDN_CREATED) SetWindowSubclass(box, EscapeClosesProcedure, 0, 0);
  return S_OK;
}

// Where there is no task dialog: Windows' words on Windows' buttons.
BoxButton ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& detail,
                         const std::wstring& caption, BoxIcon icon, const BoxButtons& buttons) {
  const bool question = buttons.buttons.size() > 1;
  UINT style = question ? MB_YESNOCANCEL : MB_OK;
  const int defaultAt = buttons.PositionOf(buttons.byDefault);
  if (defaultAt == 1) style |= MB_DEFBUTTON2;
  if (defaultAt == 2) style |= MB_DEFBUTTON3;
  style |= icon == BoxIcon::Warning ? MB_ICONWARNING : icon == BoxIcon::Information ? MB_ICONINFORMATION : MB_ICONERROR;
  const std::wstring whole = detail.empty() ? text : text + L"\n\n" + detail;
  const int answer = MessageBoxW(owner, whole.c_str(), caption.c_str(), style);
  if (question && answer == IDYES) return buttons.buttons[0];
  if (question && answer == IDNO) return buttons.buttons[1];
  if (!question && answer == IDOK) return buttons.buttons[0];
  return buttons.onEscape;
}

}  // namespace

BoxButton ShowBox(HWND owner, const std::wstring& text, const std::wstring& detail, const std::wstring& caption,
                  BoxIcon icon, const BoxButtons& buttons, const std::vector<std::wstring>& buttonTexts) {
  const TaskDialogFunction taskDialog = TaskDialogCall();
  if (taskDialog == nullptr) return ShowMessageBox(owner, text, detail, caption, icon, buttons);

  TASKDIALOGCONFIG box{};
  box.cbSize = sizeof box;
  box.hwndParent = owner;
  // Escape and the title bar's close button answer as a Cancel would; the
  // box comes up over the window, as a message box does.
  box.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  box.pszWindowTitle = caption.c_str();
  box.pszMainIcon = IconResource(icon);
  box.pfCallback = BoxEvents;
  // With a detail, the text leads in the box's larger words and the detail
  // follows; alone, the text is the box's one paragraph.
  if (detail.empty()) {
    box.pszContent = text.c_str();
  } else {
    box.pszMainInstruction = text.c_str();
    box.pszContent = detail.c_str();
  }
  std::vector<TASKDIALOG_BUTTON> own;
  for (std::size_t at = 0; at < buttons.buttons.size(); ++at) {
    if (at < buttonTexts.size()) {
      own.push_back({kFirstOwnButton + static_cast<int>(at), buttonTexts[at].c_str()});
    } else {
      box.dwCommonButtons |= CommonButtonOf(buttons.buttons[at]).flag;
    }
  }
  box.pButtons = own.empty() ? nullptr : own.data();
  box.cButtons = static_cast<UINT>(own.size());
  const int defaultAt = buttons.PositionOf(buttons.byDefault);
  box.nDefaultButton = defaultAt < static_cast<int>(own.size()) ? kFirstOwnButton + defaultAt
                                                                : CommonButtonOf(buttons.buttons[defaultAt]).id;
  int chosen = 0;
  if (FAILED(taskDialog(&box, &chosen, nullptr, nullptr))) return ShowMessageBox(owner, text, detail, caption, icon, buttons);
  if (chosen >= kFirstOwnButton && chosen < kFirstOwnButton + static_cast<int>(own.size())) {
    return buttons.buttons[static_cast<std::size_t>(chosen - kFirstOwnButton)];
  }
  // Escape, or closing the box, is IDCANCEL like a Cancel button of Windows'.
  for (const BoxButton button : buttons.buttons) {
    if (chosen != IDCANCEL && CommonButtonOf(button).id == chosen) return button;
  }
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
