// The Windows window's start-up baseline: a bare Win32 window of three
// standard controls (a label, an edit box and a button) in the system's
// message font, shown as soon as it exists.
#include <windows.h>
#include <commctrl.h>

namespace {

// Only destruction is handled here: the quit message it posts makes GetMessageW return 0 and ends
// the loop in wWinMain. Closing the window gets there through DefWindowProcW, which answers
// WM_CLOSE by destroying it.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  NONCLIENTMETRICSW metrics{};
  // The size has to be filled in before the call, which uses it to tell which layout of the
  // structure it was given.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour stands in for a brush as its index plus one, so that index 0 is not taken for
  // a null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassExW(&windowClass);
  const HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 280, 90, nullptr, nullptr, instance, nullptr);
  const struct {
    const wchar_t* kind;
    const wchar_t* text;
    DWORD style;
    int left;
    int width;
  } children[] = {
      {WC_STATICW, L"Name :", 0, 8, 50},
      {WC_EDITW, L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 64, 100},
      {WC_BUTTONW, L"&Save", BS_PUSHBUTTON | WS_TABSTOP, 176, 80},
  };
  for (const auto& child : children) {
    const HWND control = CreateWindowExW(0, child.kind, child.text, WS_CHILD | WS_VISIBLE | child.style, child.left,
                                         16, child.width, 24, window, nullptr, instance, nullptr);
    // A control does not copy the font, so the handle must stay valid while the controls can still
    // draw.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab between the WS_TABSTOP controls and Alt+S for the button; a message it has
    // processed must not be translated or dispatched again.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  return 0;
}
