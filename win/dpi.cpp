/*
 * Finds the display scale and sizes the message font and window frame for it. Newer user32
 * functions are fetched by name; where one is absent or fails, an older call takes over.
 */
#include "win/dpi.h"

namespace velmor {
namespace {

// Looked up at run time, so the program still starts where Windows lacks them.
template <typename Function>
Function User32Function(const char* name) {
  static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 == nullptr ? nullptr : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Without a usable value 96 stands in, so callers never scale by zero.
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (const auto set = User32Function<SetContext>("SetProcessDpiAwarenessContext")) {
    // A refused request falls through to the system-wide one.
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  }
  using SetAware = BOOL(WINAPI*)();
  if (const auto set = User32Function<SetAware>("SetProcessDPIAware")) set();
}

UINT WindowDpi(HWND window) {
  using GetForWindow = UINT(WINAPI*)(HWND);
  static const auto get = User32Function<GetForWindow>("GetDpiForWindow");
  if (get != nullptr && window != nullptr) {
    // Zero means failure, as for an invalid window handle.
    if (const UINT dpi = get(window); dpi != 0) return dpi;
  }
  return SystemDpi();
}

bool NonClientMetricsFor(UINT dpi, NONCLIENTMETRICSW& metrics) {
  metrics = {};
  // Windows checks this size, so it must be set before either call.
  metrics.cbSize = sizeof metrics;
  using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = User32Function<ForDpi>("SystemParametersInfoForDpi");
  if (forDpi != nullptr && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return true;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
  // These come at the system's scale; bring the font to the window's.
  const UINT system = SystemDpi();
  // A height of -12 at 96 becomes -18 at 144; MulDiv keeps the sign, which marks a character
  // height.
  if (system != dpi) metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, system);
  return true;
}

RECT OuterRectFor(RECT client, DWORD style, bool hasMenu, DWORD exStyle, UINT dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  // The rectangle is a by-value copy, adjusted in place and returned. The older call takes no
  // scale, so dpi has no effect there.
  if (adjust == nullptr || !adjust(&client, style, hasMenu, exStyle, dpi)) {
    AdjustWindowRectEx(&client, style, hasMenu, exStyle);
  }
  return client;
}

}  // namespace velmor
