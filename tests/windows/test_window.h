// The real window with the editor's boxes, dialogs and hand-offs answered by
// the test instead of a user, and what they were asked recorded.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "win/main_window.h"

namespace velmor::testing {

class TestWindow : public MainWindow {
 public:
  TestWindow() : MainWindow(GetModuleHandleW(nullptr)) {}
  ~TestWindow() override {
    if (IsWindow(Handle())) DestroyWindow(Handle());
  }

  void Tell(const Message& message) override { told.push_back(message); }
  SaveChoice AskSaveChanges(const Message&) override { return SaveChoice::Cancel; }
  std::optional<std::filesystem::path> AskForFile(const std::filesystem::path&) override { return std::nullopt; }
  void StartCopy(const std::filesystem::path& file) override { copies.push_back(file); }
  void OpenAddress(const std::string& address) override { addresses.push_back(address); }

  void DescribeName(const std::wstring& description) override {
    nameDescription = description;
    MainWindow::DescribeName(description);
  }

  HWND Control(int id) const { return GetDlgItem(Handle(), id); }
  std::wstring TextOf(int id) const {
    wchar_t text[256] = {};
    GetWindowTextW(Control(id), text, 256);
    return text;
  }

  // The tooltip control the window owns.
  HWND ToolTips() const {
    struct Search {
      HWND owner;
      HWND found;
    } search{Handle(), nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM into) {
          auto* search = reinterpret_cast<Search*>(into);
          wchar_t kind[64] = {};
          GetClassNameW(candidate, kind, 64);
          if (std::wstring(kind) == L"tooltips_class32" && GetWindow(candidate, GW_OWNER) == search->owner) {
            search->found = candidate;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  std::vector<Message> told;
  // What screen readers were last given as the name box's description.
  std::wstring nameDescription;
  std::vector<std::filesystem::path> copies;
  std::vector<std::string> addresses;
};

}  // namespace velmor::testing
