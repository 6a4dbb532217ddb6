// velmor.exe: the window for renaming the item hidden in a carrier file.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <optional>

#include "win/dpi.h"
#include "win/main_window.h"
#include "editor/startup_file.h"

namespace {

// The first argument from the command line as typed: Windows' own parsing,
// with no wildcard expansion by the C runtime.
std::optional<std::filesystem::path> FileFromCommandLine() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return std::nullopt;
  auto file = velmor::StartupFile(count, arguments);
  LocalFree(arguments);
  return file;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  velmor::BecomeDpiAware();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  int status = 1;
  {
    velmor::MainWindow window(instance);
    if (window.Create(showCommand)) {
      // The window is on screen first, so a box about the file, or the open
      // dialog, comes up over it and belongs to it.
      window.Editor().Start(FileFromCommandLine());
      MSG message;
      BOOL got;
      while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        if (window.PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      status = got == 0 ? static_cast<int>(message.wParam) : 1;
    }
  }
  return status;
}
