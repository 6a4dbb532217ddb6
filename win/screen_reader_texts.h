// Texts a screen reader gets for controls that cannot tell it themselves,
// given through Windows' accessibility annotations. The service (COM, oleacc)
// is asked for at first use, not at start-up.
#pragma once

#include <windows.h>

#include <string>

struct IAccPropServices;

namespace velmor {

class ScreenReaderTexts {
 public:
  ScreenReaderTexts() = default;
  ~ScreenReaderTexts();
  ScreenReaderTexts(const ScreenReaderTexts&) = delete;
  ScreenReaderTexts& operator=(const ScreenReaderTexts&) = delete;

  // The name of `control`'s child `child` (counted from 1; CHILDID_SELF, 0,
  // for the control itself).
  void SetName(HWND control, DWORD child, const std::wstring& name);
  // What is said after the control's name and value; empty takes it away.
  void SetDescription(HWND control, const std::wstring& description);

 private:
  IAccPropServices* Services();

  IAccPropServices* services_ = nullptr;
  bool asked_ = false;
};

}  // namespace velmor
