#include "win/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <utility>

#include "win/control_ids.h"
#include "editor/differing_part.h"
#include "editor/name_edit.h"
#include "win/dpi.h"
#include "i18n/message.h"
#include "editor/title_and_filters.h"
#include "win/shell_launch.h"
#include "win/ui_text.h"
#include "win/window_layout.h"

namespace velmor {
namespace {

constexpr wchar_t kClassName[] = L"VelmorMainWindow";

std::wstring ProgramTitle() { return WideFromUtf8(CaptionText(MessageCaption::ProgramTitle)); }

// The message's text in the interface language, with the system's error
// number filled in.
std::wstring MessageText(const Message& message) { return WideFromUtf8(TextOf(message, InterfaceLanguage())); }

std::wstring CaptionFor(const Message& message) {
  const MessageCaption caption = EntryOf(message.code).caption;
  if (caption == MessageCaption::ProgramTitle) return ProgramTitle();
  return WideFromUtf8(CaptionText(caption, InterfaceLanguage()));
}

BoxIcon IconFor(const Message& message) {
  switch (EntryOf(message.code).icon) {
    case MessageIcon::Information:
      return BoxIcon::Information;
    case MessageIcon::Warning:
      return BoxIcon::Warning;
    case MessageIcon::Error:
      break;
  }
  return BoxIcon::Error;
}

bool IsChildOf(HWND parent, HWND control) { return control != nullptr && IsChild(parent, control); }

// The window's own control that holds `focus`: the picker for its edit box.
// Tab order is known between the window's controls only.
HWND ControlOf(HWND window, HWND focus) {
  while (focus != nullptr && GetParent(focus) != window) focus = GetParent(focus);
  return focus;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance), editor_(*this) {}

MainWindow::~MainWindow() {
  if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
}

bool MainWindow::Create(int showCommand) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance_;
  // The program's icon, when the build gave it one.
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  // Registered once per process; tests make several windows.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  BuildMenu();
  // A fixed single border, the system menu and minimize only.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, ProgramTitle().c_str(), style, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu_, instance_, this);
  if (window_ == nullptr) return false;
  BuildControls();
  ApplyDpi(WindowDpi(window_));
  PlaceOnScreen();
  DragAcceptFiles(window_, TRUE);
  Show(editor_.Current());
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return true;
}

void MainWindow::PlaceOnScreen() {
  // Where it was designed to appear, kept inside the work area.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = std::max<int>(work.left, std::min<int>(work.left + ScaleToDpi(design::kScreenPosition.x, dpi_),
                                                          work.right - width));
  const int top = std::max<int>(work.top, std::min<int>(work.top + ScaleToDpi(design::kScreenPosition.y, dpi_),
                                                        work.bottom - height));
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MainWindow::PreTranslate(MSG& message) {
  if (window_ == nullptr) return false;
  if (shortcuts_ != nullptr && TranslateAcceleratorW(window_, shortcuts_, &message)) return true;
  return IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT CALLBACK MainWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Dispatch(message, wParam, lParam);
}

LRESULT MainWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NEXTDLGCTL: {
      // IsDialogMessage asks for this on Tab and on a label's mnemonic; a
      // plain window must move the focus itself.
      HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                : GetNextDlgTabItem(window_, ControlOf(window_, GetFocus()), wParam != 0 ? TRUE : FALSE);
      FocusControl(target);
      return 0;
    }
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SETFOCUS:
      OnActivate(true);
      return 0;
    case WM_DROPFILES:
      OnFilesDropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DPICHANGED: {
      // Where Windows suggests on the new monitor, at the size the new scale needs.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
      ApplyDpi(HIWORD(wParam));
      return 0;
    }
    case WM_SETTINGCHANGE:
      // The user changed the message font.
      if (wParam == SPI_SETNONCLIENTMETRICS) ApplyDpi(dpi_);
      break;
    case WM_CLOSE:
      if (editor_.CloseRequested()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      DescribeName(L"");
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  // Where the keyboard is, for when the window gets it back: when a box
  // comes up the window is disabled first, so at deactivation it is gone.
  if (code == EN_SETFOCUS || code == BN_SETFOCUS || (id == kPickerId && code == CBN_SETFOCUS)) {
    if (control != nullptr) lastFocus_ = control;
  }
  if (id == kPickerId) {
    OnPickerCommand(code);
    return;
  }
  if (drawing_) return;
  switch (id) {
    case kNameEditId:
      // One replacement: from where the box's selection began before the
      // message that made it, to the caret after it.
      if (code == EN_CHANGE) {
        editor_.NameEdited(EditBetween(editor_.Current().name, TextOf(nameEdit_), std::exchange(nameEditFrom_, -1),
                                       NameCaret(), nameEditKind_));
      }
      // The keyboard gone to another control of this window, or elsewhere for a while.
      if (code == EN_KILLFOCUS) {
        editor_.NameLeft(IsChild(window_, GetFocus()) ? NameLeftFor::AnotherControl : NameLeftFor::AWhile);
      }
      return;
    case kSerialEditId:
      if (code == EN_CHANGE) editor_.SerialEdited(TextOf(serialEdit_));
      return;
    case kTranslateButtonId:
      if (code == BN_CLICKED) editor_.TranslateRequested();
      return;
    case kRestoreButtonId:
      if (code == BN_CLICKED) editor_.RestoreRequested();
      return;
    case kSaveButtonId:
      if (code == BN_CLICKED) editor_.SaveRequested();
      return;
    case kSaveShortcut:
      editor_.SaveShortcutPressed();
      return;
    case kOpenCommand:
      editor_.OpenRequested();
      return;
    case kExitCommand:
      SendMessageW(window_, WM_CLOSE, 0, 0);
      return;
    case kJapaneseCommand:
    case kEnglishCommand:
      editor_.LanguageChosen(id == kJapaneseCommand);
      return;
    case kForceMaxNameLengthCommand:
      editor_.ForceMaxNameLengthToggled(!editor_.Current().forceMaxNameLength);
      return;
    case kRomajiInputCommand:
      editor_.RomajiInputToggled(!editor_.Current().romajiInput);
      return;
    case kKatakanaCommand:
    case kHiraganaCommand:
      OnKanaKey(id == kKatakanaCommand);
      return;
    default:
      return;
  }
}

void MainWindow::OnPickerCommand(int code) {
  switch (code) {
    case CBN_SETFOCUS:
      NamePickerEntries();
      return;
    case CBN_SELCHANGE:
    case CBN_SELENDOK: {
      // Browsing the list with the arrow keys shows each entry in the name at
      // once; choosing the entry already shown places it again.
      if (drawing_) return;
      const LRESULT index = SendMessageW(picker_, CB_GETCURSEL, 0, 0);
      if (index == CB_ERR) return;
      wchar_t entry[8] = {};
      if (SendMessageW(picker_, CB_GETLBTEXTLEN, index, 0) >= 8) return;
      SendMessageW(picker_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry));
      const std::wstring picked(entry);
      editor_.CharacterPicked(std::u16string(picked.begin(), picked.end()), NameCaret());
      return;
    }
    case CBN_EDITCHANGE: {
      if (drawing_) return;
      editor_.PickerTyped(TextOf(picker_), NameCaret());
      return;
    }
    default:
      return;
  }
}

void MainWindow::OnFilesDropped(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, index, name.data(), length + 1);
    name.resize(length);
    files.emplace_back(name);
  }
  // Released before any box comes up, so Explorer is not kept waiting.
  DragFinish(drop);
  editor_.FilesDropped(files);
}

LRESULT CALLBACK MainWindow::NameBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) {
  // F7 katakana, F6 hiragana, as Japanese input methods have them; with
  // Ctrl or Shift they are some other program's keys.
  if (message == WM_KEYDOWN && (wParam == VK_F6 || wParam == VK_F7) && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_SHIFT) >= 0) {
    reinterpret_cast<MainWindow*>(self)->OnKanaKey(wParam == VK_F7);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, NameBoxProcedure, 0);
  // What kind of edit the box makes while it handles this message, for the
  // change it reports meanwhile: a paste (Ctrl+V, Shift+Insert, the menu),
  // its own undo (Ctrl+Z, the menu), an input method's text; anything else
  // is typing.
  NameEditKind kind = NameEditKind::Typed;
  bool edits = true;
  switch (message) {
    case WM_PASTE:
      kind = NameEditKind::Pasted;
      break;
    case WM_UNDO:
    case EM_UNDO:
      kind = NameEditKind::Undo;
      break;
    case WM_CHAR:
      if (wParam == 0x1A) kind = NameEditKind::Undo;  // Ctrl+Z
      break;
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
      kind = NameEditKind::Committed;
      break;
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_CLEAR:
      break;
    default:
      edits = false;
      break;
  }
  auto* window = reinterpret_cast<MainWindow*>(self);
  if (!edits || window->drawing_) return DefSubclassProc(box, message, wParam, lParam);
  const NameEditKind outer = std::exchange(window->nameEditKind_, kind);
  DWORD start = 0;
  DWORD end = 0;
  DefSubclassProc(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int outerFrom = std::exchange(window->nameEditFrom_, static_cast<int>(std::min(start, end)));
  // A paste goes in whole, so that the editor drops what a name cannot hold
  // before it cuts the rest to the limit; drawing its answer sets the limit again.
  if (message == WM_PASTE) DefSubclassProc(box, EM_SETLIMITTEXT, 0, 0);
  const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
  if (message == WM_PASTE) {
    DefSubclassProc(box, EM_SETLIMITTEXT, static_cast<WPARAM>(window->editor_.Current().nameMaxLength), 0);
  }
  window->nameEditKind_ = outer;
  window->nameEditFrom_ = outerFrom;
  return result;
}

LRESULT CALLBACK MainWindow::PickerBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR self) {
  // What the picker changes is the name, so Ctrl+Z (and the box's Undo) take
  // the pick back there, not the one character in the picker's box.
  if ((message == WM_CHAR && wParam == 0x1A) || message == WM_UNDO || message == EM_UNDO) {
    SendMessageW(reinterpret_cast<MainWindow*>(self)->nameEdit_, EM_UNDO, 0, 0);
    return TRUE;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, PickerBoxProcedure, 0);
  return DefSubclassProc(box, message, wParam, lParam);
}

void MainWindow::OnKanaKey(bool katakana) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(nameEdit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (katakana) {
    editor_.KatakanaRequested(static_cast<int>(start), static_cast<int>(end));
  } else {
    editor_.HiraganaRequested(static_cast<int>(start), static_cast<int>(end));
  }
}

void MainWindow::OnActivate(bool active) {
  if (!active) {
    // Remembered, as a dialog does, so a box or another program closing gives it back.
    if (HWND focus = GetFocus(); IsChildOf(window_, focus)) lastFocus_ = focus;
    return;
  }
  HWND target = ControlOf(window_, lastFocus_);
  // A control disabled meanwhile (Save, once saved) hands over to the name box.
  if (!CanTakeFocus(target)) target = nameEdit_;
  if (!CanTakeFocus(target)) target = FirstTabStop(window_);
  if (target != nullptr) SetFocus(target);
}

void MainWindow::FocusControl(HWND control) {
  if (control == nullptr) return;
  SetFocus(control);
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

bool MainWindow::CanTakeFocus(HWND control) const {
  return control != nullptr && IsWindowEnabled(control) && IsWindowVisible(control);
}

HWND MainWindow::FirstTabStop(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(child) && IsWindowVisible(child)) {
      return child;
    }
  }
  return nullptr;
}

void MainWindow::KeepFocusUsable() {
  if (GetActiveWindow() != window_) return;
  const HWND focus = GetFocus();
  // Nothing of the window has the keyboard when the control that had it was
  // just disabled (Save, once saved), or when nothing could take it yet (the
  // window came up empty): the name box takes it, else the first control.
  if (focus != nullptr && focus != window_ && CanTakeFocus(ControlOf(window_, focus))) return;
  if (CanTakeFocus(nameEdit_)) {
    FocusName();
  } else if (const HWND first = FirstTabStop(window_)) {
    SetFocus(first);
  }
}

std::u16string MainWindow::TextOf(HWND control) const {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return std::u16string(text.begin(), text.end());
}

void MainWindow::SetTextOf(HWND control, const std::u16string& text) {
  if (TextOf(control) == text) return;
  const std::wstring wide(text.begin(), text.end());
  SetWindowTextW(control, wide.c_str());
}

int MainWindow::NameCaret() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(nameEdit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

void MainWindow::ReplaceDifferingPart(HWND box, const std::u16string& text) {
  const DifferingPart part = FindDifferingPart(TextOf(box), text);
  const std::wstring replacement(part.inserted.begin(), part.inserted.end());
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(part.start), static_cast<LPARAM>(part.start + part.removed));
  SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
}

void MainWindow::Show(const Screen& screen) {
  if (window_ == nullptr) return;
  const bool wasDrawing = std::exchange(drawing_, true);

  // The file's name, "*" while there are unsaved changes, then the program;
  // message boxes keep the program's name alone.
  const std::wstring fileName = screen.file.empty() ? std::wstring() : screen.file.filename().wstring();
  const std::u16string title = WindowTitle(std::u16string(fileName.begin(), fileName.end()), screen.dirty);
  if (TextOf(window_) != title) SetWindowTextW(window_, std::wstring(title.begin(), title.end()).c_str());

  SendMessageW(nameEdit_, EM_SETLIMITTEXT, static_cast<WPARAM>(screen.nameMaxLength), 0);
  if (TextOf(nameEdit_) != screen.name) {
    // An edit of the user's own (a pick, romaji composing, F6/F7) comes with
    // a caret and can be undone; a new name replaces the old one outright.
    if (screen.nameCaret) {
      // What the editor refused, cut or filtered, or the pick that browsing
      // goes on from, is taken back first, so that Ctrl+Z takes back the whole.
      if (screen.nameTakesBackLastChange && SendMessageW(nameEdit_, EM_CANUNDO, 0, 0) != FALSE) {
        SendMessageW(nameEdit_, EM_UNDO, 0, 0);
      }
      ReplaceDifferingPart(nameEdit_, screen.name);
    } else {
      SetTextOf(nameEdit_, screen.name);
    }
    // A new name puts the caret at its end, as typing would leave it.
    const int caret = screen.nameCaret.value_or(static_cast<int>(screen.name.size()));
    SendMessageW(nameEdit_, EM_SETSEL, caret, caret);
  } else if (screen.nameCaret) {
    SendMessageW(nameEdit_, EM_SETSEL, *screen.nameCaret, *screen.nameCaret);
  }
  SetTextOf(readingText_, screen.reading);
  if (screen.reading != describedReading_) {
    describedReading_ = screen.reading;
    DescribeName(std::wstring(screen.reading.begin(), screen.reading.end()));
    tips_.SetText(readingText_, std::wstring(screen.reading.begin(), screen.reading.end()));
  }

  if (screen.picked.empty()) {
    if (SendMessageW(picker_, CB_GETCURSEL, 0, 0) != CB_ERR) SendMessageW(picker_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetTextOf(picker_, screen.picked);
  } else if (SendMessageW(picker_, CB_GETDROPPEDSTATE, 0, 0) == FALSE) {
    // While the list is down it shows the pick itself.
    SetTextOf(picker_, screen.picked);
  }

  // Through the box's own editing, so the caret stays where the user typed.
  if (TextOf(serialEdit_) != screen.serial) ReplaceDifferingPart(serialEdit_, screen.serial);
  const int serialShow = screen.serialShown ? SW_SHOWNA : SW_HIDE;
  ShowWindow(serialLabel_, serialShow);
  ShowWindow(serialEdit_, serialShow);

  CheckMenuRadioItem(optionsMenu_, kJapaneseCommand, kEnglishCommand,
                     screen.japanese ? kJapaneseCommand : kEnglishCommand, MF_BYCOMMAND);
  const UINT language = MF_BYCOMMAND | (screen.enabled.language ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(optionsMenu_, kJapaneseCommand, language);
  EnableMenuItem(optionsMenu_, kEnglishCommand, language);
  const UINT kana = MF_BYCOMMAND | (screen.enabled.name ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(optionsMenu_, kKatakanaCommand, kana);
  EnableMenuItem(optionsMenu_, kHiraganaCommand, kana);
  CheckMenuItem(optionsMenu_, kForceMaxNameLengthCommand,
                MF_BYCOMMAND | (screen.forceMaxNameLength ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(optionsMenu_, kRomajiInputCommand, MF_BYCOMMAND | (screen.romajiInput ? MF_CHECKED : MF_UNCHECKED));

  const std::pair<HWND, bool> enabled[] = {
      {nameEdit_, screen.enabled.name},       {serialEdit_, screen.enabled.serial},
      {picker_, screen.enabled.picker},       {translateButton_, screen.enabled.translate},
      {restoreButton_, screen.enabled.restore}, {saveButton_, screen.enabled.save},
  };
  for (const auto& [control, on] : enabled) {
    if ((IsWindowEnabled(control) != FALSE) != on) EnableWindow(control, on ? TRUE : FALSE);
  }
  KeepFocusUsable();
  drawing_ = wasDrawing;
}

BoxButton MainWindow::ShowMessage(const Message& message) {
  const std::wstring text = MessageText(message);
  const std::wstring detail = WideFromUtf8(DetailOf(message, InterfaceLanguage()));
  const BoxButtons& buttons = ButtonsOf(message.code);
  // Buttons of the program's own answers say what they do, and then the
  // whole row is in the program's language; otherwise Windows' words.
  std::vector<std::wstring> texts;
  const auto isOwn = [](BoxButton button) { return button == BoxButton::Reload || button == BoxButton::SaveOver; };
  if (std::any_of(buttons.buttons.begin(), buttons.buttons.end(), isOwn)) {
    for (const BoxButton button : buttons.buttons) texts.push_back(WideFromUtf8(ButtonText(button, InterfaceLanguage())));
  }
  return ShowBox(window_, text, detail, CaptionFor(message), IconFor(message), buttons, texts);
}

void MainWindow::Tell(const Message& message) { ShowMessage(message); }

SaveChoice MainWindow::AskSaveChanges(const Message& question) { return SaveChoiceOf(ShowMessage(question)); }

ChangedFileChoice MainWindow::AskChangedFile(const Message& question) {
  return ChangedFileChoiceOf(ShowMessage(question));
}

std::optional<std::filesystem::path> MainWindow::AskForFile(const std::filesystem::path& folder) {
  return velmor::AskForFile(window_, folder);
}

void MainWindow::StartCopy(const std::filesystem::path& file) { StartCopyWith(file); }

void MainWindow::OpenAddress(const std::string& address) {
  // Percent-encoded, so ASCII only.
  OpenAddressInBrowser(WideFromUtf8(address));
}

bool MainWindow::ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) {
  if (!progress_) progress_ = std::make_unique<ReadProgressWindow>(instance_, window_, font_.Get(), dpi_, file);
  return progress_->Update(bytesDone, fileSize);
}

void MainWindow::EndReadProgress() { progress_.reset(); }

void MainWindow::OpenPickerList(std::optional<int>) {
  if (SendMessageW(picker_, CB_GETDROPPEDSTATE, 0, 0) == FALSE) SendMessageW(picker_, CB_SHOWDROPDOWN, TRUE, 0);
}

void MainWindow::FocusName() {
  if (!IsWindowEnabled(nameEdit_)) return;
  // Ready to go on typing: the caret at the end, nothing selected.
  SetFocus(nameEdit_);
  const int end = GetWindowTextLengthW(nameEdit_);
  SendMessageW(nameEdit_, EM_SETSEL, end, end);
}

void MainWindow::DescribeName(const std::wstring& description) {
  screenReader_.SetDescription(nameEdit_, description);
}

void MainWindow::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

}  // namespace velmor
