// The small window a long open shows over the main one: which file is being
// read, how far it has got, and Cancel. The main window takes no input while
// it is up.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>

namespace velmor {

class ReadProgressWindow {
 public:
  ReadProgressWindow(HINSTANCE instance, HWND owner, HFONT font, UINT dpi, const std::filesystem::path& file);
  ~ReadProgressWindow();
  ReadProgressWindow(const ReadProgressWindow&) = delete;
  ReadProgressWindow& operator=(const ReadProgressWindow&) = delete;

  // Shows how far the read has got and lets waiting events in; false once
  // the user cancelled.
  bool Update(std::int64_t bytesDone, std::int64_t fileSize);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND owner_;
  HWND window_ = nullptr;
  HWND bar_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace velmor
