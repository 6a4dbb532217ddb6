// The display scale the window is drawn at. Windows that know per-monitor
// scaling (10, version 1703 on) get it per monitor; older ones get the
// system's scale, and the functions below fall back to that.
#pragma once

#include <windows.h>

namespace velmor {

constexpr UINT kDesignDpi = 96;

// Asks for per-monitor scaling (version 2) where Windows offers it, else
// system scaling. Must run before the first window is made.
void BecomeDpiAware();

// The scale of the monitor the window is on.
UINT WindowDpi(HWND window);

// The system's metrics (message font included) at `dpi`.
bool NonClientMetricsFor(UINT dpi, NONCLIENTMETRICSW& metrics);

// The outer size of a window whose client area is `client`, at `dpi`.
RECT OuterRectFor(RECT client, DWORD style, bool hasMenu, DWORD exStyle, UINT dpi);

// `design` pixels at 96 DPI in pixels at `dpi`.
inline int ScaleToDpi(int design, UINT dpi) { return MulDiv(design, static_cast<int>(dpi), kDesignDpi); }

}  // namespace velmor
