// The one window on Windows: standard controls laid out as designed, drawing
// the editor's Screen and forwarding the user's events to it. It decides
// nothing itself.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "editor/editor_view.h"
#include "editor/item_editor.h"
#include "win/read_progress_window.h"
#include "win/screen_reader_texts.h"
#include "win/tool_tips.h"
#include "win/user_boxes.h"
#include "win/window_font.h"

namespace velmor {

class MainWindow : public EditorView {
 public:
  explicit MainWindow(HINSTANCE instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Makes and shows the window; false when Windows refused.
  bool Create(int showCommand);
  HWND Handle() const { return window_; }
  ItemEditor& Editor() { return editor_; }

  // Makes the font and lays the window out for `dpi`, as a move to another
  // monitor does; public so tests can lay it out at any scale.
  void ApplyDpi(UINT dpi);

  // The window's part of the message loop: its shortcuts, then the dialog
  // keys (Tab, mnemonics). True when the message was handled.
  bool PreTranslate(MSG& message);

  // EditorView
  void Show(const Screen& screen) override;
  void Tell(const Message& message) override;
  SaveChoice AskSaveChanges(const Message& question) override;
  ChangedFileChoice AskChangedFile(const Message& question) override;
  std::optional<std::filesystem::path> AskForFile(const std::filesystem::path& folder) override;
  void StartCopy(const std::filesystem::path& file) override;
  void OpenAddress(const std::string& address) override;
  bool ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) override;
  void EndReadProgress() override;
  void OpenPickerList(std::optional<int> entry) override;
  void FocusName() override;
  void Close() override;

 protected:
  // Gives screen readers `description` to say after the name box's name and
  // value; empty takes it away. Virtual so tests can see it where Windows'
  // accessibility service keeps nothing (wine).
  virtual void DescribeName(const std::wstring& description);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // The name box's own keys (F6, F7), ahead of the box.
  static LRESULT CALLBACK NameBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self);

  // Building (main_window_controls.cpp).
  void BuildControls();
  void BuildMenu();
  void NamePickerEntries();
  void AddToolTips();
  void Arrange();
  void PlaceOnScreen();

  void OnCommand(int id, int code, HWND control);
  void OnPickerCommand(int code);
  void OnFilesDropped(HDROP drop);
  void OnActivate(bool active);
  // The picker's own box: its Ctrl+Z undoes the pick in the name box.
  static LRESULT CALLBACK PickerBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self);
  void OnKanaKey(bool katakana);
  // Moves the focus as a dialog does: an edit box's text gets selected.
  void FocusControl(HWND control);
  bool CanTakeFocus(HWND control) const;
  static HWND FirstTabStop(HWND window);
  // Keeps the keyboard usable when drawing disabled the focused control.
  void KeepFocusUsable();

  std::u16string TextOf(HWND control) const;
  void SetTextOf(HWND control, const std::u16string& text);
  int NameCaret() const;
  // `box` changed to `text` through its own editing, so that Ctrl+Z takes
  // the change back: only the part that differs is replaced.
  void ReplaceDifferingPart(HWND box, const std::u16string& text);
  // The message's box, with the buttons, default and Escape answer of its entry.
  BoxButton ShowMessage(const Message& message);

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND nameLabel_ = nullptr;
  HWND nameEdit_ = nullptr;
  HWND translateButton_ = nullptr;
  HWND characterLabel_ = nullptr;
  HWND picker_ = nullptr;
  HWND restoreButton_ = nullptr;
  HWND saveButton_ = nullptr;
  HWND serialLabel_ = nullptr;
  HWND serialEdit_ = nullptr;
  HWND readingLabel_ = nullptr;
  HWND readingText_ = nullptr;
  HMENU menu_ = nullptr;
  HMENU fileMenu_ = nullptr;
  HMENU optionsMenu_ = nullptr;
  HACCEL shortcuts_ = nullptr;

  WindowFont font_;
  UINT dpi_ = 96;
  // The control that had the keyboard when the window last lost it.
  HWND lastFocus_ = nullptr;
  // Set while the window draws a Screen: its own changes are no user's events.
  bool drawing_ = false;
  // The kind of edit the name box is making while it handles a message, and
  // where its selection began before (-1: not known).
  NameEditKind nameEditKind_ = NameEditKind::Typed;
  int nameEditFrom_ = -1;
  bool pickerNamed_ = false;
  ScreenReaderTexts screenReader_;
  ToolTips tips_;
  // The reading last given to screen readers as the name box's description.
  std::u16string describedReading_;
  std::unique_ptr<ReadProgressWindow> progress_;

  // Last, so the window's handles exist whenever the editor calls back.
  ItemEditor editor_;
};

}  // namespace velmor
