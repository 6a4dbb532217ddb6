// The window speaks the user's interface language: in Japanese every caption,
// menu item, message and caption of a box has its Japanese text; otherwise
// all are English.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "i18n/message.h"
#include "i18n/text_table.h"
#include "win/control_ids.h"
#include "tests/windows/test_window.h"
#include "win/ui_text.h"
#include "win/user_boxes.h"

namespace velmor::testing {
namespace {

bool HasJapanese(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t character) { return character >= 0x3000; });
}

void CollectMenuTexts(HMENU menu, std::vector<std::wstring>& texts) {
  for (int item = 0; item < GetMenuItemCount(menu); ++item) {
    wchar_t text[256] = {};
    if (GetMenuStringW(menu, static_cast<UINT>(item), text, 256, MF_BYPOSITION) > 0) texts.emplace_back(text);
    if (HMENU submenu = GetSubMenu(menu, item)) CollectMenuTexts(submenu, texts);
  }
}

BOOL CALLBACK CollectControlText(HWND control, LPARAM into) {
  wchar_t text[256] = {};
  if (GetWindowTextW(control, text, 256) > 0) reinterpret_cast<std::vector<std::wstring>*>(into)->emplace_back(text);
  return TRUE;
}

TEST(WindowTexts, AreAllInTheInterfaceLanguage) {
  const bool japanese = std::getenv("VELMOR_EXPECT_JAPANESE") != nullptr;
  ASSERT_EQ(JapaneseInterface(), japanese) << "the interface language is not the one this run is for";

  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  std::vector<std::wstring> texts;
  CollectMenuTexts(GetMenu(window.Handle()), texts);
  EnumChildWindows(window.Handle(), CollectControlText, reinterpret_cast<LPARAM>(&texts));
  const HWND tips = window.ToolTips();
  ASSERT_NE(tips, nullptr);
  for (UINT index = 0; index < SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0); ++index) {
    wchar_t text[512] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    // The reading's tip is the reading itself, empty with no item.
    if (SendMessageW(tips, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&tool)) && text[0] != L'\0') {
      texts.emplace_back(text);
    }
  }
  // The serial box's "0" is no text to translate.
  std::erase(texts, L"0");
  // Every text of the table, whether or not this window shows it yet.
  for (const TextEntry& entry : AllTexts()) {
    // "OK" reads the same in Japanese, and only the browser page shows it.
    if (entry.code != TextCode::OkButton) texts.push_back(UiText(entry.code));
  }
  const std::wstring filter = OpenDialogFilter();
  // The filter's names: the first and third of its null-separated parts.
  texts.emplace_back(filter.c_str());
  texts.emplace_back(filter.c_str() + filter.find(L'\0', filter.find(L'\0') + 1) + 1);

  ASSERT_GE(texts.size(), 20u);
  for (const std::wstring& text : texts) {
    EXPECT_EQ(HasJapanese(text), japanese) << "text: " << std::string(text.begin(), text.end());
  }
}

TEST(WindowTexts, EveryLabelEndsInTheSameColonAndTheReadingIsNamedByItsLabel) {
  const bool japanese = std::getenv("VELMOR_EXPECT_JAPANESE") != nullptr;
  const std::wstring colon = japanese ? L"\uFF1A" : L" :";
  TestWindow window;
  ASSERT_TRUE(window.Create(SW_SHOWNOACTIVATE));
  for (const int label : {kNameLabelId, kCharacterLabelId, kSerialLabelId, kReadingLabelId}) {
    const std::wstring text = window.TextOf(label);
    EXPECT_TRUE(text.size() > colon.size() && text.ends_with(colon)) << std::string(text.begin(), text.end());
  }

  // A screen reader names the reading by its label and reads the reading as
  // its value, as it does for the boxes.
  SetWindowTextW(window.Control(kReadingTextId), L"tamagotchi");
  CoInitialize(nullptr);
  IAccessible* accessible = nullptr;
  ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(window.Control(kReadingTextId), OBJID_CLIENT, IID_IAccessible,
                                                      reinterpret_cast<void**>(&accessible)));
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  BSTR value = nullptr;
  accessible->get_accName(self, &name);
  accessible->get_accValue(self, &value);
  std::wstring named = name != nullptr ? name : L"";
  const std::wstring valued = value != nullptr ? value : L"";
  SysFreeString(name);
  SysFreeString(value);
  accessible->Release();
  CoUninitialize();
  // Wine keeps the label's colon in the name; Windows may leave it out.
  if (named.ends_with(colon)) named.resize(named.size() - colon.size());
  const std::wstring label = window.TextOf(kReadingLabelId);
  EXPECT_EQ(named, label.substr(0, label.size() - colon.size()));
  EXPECT_EQ(valued, L"tamagotchi");
}

}  // namespace
}  // namespace velmor::testing
