// The window as Windows drives it: messages from the shell and the controls
// reach the editor, and what the editor shows is drawn, laid out so that
// nothing is cut at any scale.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/picker_entries.h"
#include "win/control_ids.h"
#include "tests/temp_dir.h"
#include "tests/windows/test_window.h"

namespace velmor::testing {
namespace {

// A drop as Explorer hands it over: a DROPFILES block with the wide names.
HDROP MakeDrop(const std::vector<std::filesystem::path>& files) {
  std::wstring names;
  for (const auto& file : files) {
    names += file.wstring();
    names += L'\0';
  }
  names += L'\0';
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(drop + 1));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

std::filesystem::path CopyOfSample(const TempDir& dir, const std::wstring& name) {
  const std::filesystem::path copy = dir.path() / name;
  std::filesystem::copy_file(VELMOR_SAMPLE_PATH, copy);
  return copy;
}

TEST(MainWindow, DroppedFilesOpenTheFirstHereAndEachFurtherOneInACopy) {
  TempDir dir;
  const auto first = CopyOfSample(dir, L"first item.jpg");
  const auto second = CopyOfSample(dir, L"\u305F\u307E\u3054 2.jpg");
  const auto third = CopyOfSample(dir, L"third.jpg");
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));

  SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({first, second, third})), 0);

  EXPECT_TRUE(window.Editor().Current().itemShown);
  EXPECT_EQ(window.Editor().Document().FilePath(), first);
  const std::u16string name = window.Editor().Current().name;
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(window.TextOf(kNameEditId), std::wstring(name.begin(), name.end()));
  EXPECT_EQ(window.copies, (std::vector<std::filesystem::path>{second, third}));
  EXPECT_TRUE(window.told.empty());
}

TEST(MainWindow, AnEditReachesTheEditorAndRestoreDrawsTheLoadedValuesBack) {
  TempDir dir;
  const auto file = CopyOfSample(dir, L"item.jpg");
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  window.Editor().Load(file);
  const std::wstring loaded = window.TextOf(kNameEditId);
  ASSERT_FALSE(loaded.empty());
  EXPECT_FALSE(IsWindowEnabled(window.Control(kSaveButtonId)));

  SetWindowTextW(window.Control(kNameEditId), L"PET");
  EXPECT_EQ(window.Editor().Current().name, u"PET");
  EXPECT_TRUE(IsWindowEnabled(window.Control(kSaveButtonId)));
  EXPECT_TRUE(IsWindowEnabled(window.Control(kRestoreButtonId)));

  SendMessageW(window.Control(kRestoreButtonId), BM_CLICK, 0, 0);
  EXPECT_EQ(window.TextOf(kNameEditId), loaded);
  EXPECT_FALSE(IsWindowEnabled(window.Control(kSaveButtonId)));
  EXPECT_FALSE(IsWindowEnabled(window.Control(kRestoreButtonId)));
}

TEST(MainWindow, CtrlZInTheNameBoxTakesRestoreBackSerialIncluded) {
  TempDir dir;
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  window.Editor().Load(CopyOfSample(dir, L"item.jpg"));
  const std::wstring loaded = window.TextOf(kNameEditId);
  SetWindowTextW(window.Control(kNameEditId), L"PET");
  SetWindowTextW(window.Control(kSerialEditId), L"40");
  SendMessageW(window.Control(kRestoreButtonId), BM_CLICK, 0, 0);
  ASSERT_EQ(window.TextOf(kNameEditId), loaded);

  // Ctrl+Z as the keyboard gives it to the box.
  SendMessageW(window.Control(kNameEditId), WM_CHAR, 0x1A, 0);
  EXPECT_EQ(window.TextOf(kNameEditId), L"PET");
  EXPECT_EQ(window.TextOf(kSerialEditId), L"40");
  EXPECT_TRUE(IsWindowEnabled(window.Control(kSaveButtonId)));
}

TEST(MainWindow, CtrlZInThePickerTakesThePickBackInTheName) {
  TempDir dir;
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  window.Editor().Load(CopyOfSample(dir, L"item.jpg"));
  const std::wstring loaded = window.TextOf(kNameEditId);
  SendMessageW(window.Control(kNameEditId), EM_SETSEL, 0, 0);
  // A pick as the list reports it: the first entry replaces the first character.
  const HWND picker = window.Control(kPickerId);
  SendMessageW(picker, CB_SETCURSEL, 0, 0);
  SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(kPickerId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(picker));
  ASSERT_NE(window.TextOf(kNameEditId), loaded);

  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  ASSERT_TRUE(GetComboBoxInfo(picker, &combo));
  SendMessageW(combo.hwndItem, WM_CHAR, 0x1A, 0);
  EXPECT_EQ(window.TextOf(kNameEditId), loaded);
  EXPECT_FALSE(IsWindowEnabled(window.Control(kSaveButtonId)));
}

TEST(MainWindow, TabGoesRowByRowAndEachLabelComesJustBeforeItsBox) {
  TempDir dir;
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  window.Editor().Load(CopyOfSample(dir, L"item.jpg"));
  // Unsaved changes, so Restore and Save take part too.
  SetWindowTextW(window.Control(kNameEditId), L"PET");

  std::vector<int> order;
  HWND control = window.Control(kNameEditId);
  for (int step = 0; step < 6; ++step) {
    control = GetNextDlgTabItem(window.Handle(), control, FALSE);
    order.push_back(GetDlgCtrlID(control));
  }
  EXPECT_EQ(order, (std::vector<int>{kTranslateButtonId, kPickerId, kRestoreButtonId, kSaveButtonId, kSerialEditId,
                                     kNameEditId}));

  for (const auto& [label, box] : {std::pair{kNameLabelId, kNameEditId}, std::pair{kCharacterLabelId, kPickerId},
                                   std::pair{kSerialLabelId, kSerialEditId}}) {
    EXPECT_EQ(GetWindow(window.Control(label), GW_HWNDNEXT), window.Control(box)) << "label " << label;
  }
}

// The rectangle a caption needs in the control's own font.
SIZE CaptionSize(HWND control) {
  wchar_t text[256] = {};
  GetWindowTextW(control, text, 256);
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc, text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{bounds.right - bounds.left, metrics.tmHeight};
}

RECT ClientRectOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(MainWindow, NothingIsCutAtOneAndAHalfOrTwiceTheScale) {
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    window.ApplyDpi(dpi);
    RECT client{};
    GetClientRect(window.Handle(), &client);
    EXPECT_GE(client.right, MulDiv(261, dpi, 96));
    EXPECT_GE(client.bottom, MulDiv(105, dpi, 96));
    // Room for a button's frame and focus rectangle around its caption.
    const int frame = MulDiv(6, dpi, 96);
    for (const int id : {kNameLabelId, kTranslateButtonId, kCharacterLabelId, kRestoreButtonId, kSaveButtonId,
                         kSerialLabelId, kNameEditId, kPickerId, kSerialEditId, kReadingLabelId}) {
      SCOPED_TRACE(id);
      const RECT at = ClientRectOf(window.Control(id));
      EXPECT_GE(at.left, 0);
      EXPECT_GE(at.top, 0);
      EXPECT_LE(at.right, client.right);
      EXPECT_LE(at.bottom, client.bottom);
      const SIZE caption = CaptionSize(window.Control(id));
      const bool button = id == kTranslateButtonId || id == kRestoreButtonId || id == kSaveButtonId;
      EXPECT_LE(caption.cx + (button ? 2 * frame : 0), at.right - at.left);
      const bool label = id == kNameLabelId || id == kCharacterLabelId || id == kSerialLabelId || id == kReadingLabelId;
      EXPECT_LE(caption.cy + (label ? 0 : 4), at.bottom - at.top);
    }
    // The name box shows the longest name, 12 characters, in any one
    // character of the toy's, the widest of the font among them (ぱ, W...),
    // with the caret after it.
    {
      const HWND name = window.Control(kNameEditId);
      RECT room{};
      SendMessageW(name, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
      const HDC dc = GetDC(name);
      const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(name, WM_GETFONT, 0, 0)));
      for (const std::u16string& entry : PickerEntries()) {
        const std::wstring twelve = [&] {
          std::wstring text;
          for (int count = 0; count < 12; ++count) text.append(entry.begin(), entry.end());
          return text;
        }();
        SIZE longest{};
        GetTextExtentPoint32W(dc, twelve.c_str(), static_cast<int>(twelve.size()), &longest);
        EXPECT_LT(longest.cx, room.right - room.left) << "12 of U+" << std::hex << static_cast<int>(entry.front());
      }
      SelectObject(dc, old);
      ReleaseDC(name, dc);
    }
    // The text sits in the middle of each edit box, the picker's included.
    {
      COMBOBOXINFO combo{};
      combo.cbSize = sizeof combo;
      ASSERT_TRUE(GetComboBoxInfo(window.Control(kPickerId), &combo));
      const std::pair<HWND, HWND> boxes[] = {{window.Control(kNameEditId), window.Control(kNameEditId)},
                                             {window.Control(kSerialEditId), window.Control(kSerialEditId)},
                                             {combo.hwndItem, window.Control(kPickerId)}};
      for (const auto& [edit, box] : boxes) {
        SCOPED_TRACE(GetDlgCtrlID(box));
        RECT text{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&text), 2);
        const HDC dc = GetDC(edit);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(edit, dc);
        RECT outer{};
        GetWindowRect(box, &outer);
        const int above = text.top - outer.top;
        const int below = outer.bottom - (text.top + metrics.tmHeight);
        EXPECT_LE(std::abs(above - below), 1) << above << " above the text, " << below << " below";
      }
    }
    // The translate button's right edge stays in line with Save's.
    EXPECT_EQ(ClientRectOf(window.Control(kTranslateButtonId)).right, ClientRectOf(window.Control(kSaveButtonId)).right);
    // The reading line sits beside the serial box, its text after its label.
    const RECT serial = ClientRectOf(window.Control(kSerialEditId));
    const RECT readingLabel = ClientRectOf(window.Control(kReadingLabelId));
    const RECT reading = ClientRectOf(window.Control(kReadingTextId));
    EXPECT_GT(readingLabel.left, serial.right);
    EXPECT_GE(reading.left, readingLabel.right);
    EXPECT_LE(reading.right, client.right);
    EXPECT_GE(reading.right - reading.left, MulDiv(40, dpi, 96));
  }
}

// The tip the mouse gets at `x` (a fraction of the width) across the middle
// of `control`, asked of the window that takes the mouse there: the
// control, or the part of it under the mouse (the picker's edit box), or the
// main window when the control is disabled.
std::wstring TipAt(HWND tips, HWND window, HWND control, double x = 0.5) {
  TTHITTESTINFOW hit{};
  RECT rect{};
  GetWindowRect(control, &rect);
  const POINT at{rect.left + static_cast<LONG>((rect.right - rect.left) * x), (rect.top + rect.bottom) / 2};
  hit.hwnd = window;
  if (IsWindowEnabled(control)) {
    hit.hwnd = control;
    POINT inside = at;
    ScreenToClient(control, &inside);
    const HWND part = ChildWindowFromPointEx(control, inside, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (part != nullptr) hit.hwnd = part;
  }
  hit.pt = at;
  ScreenToClient(hit.hwnd, &hit.pt);
  hit.ti.cbSize = sizeof hit.ti;
  if (!SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return L"(no tool)";
  wchar_t text[512] = {};
  hit.ti.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&hit.ti));
  return text;
}

TEST(MainWindow, ControlsShowTheirDescriptionAndKeysAsTipsEnabledOrNot) {
  TempDir dir;
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  const HWND tips = window.ToolTips();
  ASSERT_NE(tips, nullptr);
  const std::pair<int, std::wstring> expected[] = {
      {kNameEditId, L"The item's name, as the toy shows it"},
      {kTranslateButtonId, L"Opens a Japanese-to-English translation of the name in your web browser (Alt+G)"},
      {kPickerId, L"Puts the chosen character into the name, just after the caret"},
      {kRestoreButtonId, L"Brings back the name, serial and language read from the file (Alt+R)"},
      {kSaveButtonId, L"Writes the name, serial and language into the file (Alt+S, Ctrl+S)"},
      {kSerialEditId, L"The item's serial: decimal, or hexadecimal after $, x or 0x"},
  };
  // Every control disabled with no file, then enabled with unsaved changes.
  window.ApplyDpi(144);
  for (const bool loaded : {false, true}) {
    if (loaded) {
      window.Editor().Load(CopyOfSample(dir, L"item.jpg"));
      SetWindowTextW(window.Control(kNameEditId), L"PET");
    }
    for (const auto& [id, tip] : expected) {
      SCOPED_TRACE(id);
      ASSERT_EQ(IsWindowEnabled(window.Control(id)) != FALSE, loaded);
      EXPECT_EQ(TipAt(tips, window.Handle(), window.Control(id)), tip);
    }
    // The picker's text is its own edit box, beside its drop-down button.
    const HWND picker = window.Control(kPickerId);
    for (const double x : {0.1, 0.3, 0.95}) {
      SCOPED_TRACE(x);
      EXPECT_EQ(TipAt(tips, window.Handle(), picker, x), expected[2].second);
    }
  }
  // The reading's tip is the whole reading, which a long one needs.
  EXPECT_EQ(TipAt(tips, window.Handle(), window.Control(kReadingTextId)),
            std::wstring(window.Editor().Current().reading.begin(), window.Editor().Current().reading.end()));
  EXPECT_FALSE(window.Editor().Current().reading.empty());

  // In the window's font, at the window's scale (the tooltip keeps a copy).
  LOGFONTW tipFont{};
  LOGFONTW windowFont{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0)), sizeof tipFont, &tipFont);
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control(kNameEditId), WM_GETFONT, 0, 0)), sizeof windowFont,
             &windowFont);
  EXPECT_EQ(tipFont.lfHeight, windowFont.lfHeight);
  EXPECT_EQ(std::wstring(tipFont.lfFaceName), std::wstring(windowFont.lfFaceName));
}

POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

TEST(MainWindow, TheProgressWindowIsCentredOnTheWindowWithItsIconEvenWhenMinimized) {
  // Windows of earlier tests, destroyed, asked the thread to quit; the
  // progress window would take that for the program ending.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  SetWindowPos(window.Handle(), nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HICON icon = CreateIcon(GetModuleHandleW(nullptr), 16, 16, 1, 1, std::vector<BYTE>(32, 0xFF).data(),
                                std::vector<BYTE>(32, 0x00).data());
  ASSERT_NE(icon, nullptr);
  SendMessageW(window.Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  for (const bool minimized : {false, true}) {
    SCOPED_TRACE(minimized);
    // Read now: the window manager may have placed the window anew meanwhile.
    RECT shown{};
    GetWindowRect(window.Handle(), &shown);
    if (minimized) ShowWindow(window.Handle(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(window.ShowReadProgress(L"big.jpg", 0, 100));
    const HWND progress = FindWindowW(L"VelmorReadProgress", nullptr);
    ASSERT_NE(progress, nullptr);
    RECT at{};
    GetWindowRect(progress, &at);
    EXPECT_NEAR(Centre(at).x, Centre(shown).x, 1);
    EXPECT_NEAR(Centre(at).y, Centre(shown).y, 1);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(progress, WM_GETICON, ICON_BIG, 0)), icon);
    window.EndReadProgress();
  }
  DestroyIcon(icon);
}

}  // namespace
}  // namespace velmor::testing
