// The name and serial boxes as Windows delivers their edits: keys typed over
// a selection (WM_CHAR), a paste (Ctrl+V, which the box turns into
// WM_PASTE) and the box's own undo, and full-width digits typed into the
// serial box. What the editor makes of an edit is its own test's
// (name_editing_test.cpp); here, that the real boxes hand it the edit the
// user made, and show its answer. Each save equals velmor-cli's rename of
// the same name.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kana/utf8.h"
#include "tests/cli_fixture.h"
#include "tests/temp_dir.h"
#include "tests/windows/test_window.h"
#include "win/control_ids.h"

namespace velmor::testing {
namespace {

using clitest::Arg;
using clitest::RunCli;
using clitest::SameBytes;


// Puts `text` on the clipboard, as another program's copy does.
bool Copy(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* into = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), into);
  into[text.size()] = L'\0';
  GlobalUnlock(memory);
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

// A window with a copy of the sample open (its name Japanese, 9 characters).
class NameBoxEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.path() / L"item.jpg";
    std::filesystem::copy_file(VELMOR_SAMPLE_PATH, file_);
    std::filesystem::copy_file(VELMOR_SAMPLE_PATH, dir_.path() / L"by-cli.jpg");
    ASSERT_TRUE(window_.Create(SW_SHOWNOACTIVATE));
    window_.Editor().Load(file_);
    ASSERT_TRUE(window_.Editor().Current().itemShown);
  }

  HWND Name() const { return window_.Control(kNameEditId); }
  HWND Serial() const { return window_.Control(kSerialEditId); }
  std::wstring NameText() const { return window_.TextOf(kNameEditId); }
  void Command(int id) { SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  void Type(HWND box, std::wstring_view text) {
    for (const wchar_t character : text) SendMessageW(box, WM_CHAR, character, 0);
  }
  void Select(int start, int end) { SendMessageW(Name(), EM_SETSEL, start, end); }

  // Saves with the Save button; the file then holds what velmor-cli writes
  // for `name` (and `serial`).
  void SaveAndCompare(const std::u16string& name, const std::string& serial) {
    window_.told.clear();
    SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(kSaveButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window_.Control(kSaveButtonId)));
    ASSERT_EQ(window_.told.size(), 1u);
    EXPECT_EQ(window_.told[0].code, MessageCode::Renamed);
    const std::filesystem::path byCli = dir_.path() / L"by-cli.jpg";
    const auto cli = RunCli({"rename", "--name", Utf8FromUtf16(name), "--serial", serial, Arg(byCli)});
    EXPECT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_TRUE(SameBytes(ReadBytes(file_), ReadBytes(byCli)));
  }

  TempDir dir_;
  std::filesystem::path file_;
  TestWindow window_;
};

TEST_F(NameBoxEdits, RomajiTypedOverASelectionComposesAndALoneNOverAllOfItSettlesOnSave) {
  Command(kRomajiInputCommand);
  Select(0, -1);
  Type(Name(), L"inu");
  ASSERT_EQ(NameText(), L"\u3044\u306C");  // いぬ
  Select(1, 2);
  Type(Name(), L"e");
  EXPECT_EQ(NameText(), L"\u3044\u3048");  // いえ
  Select(0, -1);
  Type(Name(), L"n");
  EXPECT_EQ(NameText(), L"n");
  SaveAndCompare(u"\u3093", "1234");  // ん
  EXPECT_EQ(NameText(), L"\u3093");
}

TEST_F(NameBoxEdits, APasteDropsTabsBeforeTheLimitCutsItAndOneUndoTakesItBack) {
  ASSERT_EQ(NameText(), L"\u305F\u307E\u3054\u3063\u3061");  // たまごっち
  ASSERT_TRUE(Copy(L"a\tb\tc\td\te\tf\tg\th\ti\tj"));
  SetFocus(Name());
  Select(0, -1);
  Type(Name(), L"\x16");  // Ctrl+V as the keyboard sends it
  EXPECT_EQ(NameText(), L"abcdefghi");
  EXPECT_EQ(window_.Editor().Current().name, u"abcdefghi");
  // The box's limit holds again for keys typed after it.
  Type(Name(), L"z");
  EXPECT_EQ(NameText(), L"abcdefghi");
  // The box's one undo step goes back to before the paste, and the editor with it.
  SendMessageW(Name(), EM_UNDO, 0, 0);
  EXPECT_EQ(NameText(), L"\u305F\u307E\u3054\u3063\u3061");
  EXPECT_EQ(window_.Editor().Current().name, u"\u305F\u307E\u3054\u3063\u3061");
  SendMessageW(Name(), EM_UNDO, 0, 0);
  ASSERT_EQ(NameText(), L"abcdefghi");
  SaveAndCompare(u"ABCDEFGHI", "1234");
}

TEST_F(NameBoxEdits, TheSerialBoxReadsFullWidthDigitsAsAsciiAndDropsWhatNoSerialHolds) {
  SendMessageW(Serial(), EM_SETSEL, 0, -1);
  Type(Serial(), L"\uFF11\uFF12g");  // １２g
  EXPECT_EQ(window_.TextOf(kSerialEditId), L"12");
  EXPECT_EQ(window_.Editor().Current().serial, u"12");
  SaveAndCompare(window_.Editor().Current().name, "12");
  EXPECT_EQ(window_.TextOf(kSerialEditId), L"12");
}

TEST_F(NameBoxEdits, TheKanaCommandsOfTheOptionsMenuWorkOnTheSelection) {
  Command(kRomajiInputCommand);
  Select(0, -1);
  Type(Name(), L"neko");
  ASSERT_EQ(NameText(), L"\u306D\u3053");  // ねこ
  const HMENU menu = GetMenu(window_.Handle());
  EXPECT_FALSE(GetMenuState(menu, kKatakanaCommand, MF_BYCOMMAND) & MF_GRAYED);
  Select(1, 2);
  Command(kKatakanaCommand);
  EXPECT_EQ(NameText(), L"\u306D\u30B3");  // ねコ
  Select(0, 0);
  Command(kHiraganaCommand);
  EXPECT_EQ(NameText(), L"\u306D\u3053");
}

TEST_F(NameBoxEdits, BrowsingThePickerIsOneUndoStepTakenBackFromThePickersBox) {
  const HWND picker = window_.Control(kPickerId);
  Select(1, 1);
  // Entries 198 on are A to Z; each arrow key shows its entry in place.
  for (int entry = 198; entry < 202; ++entry) {
    SendMessageW(picker, CB_SETCURSEL, entry, 0);
    SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(kPickerId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(picker));
  }
  ASSERT_EQ(NameText(), L"\u305FD\u3054\u3063\u3061");  // たDごっち
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  ASSERT_TRUE(GetComboBoxInfo(picker, &combo));
  SendMessageW(combo.hwndItem, WM_CHAR, 0x1A, 0);  // Ctrl+Z in the picker's own box
  EXPECT_EQ(NameText(), L"\u305F\u307E\u3054\u3063\u3061");
  EXPECT_EQ(window_.Editor().Current().name, u"\u305F\u307E\u3054\u3063\u3061");
  EXPECT_FALSE(window_.Editor().Current().dirty);
}

}  // namespace
}  // namespace velmor::testing
