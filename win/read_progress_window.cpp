#include "win/read_progress_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win/dpi.h"
#include "i18n/message.h"
#include "win/ui_text.h"

namespace velmor {
namespace {

constexpr wchar_t kClassName[] = L"VelmorReadProgress";
// Steps of the full bar; Update scales byte counts to this range.
constexpr int kBarRange = 1000;

// A failed registration leaves the flag false, so the next window tries again.
void RegisterClassOnce(HINSTANCE instance, WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Windows takes a system colour as a brush only in this form, the colour's index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassExW(&windowClass) != 0;
}

std::wstring OpeningText(const std::filesystem::path& file) {
  std::wstring text = UiText(TextCode::Opening);
  // Only the first mark is replaced, with the file's name without its folder; a text lacking the
  // mark stays as it is.
  if (const auto at = text.find(L"%1"); at != std::wstring::npos) text.replace(at, 2, file.filename().wstring());
  return text;
}

// Where the owner sits when shown normally: a minimized owner's own rectangle
// is far off screen.
RECT OwnerPlace(HWND owner) {
  RECT place{};
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (IsIconic(owner) && GetWindowPlacement(owner, &placement)) {
    // In workspace coordinates, which start at the work area's corner.
    place = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) {
      // Shifts workspace coordinates to screen ones. With a taskbar 60 pixels wide at the left
      // edge, a left side of 100 becomes 160.
      OffsetRect(&place, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
  } else {
    GetWindowRect(owner, &place);
  }
  return place;
}

// Centred on the owner, and whole inside the work area of the owner's monitor.
POINT CentredOn(HWND owner, int width, int height) {
  const RECT over = OwnerPlace(owner);
  POINT at{(over.left + over.right - width) / 2, (over.top + over.bottom - height) / 2};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    // The far edge is applied first and the near edge last, so a window larger than the work area
    // still shows its top left corner. For a work area from 0 to 1920, a width of 300 and a
    // centred x of 1850, the minimum gives 1620.
    at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - width));
    at.y = std::max<LONG>(work.top, std::min<LONG>(at.y, work.bottom - height));
  }
  return at;
}

}  // namespace

ReadProgressWindow::ReadProgressWindow(HINSTANCE instance, HWND owner, HFONT font, UINT dpi,
                                       const std::filesystem::path& file)
    : owner_(owner) {
  RegisterClassOnce(instance, WindowProcedure);
  const auto px = [dpi](int design) { return ScaleToDpi(design, dpi); };
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The 300 by 96 design units are the client area, which the children's rectangles below are
  // measured in; the frame comes on top.
  const RECT outer = OuterRectFor(RECT{0, 0, px(300), px(96)}, style, false, WS_EX_DLGMODALFRAME, dpi);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const POINT at = CentredOn(owner, width, height);
  const std::string_view title = CaptionText(MessageCaption::ProgramTitle);
  // The last argument, this, reaches WindowProcedure with WM_NCCREATE and ties the window to the
  // object. That is why the object cannot be copied.
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName,
                            std::wstring(title.begin(), title.end()).c_str(), style,
                            at.x, at.y, width,
                            height, owner, nullptr, instance, this);
  // Without a window the owner stays enabled, and bar_ stays null, which Update checks for.
  if (window_ == nullptr) return;
  // The program's icon, as its main window has it.
  for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
    // WM_GETICON gives nothing when the icon was set through the window class, so the class is
    // asked next. The handles are borrowed and not destroyed here.
    auto icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, size, 0));
    if (icon == nullptr) icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, size == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
    if (icon != nullptr) SendMessageW(window_, WM_SETICON, size, reinterpret_cast<LPARAM>(icon));
  }
  const auto child = [&](const wchar_t* kind, const std::wstring& text, DWORD childStyle, int id, RECT at) {
    HWND control = CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | childStyle, at.left, at.top,
                                   at.right - at.left, at.bottom - at.top, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  };
  // SS_NOPREFIX shows an ampersand in a file name as such, and SS_PATHELLIPSIS shortens a text too
  // long for the line.
  child(WC_STATICW, OpeningText(file), SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 0,
        RECT{px(12), px(10), px(288), px(30)});
  bar_ = child(PROGRESS_CLASSW, L"", 0, 0, RECT{px(12), px(34), px(288), px(52)});
  SendMessageW(bar_, PBM_SETRANGE32, 0, kBarRange);
  // IDCANCEL is also the id IsDialogMessageW sends for Esc, so the key and the button share one
  // path.
  child(WC_BUTTONW, UiText(TextCode::Cancel), BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL,
        RECT{px(213), px(62), px(288), px(85)});
  // Left to the end, so that the owner is disabled only when there is a window to take its place.
  EnableWindow(owner_, FALSE);
  ShowWindow(window_, SW_SHOW);
  // Paints at once instead of leaving the window blank until the first Update.
  UpdateWindow(window_);
}

ReadProgressWindow::~ReadProgressWindow() {
  // The owner first, so activation goes back to it and not to another program.
  EnableWindow(owner_, TRUE);
  if (window_ != nullptr) DestroyWindow(window_);
}

bool ReadProgressWindow::Update(std::int64_t bytesDone, std::int64_t fileSize) {
  if (bar_ != nullptr && fileSize > 0) {
    // Multiplied before dividing, as the integer quotient alone would stay 0 until the end: 512 of
    // 2048 bytes gives 512000 / 2048 = 250. An empty file is skipped, which avoids dividing by
    // zero.
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(bytesDone * kBarRange / fileSize), 0);
  }
  MSG message;
  // Takes messages for all windows of this thread. Once cancelled, the rest stay queued for the
  // main loop.
  while (!cancelled_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Handed on to the main loop, which ends the program after the open.
      PostQuitMessage(static_cast<int>(message.wParam));
      cancelled_ = true;
      break;
    }
    // Gives the window a dialog's keys, such as Tab, Enter and Esc; messages it handles must not
    // be dispatched again.
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Nothing resets the flag, so after one false every later call returns false too.
  return !cancelled_;
}

LRESULT CALLBACK ReadProgressWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  // Null for messages that arrive before WM_NCCREATE; those go to the default handling.
  auto* self = reinterpret_cast<ReadProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
      self->cancelled_ = true;
      // Returning here keeps the default WM_CLOSE handling from destroying the window while the
      // object still uses it.
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace velmor
