// Romaji input in the name box as Windows delivers it: characters typed one
// by one (WM_CHAR), F6/F7 pressed in the box, the focus leaving it, and the
// box's own undo; the reading line and the description the window gives
// screen readers follow (Windows' accessibility service that takes it keeps
// nothing under wine, so the test sees what the window hands it).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "win/control_ids.h"
#include "tests/temp_dir.h"
#include "tests/windows/test_window.h"

namespace velmor::testing {
namespace {

// A window with the sample open, its name emptied and romaji input turned
// on from the menu.
class RomajiWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path file = dir_.path() / L"item.jpg";
    std::filesystem::copy_file(VELMOR_SAMPLE_PATH, file);
    ASSERT_TRUE(window_.Create(SW_SHOWNOACTIVATE));
    window_.Editor().Load(file);
    ASSERT_TRUE(window_.Editor().Current().itemShown);
    ASSERT_TRUE(window_.Editor().Current().japanese);
    SetWindowTextW(Name(), L"");
    SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(kRomajiInputCommand, 0), 0);
  }

  HWND Name() const { return window_.Control(kNameEditId); }
  std::wstring NameText() const { return window_.TextOf(kNameEditId); }
  std::wstring Reading() const { return window_.TextOf(kReadingTextId); }

  void Type(std::wstring_view text) {
    for (const wchar_t character : text) SendMessageW(Name(), WM_CHAR, character, 0);
  }
  void Press(HWND control, WPARAM key) {
    SendMessageW(control, WM_KEYDOWN, key, 0);
    SendMessageW(control, WM_KEYUP, key, 0);
  }
  void Select(int start, int end) { SendMessageW(Name(), EM_SETSEL, start, end); }
  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Name(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  UINT RomajiMenuState() const { return GetMenuState(GetMenu(window_.Handle()), kRomajiInputCommand, MF_BYCOMMAND); }

  TempDir dir_;
  TestWindow window_;
};

TEST_F(RomajiWindow, TypedLettersBecomeKanaAndF7F6TurnTheNameToKatakanaAndBack) {
  EXPECT_TRUE(RomajiMenuState() & MF_CHECKED);
  Type(L"tamagotchi");
  EXPECT_EQ(NameText(), L"\u305F\u307E\u3054\u3063\u3061");  // たまごっち
  EXPECT_EQ(Reading(), L"tamagotchi");
  EXPECT_EQ(window_.Editor().Current().name, u"\u305F\u307E\u3054\u3063\u3061");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{5}, DWORD{5}));

  Press(Name(), VK_F7);
  EXPECT_EQ(NameText(), L"\u30BF\u30DE\u30B4\u30C3\u30C1");  // タマゴッチ
  EXPECT_EQ(Reading(), L"tamagotchi");
  Press(Name(), VK_F6);
  EXPECT_EQ(NameText(), L"\u305F\u307E\u3054\u3063\u3061");

  // With a selection, only the selection.
  Select(2, 5);
  Press(Name(), VK_F7);
  EXPECT_EQ(NameText(), L"\u305F\u307E\u30B4\u30C3\u30C1");  // たまゴッチ
  EXPECT_EQ(Selection(), std::make_pair(DWORD{5}, DWORD{5}));

  // The keys belong to the name box: in the serial box they change nothing.
  Press(window_.Control(kSerialEditId), VK_F6);
  EXPECT_EQ(NameText(), L"\u305F\u307E\u30B4\u30C3\u30C1");
}

TEST_F(RomajiWindow, LettersTypedInsideTheNameAreComposedThereAndTheRestStays) {
  Type(L"tachi");
  ASSERT_EQ(NameText(), L"\u305F\u3061");  // たち
  Select(1, 1);
  Type(L"ma");
  EXPECT_EQ(NameText(), L"\u305F\u307E\u3061");  // たまち
  EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD{2}));
  EXPECT_EQ(Reading(), L"tamachi");
}

TEST_F(RomajiWindow, UndoTakesTheLastCompositionBackToItsLetters) {
  Type(L"sakura");
  ASSERT_EQ(NameText(), L"\u3055\u304F\u3089");  // さくら
  SendMessageW(Name(), EM_UNDO, 0, 0);
  EXPECT_EQ(NameText(), L"\u3055\u304Fra");
  // The letters given back stay letters, and the editor has them too.
  EXPECT_EQ(window_.Editor().Current().name, u"\u3055\u304Fra");
  EXPECT_EQ(Reading(), L"sakura");
  // Leaving the box does not compose them after all.
  SetFocus(Name());
  SetFocus(window_.Control(kSerialEditId));
  EXPECT_EQ(NameText(), L"\u3055\u304Fra");
  // Ctrl+Z as the keyboard sends it takes back the undo itself.
  SendMessageW(Name(), WM_CHAR, 0x1A, 0);
  EXPECT_EQ(NameText(), L"\u3055\u304F\u3089");
}

TEST_F(RomajiWindow, APendingNBecomesNWhenTheFocusLeavesTheNameBox) {
  SetFocus(Name());
  ASSERT_EQ(GetFocus(), Name());
  Type(L"kan");
  EXPECT_EQ(NameText(), L"\u304Bn");  // かn: the n may still start な
  SetFocus(window_.Control(kSerialEditId));
  EXPECT_EQ(NameText(), L"\u304B\u3093");  // かん
  EXPECT_EQ(Reading(), L"kan");
}

TEST_F(RomajiWindow, TheLimitCountsKanaAndALetterPastItTakesTheBoxBack) {
  const int limit = window_.Editor().Current().nameLimit;
  ASSERT_GT(limit, 0);
  std::wstring kana;
  for (int index = 0; index < limit; ++index) {
    Type(L"ka");
    kana += L'\u304B';
  }
  ASSERT_EQ(NameText(), kana);
  Type(L"k");
  EXPECT_EQ(NameText(), kana);
  EXPECT_EQ(Selection(), std::make_pair(static_cast<DWORD>(limit), static_cast<DWORD>(limit)));
}

TEST_F(RomajiWindow, OffAgainLettersStayLetters) {
  SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(kRomajiInputCommand, 0), 0);
  EXPECT_FALSE(RomajiMenuState() & MF_CHECKED);
  Type(L"ka");
  EXPECT_EQ(NameText(), L"ka");
  EXPECT_EQ(Reading(), L"ka");
}

TEST_F(RomajiWindow, ScreenReadersGetTheReadingAsTheNameBoxDescription) {
  Type(L"kyappu");
  ASSERT_EQ(NameText(), L"\u304D\u3083\u3063\u3077");  // きゃっぷ
  EXPECT_EQ(window_.nameDescription, L"kyappu");
  // With no name there is nothing to read out.
  SetWindowTextW(Name(), L"");
  EXPECT_EQ(window_.nameDescription, L"");
}

}  // namespace
}  // namespace velmor::testing
