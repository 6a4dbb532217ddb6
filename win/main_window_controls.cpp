// Building the window's controls, menu and shortcuts, laying them out for the
// display's scale and font, and naming what a screen reader cannot read.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win/centred_edit_text.h"
#include "win/control_ids.h"
#include "win/dpi.h"
#include "win/main_window.h"
#include "editor/picker_entries.h"
#include "win/tool_tips.h"
#include "win/ui_text.h"
#include "win/window_layout.h"

namespace velmor {
namespace {

HWND MakeControl(HWND parent, HINSTANCE instance, const wchar_t* kind, const std::wstring& text, DWORD style,
                 DWORD exStyle, int id) {
  return CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

// The width of a caption as drawn, its mnemonic's "&" left out.
int TextWidth(HDC dc, const std::wstring& text) {
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  return bounds.right - bounds.left;
}

std::wstring ControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

void Place(HWND control, const RECT& at) {
  SetWindowPos(control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void MainWindow::BuildMenu() {
  menu_ = CreateMenu();
  fileMenu_ = CreatePopupMenu();
  AppendMenuW(fileMenu_, MF_STRING, kOpenCommand, (UiText(TextCode::OpenMenuItem) + L"\tCtrl+O").c_str());
  AppendMenuW(fileMenu_, MF_STRING, kExitCommand, (UiText(TextCode::ExitMenuItem) + L"\tAlt+F4").c_str());
  AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu_), UiText(TextCode::FileMenu).c_str());

  optionsMenu_ = CreatePopupMenu();
  AppendMenuW(optionsMenu_, MF_STRING | MF_GRAYED, kJapaneseCommand, UiText(TextCode::JapaneseMenuItem).c_str());
  AppendMenuW(optionsMenu_, MF_STRING | MF_GRAYED, kEnglishCommand, UiText(TextCode::EnglishMenuItem).c_str());
  // A group of its own.
  AppendMenuW(optionsMenu_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(optionsMenu_, MF_STRING, kForceMaxNameLengthCommand, UiText(TextCode::ForceMaxNameLengthMenuItem).c_str());
  AppendMenuW(optionsMenu_, MF_STRING, kRomajiInputCommand, UiText(TextCode::RomajiInputMenuItem).c_str());
  // The name box's F7 and F6, for a mouse or a finger; the keys work in the name box.
  AppendMenuW(optionsMenu_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(optionsMenu_, MF_STRING | MF_GRAYED, kKatakanaCommand, (UiText(TextCode::KatakanaMenuItem) + L"\tF7").c_str());
  AppendMenuW(optionsMenu_, MF_STRING | MF_GRAYED, kHiraganaCommand, (UiText(TextCode::HiraganaMenuItem) + L"\tF6").c_str());
  AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(optionsMenu_), UiText(TextCode::OptionsMenu).c_str());
  CheckMenuRadioItem(optionsMenu_, kJapaneseCommand, kEnglishCommand, kJapaneseCommand, MF_BYCOMMAND);

  // Alt+F4 closes the window through the system menu already.
  ACCEL shortcuts[] = {
      {FVIRTKEY | FCONTROL, 'O', kOpenCommand},
      {FVIRTKEY | FCONTROL, 'S', kSaveShortcut},
  };
  shortcuts_ = CreateAcceleratorTableW(shortcuts, static_cast<int>(std::size(shortcuts)));
}

void MainWindow::BuildControls() {
  // Each label just before its control: the order screen readers and label
  // mnemonics follow. The tab order is the order of creation.
  const auto make = [this](const wchar_t* kind, const std::wstring& text, DWORD style, DWORD exStyle, int id) {
    return MakeControl(window_, instance_, kind, text, style, exStyle, id);
  };
  nameLabel_ = make(WC_STATICW, UiText(TextCode::NameLabel), SS_LEFT, 0, kNameLabelId);
  nameEdit_ = make(WC_EDITW, L"", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, WS_EX_CLIENTEDGE, kNameEditId);
  translateButton_ =
      make(WC_BUTTONW, UiText(TextCode::TranslateButton), BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_DISABLED, 0, kTranslateButtonId);
  characterLabel_ = make(WC_STATICW, UiText(TextCode::CharacterLabel), SS_LEFT, 0, kCharacterLabelId);
  picker_ = make(WC_COMBOBOXW, L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_DISABLED, 0,
                 kPickerId);
  restoreButton_ = make(WC_BUTTONW, UiText(TextCode::RestoreButton), BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_DISABLED, 0, kRestoreButtonId);
  saveButton_ = make(WC_BUTTONW, UiText(TextCode::SaveButton), BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_DISABLED, 0, kSaveButtonId);
  serialLabel_ = make(WC_STATICW, UiText(TextCode::SerialLabel), SS_RIGHT, 0, kSerialLabelId);
  serialEdit_ = make(WC_EDITW, L"0", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, WS_EX_CLIENTEDGE,
                     kSerialEditId);
  // Last, and no tab stops: the reading line leaves the tab order as it was.
  // The reading is a read-only box, not a static text, so a screen reader
  // names it by the label just before it and reads the reading as its value;
  // an "&" in a name is a character, not a mnemonic.
  readingLabel_ = make(WC_STATICW, UiText(TextCode::ReadingLabel), SS_LEFT | SS_NOPREFIX, 0, kReadingLabelId);
  readingText_ = make(WC_EDITW, L"", ES_LEFT | ES_AUTOHSCROLL | ES_READONLY, 0, kReadingTextId);

  // F6 and F7 act on the name box only while it has the keyboard.
  SetWindowSubclass(nameEdit_, NameBoxProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  if (GetComboBoxInfo(picker_, &combo) && combo.hwndItem != nullptr) {
    SetWindowSubclass(combo.hwndItem, PickerBoxProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    CentreTextVertically(combo.hwndItem);
  }
  CentreTextVertically(nameEdit_);
  CentreTextVertically(serialEdit_);

  for (const std::u16string& entry : PickerEntries()) {
    const std::wstring wide(entry.begin(), entry.end());
    SendMessageW(picker_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  SendMessageW(picker_, CB_LIMITTEXT, 1, 0);
  SendMessageW(picker_, CB_SETMINVISIBLE, design::kPickerRows, 0);
  AddToolTips();
}

void MainWindow::AddToolTips() {
  // What a screen reader says of each control, with the keys that reach it.
  if (!tips_.Create(instance_, window_)) return;
  const auto tip = [this](HWND control, TextCode description, std::wstring keys, std::vector<HWND> parts = {}) {
    std::wstring text = UiText(description);
    if (!keys.empty()) text += L" (" + keys + L")";
    tips_.Add(control, text, parts);
  };
  const auto mnemonic = [](HWND control) { return MnemonicKeyName(ControlText(control)); };
  tip(nameEdit_, TextCode::NameDescription, mnemonic(nameLabel_));
  tip(translateButton_, TextCode::TranslateDescription, mnemonic(translateButton_));
  // The picker's text is an edit box of its own, which takes the mouse there.
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  std::vector<HWND> pickerParts;
  if (GetComboBoxInfo(picker_, &combo) && combo.hwndItem != nullptr) pickerParts.push_back(combo.hwndItem);
  tip(picker_, TextCode::CharacterDescription, mnemonic(characterLabel_), pickerParts);
  tip(restoreButton_, TextCode::RestoreDescription, mnemonic(restoreButton_));
  tip(saveButton_, TextCode::SaveDescription, mnemonic(saveButton_) + L", Ctrl+S");
  tip(serialEdit_, TextCode::SerialDescription, mnemonic(serialLabel_));
  // The whole reading, which a long one does not show in its box.
  tips_.Add(readingText_, L"");
}

void MainWindow::NamePickerEntries() {
  // The space is a blank row in the list; a screen reader says "Space" for
  // it. Done when the picker first gets the keyboard, so start-up does not
  // wait for the accessibility service.
  if (pickerNamed_) return;
  pickerNamed_ = true;
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  if (!GetComboBoxInfo(picker_, &combo) || combo.hwndList == nullptr) return;
  const LRESULT space = SendMessageW(picker_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(L" "));
  if (space == CB_ERR) return;
  // List items are the list's children, counted from 1.
  screenReader_.SetName(combo.hwndList, static_cast<DWORD>(space + 1), UiText(TextCode::SpaceCharacter));
}

void MainWindow::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  font_.MakeFor(dpi);
  for (HWND control : {nameLabel_, nameEdit_, translateButton_, characterLabel_, picker_, restoreButton_, saveButton_,
                       serialLabel_, serialEdit_, readingLabel_, readingText_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  }
  Arrange();
}

void MainWindow::Arrange() {
  TextNeeds needs;
  const HDC dc = GetDC(window_);
  const HGDIOBJ old = SelectObject(dc, font_.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  needs.lineHeight = metrics.tmHeight;
  needs.nameLabel = TextWidth(dc, ControlText(nameLabel_));
  needs.characterLabel = TextWidth(dc, ControlText(characterLabel_));
  needs.serialLabel = TextWidth(dc, ControlText(serialLabel_));
  needs.translateButton = TextWidth(dc, ControlText(translateButton_));
  needs.restoreButton = TextWidth(dc, ControlText(restoreButton_));
  needs.saveButton = TextWidth(dc, ControlText(saveButton_));
  needs.readingLabel = TextWidth(dc, ControlText(readingLabel_));
  // In a proportional face the widest may be a kana (ぱ) or a capital (W).
  for (const std::u16string& entry : PickerEntries()) {
    const std::wstring character(entry.begin(), entry.end());
    SIZE size{};
    GetTextExtentPoint32W(dc, character.c_str(), static_cast<int>(character.size()), &size);
    needs.widestCharacter = std::max<int>(needs.widestCharacter, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // The name box's sunken border and the margins its font gives it, as the
  // box has them at its designed size, and room for the caret after the
  // last character.
  {
    const int width = ScaleToDpi(design::kNameEdit.width, dpi_);
    SetWindowPos(nameEdit_, nullptr, 0, 0, width, ScaleToDpi(design::kNameEdit.height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT text{};
    SendMessageW(nameEdit_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    needs.nameBoxChrome = width - (text.right - text.left) + ScaleToDpi(2, dpi_);
  }

  const double scale = LayoutScale(dpi_, needs);
  // Labels reach up to their control, so a longer translation still fits.
  RECT nameLabel = Scaled(design::kNameLabel, scale);
  nameLabel.right = Scaled(design::kNameEdit, scale).left - 1;
  RECT characterLabel = Scaled(design::kCharacterLabel, scale);
  characterLabel.right = Scaled(design::kPicker, scale).left - 1;
  RECT serialLabel = Scaled(design::kSerialLabel, scale);
  serialLabel.left = nameLabel.left;
  // The name box takes the room the longest name needs; the buttons and the
  // reading's right end move over with it, so the column stays aligned.
  const int growth = NameBoxGrowth(needs, scale);
  const auto movedOver = [growth](RECT rect) {
    OffsetRect(&rect, growth, 0);
    return rect;
  };
  RECT nameEdit = Scaled(design::kNameEdit, scale);
  nameEdit.right += growth;
  Place(nameLabel_, nameLabel);
  Place(nameEdit_, nameEdit);
  Place(translateButton_, movedOver(Scaled(design::kTranslateButton, scale)));
  Place(characterLabel_, characterLabel);
  Place(restoreButton_, movedOver(Scaled(design::kRestoreButton, scale)));
  Place(saveButton_, movedOver(Scaled(design::kSaveButton, scale)));
  Place(serialLabel_, serialLabel);
  Place(serialEdit_, Scaled(design::kSerialEdit, scale));
  RECT readingLabel = Scaled(design::kReadingLine, scale);
  readingLabel.right += growth;
  RECT readingText = readingLabel;
  readingLabel.right = readingLabel.left + needs.readingLabel;
  readingText.left = readingLabel.right + Scaled(DesignRect{0, 0, design::kReadingGap, 0}, scale).right;
  Place(readingLabel_, readingLabel);
  Place(readingText_, readingText);

  // The picker's box is as high as an edit box; its list shows sixteen rows.
  const RECT picker = Scaled(design::kPicker, scale);
  const int rowHeight = std::max<int>(metrics.tmHeight, Scaled(DesignRect{0, 0, 0, design::kPickerRowHeight}, scale).bottom);
  const int boxHeight = picker.bottom - picker.top;
  // The selection field sits inside a three-pixel frame.
  SendMessageW(picker_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max<int>(metrics.tmHeight, boxHeight - 6));
  SendMessageW(picker_, CB_SETITEMHEIGHT, 0, rowHeight);
  SetWindowPos(picker_, nullptr, picker.left, picker.top, picker.right - picker.left,
               boxHeight + design::kPickerRows * rowHeight + 2, SWP_NOZORDER | SWP_NOACTIVATE);

  // The window takes exactly the client area of the arrangement.
  RECT client = Scaled(DesignRect{0, 0, design::kClient.cx, design::kClient.cy}, scale);
  client.right += growth;
  const RECT outer = OuterRectFor(client, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), true,
                                  static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), dpi_);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  tips_.Arrange(font_.Get(), dpi_);
  InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace velmor
