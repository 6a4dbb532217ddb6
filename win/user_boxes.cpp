#include "win/user_boxes.h"

#include <vector>

#include "win/on_demand_calls.h"
#include "win/ui_text.h"

namespace velmor {
namespace {

// The translation holds Qt's form of a filter name, "Name (*.a *.b)"; the
// Windows dialog shows the name alone.
std::wstring FilterName(TextCode filter) {
  std::wstring name = UiText(filter);
  if (const auto patterns = name.rfind(L" ("); patterns != std::wstring::npos && name.back() == L')') {
    name.erase(patterns);
  }
  return name;
}

// Paths as long as Windows allows, not just MAX_PATH.
constexpr DWORD kLongestPath = 32768;

}  // namespace

BoxAnswer ShowBox(HWND owner, const std::wstring& text, const std::wstring& caption, BoxIcon icon,
                  BoxButtons buttons) {
  UINT style = MB_OK;
  if (buttons == BoxButtons::YesNoCancel) style = MB_YESNOCANCEL;
  if (buttons == BoxButtons::YesNoDefaultNo) style = MB_YESNO | MB_DEFBUTTON2;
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
  switch (MessageBoxW(owner, text.c_str(), caption.empty() ? nullptr : caption.c_str(), style)) {
    case IDOK:
      return BoxAnswer::Ok;
    case IDYES:
      return BoxAnswer::Yes;
    case IDNO:
      return BoxAnswer::No;
    default:
      return BoxAnswer::Cancel;
  }
}

std::wstring OpenDialogFilter() {
  std::wstring filter;
  const auto add = [&filter](const std::wstring& name, const wchar_t* patterns) {
    filter += name;
    filter += L'\0';
    filter += patterns;
    filter += L'\0';
  };
  add(FilterName(TextCode::ItemFilesFilter), L"*.jpg;*.txt");
  add(FilterName(TextCode::AllFilesFilter), L"*.*");
  filter += L'\0';
  return filter;
}

std::optional<std::filesystem::path> AskForFile(HWND owner, const std::filesystem::path& folder) {
  std::vector<wchar_t> chosen(kLongestPath, L'\0');
  const std::wstring filter = OpenDialogFilter();
  const std::wstring title = UiText(TextCode::OpenFileTitle);
  const std::wstring start = folder.wstring();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = kLongestPath;
  dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"jpg";
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!RunOpenFileDialog(dialog)) return std::nullopt;
  return std::filesystem::path(chosen.data());
}

}  // namespace velmor
