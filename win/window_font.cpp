/*
 * Builds the window's font for a DPI and owns its handle. The system's message font comes first,
 * with a fixed 9-point description if the metrics can't be read. A probe for three kana then
 * decides whether a Japanese face replaces it.
 */
#include "win/window_font.h"

#include <cwchar>
#include <iterator>

#include "win/dpi.h"

namespace velmor {
namespace {

bool ShowsKana(HFONT font) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font);
  // A hiragana, a katakana and the long vowel mark every name may use.
  WORD glyphs[3] = {};
  const DWORD found = GetGlyphIndicesW(screen, L"\u3042\u30A2\u30FC", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  // GDI won't delete a font still selected into a DC, and the caller may delete this one next.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  if (found != 3) return false;
  for (WORD glyph : glyphs) {
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

}  // namespace

WindowFont::~WindowFont() {
  if (font_ != nullptr) DeleteObject(font_);
}

void WindowFont::MakeFor(UINT dpi) {
  NONCLIENTMETRICSW metrics;
  LOGFONTW face{};
  if (NonClientMetricsFor(dpi, metrics)) {
    face = metrics.lfMessageFont;
  } else {
    // Nine points in pixels, 12 at 96 DPI; negative asks for character height, not cell height.
    face.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(face.lfFaceName, L"Segoe UI");
  }
  HFONT font = CreateFontIndirectW(&face);
  if (font != nullptr && !ShowsKana(font)) {
    // Windows' own Japanese interface faces, newest first.
    for (const wchar_t* japanese : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}) {
      LOGFONTW candidate = face;
      wcsncpy_s(candidate.lfFaceName, japanese, std::size(candidate.lfFaceName) - 1);
      candidate.lfCharSet = DEFAULT_CHARSET;
      HFONT other = CreateFontIndirectW(&candidate);
      if (other == nullptr) continue;
      if (ShowsKana(other)) {
        DeleteObject(font);
        font = other;
        break;
      }
      DeleteObject(other);
    }
  }
  // Handles from an earlier Get() die here; if creation failed, Get() now returns null.
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
}

}  // namespace velmor
