#include "win/centred_edit_text.h"

#include <commctrl.h>
#include <windowsx.h>

namespace velmor {
namespace {

int LineHeight(HWND edit) {
  const HDC dc = GetDC(edit);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return metrics.tmHeight;
}

// The client area in the window's own coordinates, as GetWindowDC draws.
RECT ClientInWindow(HWND edit) {
  RECT window{};
  GetWindowRect(edit, &window);
  RECT client{};
  GetClientRect(edit, &client);
  MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  return client;
}

// The margins above and below the text, in the brush the box's owner gives
// its background: that of an editable box, or of a disabled or read-only one.
void PaintMargins(HWND edit) {
  RECT window{};
  GetWindowRect(edit, &window);
  const RECT client = ClientInWindow(edit);
  // Inside the border, which is as thick at the top and bottom as at the side.
  const LONG border = client.left;
  const RECT above{client.left, border, client.right, client.top};
  const RECT below{client.left, client.bottom, client.right, (window.bottom - window.top) - border};
  if (above.bottom <= above.top && below.bottom <= below.top) return;
  const HDC dc = GetWindowDC(edit);
  const bool editable = IsWindowEnabled(edit) && (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) == 0;
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(edit), editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                      reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  if (brush == nullptr) brush = GetSysColorBrush(editable ? COLOR_WINDOW : COLOR_BTNFACE);
  FillRect(dc, &above, brush);
  FillRect(dc, &below, brush);
  ReleaseDC(edit, dc);
}

LRESULT CALLBACK CentringProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      RECT& client = wParam != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
      const int spare = (client.bottom - client.top) - LineHeight(edit);
      if (spare > 1) {
        client.top += spare / 2;
        client.bottom -= spare - spare / 2;
      }
      return result;
    }
    case WM_NCPAINT: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      PaintMargins(edit);
      return result;
    }
    case WM_NCHITTEST: {
      // The margins are the box's: a click there puts the caret, as in the text.
      const LRESULT hit = DefSubclassProc(edit, message, wParam, lParam);
      if (hit == HTCLIENT) return hit;
      RECT window{};
      GetWindowRect(edit, &window);
      RECT client = ClientInWindow(edit);
      OffsetRect(&client, window.left, window.top);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const bool inMargin = at.x >= client.left && at.x < client.right && at.y >= window.top + (client.left - window.left) &&
                            at.y < window.bottom - (client.left - window.left);
      return inMargin ? HTCLIENT : hit;
    }
    case WM_SETFONT: {
      // A new font, a new line height: the client area is worked out anew.
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return result;
    }
    case WM_ENABLE:
    case EM_SETREADONLY: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, CentringProcedure, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void CentreTextVertically(HWND edit) {
  if (edit == nullptr || !SetWindowSubclass(edit, CentringProcedure, 0, 0)) return;
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velmor
