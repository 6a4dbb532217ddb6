// The window's behaviour without a window: owns the open item, the values on
// screen and the loaded values they are compared with, takes the user's
// events and tells an EditorView what to show, tell and ask.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_view.h"
#include "editor/name_events.h"
#include "item/file_layer.h"
#include "item/item_document.h"
#include "editor/link_addresses.h"
#include "editor/read_progress_timing.h"
#include "editor/romaji_typing.h"
#include "editor/screen.h"

namespace velmor {

class ItemEditor {
 public:
  // Calls nothing on `view` while constructing; the window draws Current()
  // itself once it is built.
  explicit ItemEditor(EditorView& view, const FileCalls& fileCalls = DefaultFileCalls(),
                      LinkAddresses links = ConfiguredLinkAddresses(), Clock clock = SteadyMilliseconds);
  ItemEditor(const ItemEditor&) = delete;
  ItemEditor& operator=(const ItemEditor&) = delete;

  // --- The user's events. File failures are told to the user; none escapes.

  // Start-up: opens `startupFile`, or asks for a file when there is none.
  void Start(const std::optional<std::filesystem::path>& startupFile);
  // File > Open: asks about unsaved changes, then for a file, then opens it.
  void OpenRequested();
  // Opens a file into the window. While a load is under way (its progress
  // lets events in), further loads, opens and drops are ignored.
  void Load(const std::filesystem::path& path);
  // Files dropped on the window, in the order the desktop gave them: the
  // first opens here (after the unsaved-changes question), each further one
  // in a new copy of the program. A first file that cannot be read ends the
  // drop. The name box has the keyboard after a drop that shows an item.
  void FilesDropped(const std::vector<std::filesystem::path>& files);

  // The user's edit of the name box, in the name the editor last drew. With
  // romaji input on, what was typed, pasted or committed is composed into
  // kana, over a selection too, together with the letters still pending from
  // the last keys (never letters the name held otherwise). Line breaks, tabs
  // and other control characters are dropped, then what goes in is cut to
  // the name's limit; a refused or cut edit is drawn as taking the box's
  // change back (Screen::nameTakesBackLastChange).
  void NameEdited(const NameEdit& edit);
  // The same edit, made in a box that showed `shown` rather than the name
  // last drawn (a page whose user types ahead of the editor's answers): it is
  // moved onto the name first (RebaseEdit).
  void NameEditedIn(std::u16string_view shown, const NameEdit& edit);
  // The name box lost the keyboard: when it went to another control, with
  // romaji input on, the letters still pending settle (a pending n becomes
  // ん, others stay as typed).
  void NameLeft(NameLeftFor where);
  // Options > Romaji input's new state. Turning it off settles what is pending.
  void RomajiInputToggled(bool on);
  // F7 / F6, or their commands: the name box's selection [start, end), or the
  // whole name when start == end, turned into katakana / hiragana (pending
  // letters settle first; other letters stay letters).
  void KatakanaRequested(int selectionStart, int selectionEnd);
  void HiraganaRequested(int selectionStart, int selectionEnd);
  // The serial box's text as it now stands: full-width digits and signs are
  // read as ASCII and what no serial holds is dropped, and the box is drawn
  // so when that changed its text.
  void SerialEdited(std::u16string_view text);
  // A language option chosen (the checked one again is no change).
  void LanguageChosen(bool japanese);
  // The force option's new state; an item shown is read again with it, and
  // unsaved edits go.
  void ForceMaxNameLengthToggled(bool on);
  // A character picked or typed in the picker, and the name box's caret.
  // Picking the entry already shown places it again. Picks one after another
  // at the same caret (browsing the list) are drawn as one change.
  void CharacterPicked(std::u16string_view picked, int caret);
  // Text typed into the picker's own box: placed as a pick, and the list
  // opens at the entry it names, to go on browsing from there.
  void PickerTyped(std::u16string_view typed, int caret);

  void SaveRequested();
  // Ctrl+S, or Save's mnemonic: saves only while Save is enabled; otherwise
  // the key does nothing at all (it types nothing into a box either).
  void SaveShortcutPressed();
  // Brings back the values read from the file. The name box's undo takes
  // it back, serial and language included.
  void RestoreRequested();
  void TranslateRequested();
  void SupportRequested();

  // The window is to close: false when it must stay (the user cancelled the
  // unsaved-changes question, or a load is under way: it is stopped and the
  // window is closed through EditorView::Close once it is over).
  bool CloseRequested();

  // --- State, for drawing and for tests.
  const Screen& Current() const { return screen_; }
  const ItemDocument& Document() const { return document_; }
  const LinkAddresses& Links() const { return links_; }
  bool Loading() const { return loading_; }
  void SetClock(Clock clock) { timing_.SetClock(std::move(clock)); }

 private:
  // Opens `path`; false when a file failure was told to the user.
  bool LoadReporting(const std::filesystem::path& path);
  void LoadOrThrow(const std::filesystem::path& path);
  // Opens `path` into `document`, with the progress of a long read.
  OpenResult OpenShowingProgress(ItemDocument& document, const std::filesystem::path& path);
  // Whether `path` can be read and holds an item, read into a document of
  // its own; when not, the user is told why. The item shown stays as it is.
  bool HoldsAnItem(const std::filesystem::path& path);
  void ClearItem();
  void ShowFields(const ItemFields& fields);
  // After a box or the language changed: dirty again, and drawn.
  void Edited();
  // The unsaved-changes question; true when the action it guards may go on.
  bool ConfirmUnsavedChanges();
  void ReportFileError(const FileError& error);
  // Save; true when the file now holds what the screen shows.
  bool SaveReporting();
  // After a save found the file changed elsewhere: read it again, losing the
  // edits or saving them into it, or keep them; true when they were saved.
  bool AnswerChangedFile();
  // The fields the user changed from what was read; nothing for a field left as read.
  struct UserEdits {
    std::optional<std::u16string> name;
    std::optional<std::u16string> serial;
    std::optional<bool> japanese;
  };
  UserEdits EditsSinceRead() const;
  void Refresh();
  // With romaji input on, the name's pending letters settled; false when nothing changed.
  bool SettleRomaji();
  // The name as an edit leaves it, composed with romaji input on.
  TypedName EditedName(const std::u16string& name, PendingLetters pending, int start, int removed,
                       std::u16string_view inserted, bool composes) const;
  // The name's length as its limit counts it: pending letters as the one kana they will make.
  static int CountedLength(const std::u16string& name, PendingLetters pending);
  // F6/F7: `convert` applied to the selection or the whole name.
  void ConvertKana(int selectionStart, int selectionEnd, std::u16string (*convert)(std::u16string_view));
  bool ComputeDirty() const;
  int LimitForLanguage() const;
  std::filesystem::path OpenDialogFolder() const;

  EditorView& view_;
  const FileCalls& fileCalls_;
  ItemDocument document_;
  LinkAddresses links_;
  ReadProgressTiming timing_;
  Screen screen_;
  bool languageSelectable_ = false;
  bool loading_ = false;
  bool cancelRead_ = false;
  bool closeWhenLoaded_ = false;
  // The folder of the file last opened or tried in this run; empty: the home folder.
  std::filesystem::path lastFolder_;
  // The letters of romaji input still pending from the last keys; they
  // count as one character against the name's limit.
  PendingLetters pending_;
  // The last pick, while the name is as it left it: a pick at the same caret
  // goes on browsing.
  struct LastPick {
    int caret = 0;
    std::u16string name;
  };
  std::optional<LastPick> lastPick_;
  // The edits the last Restore replaced, while its name is still on screen.
  struct RestoredEdits {
    std::u16string name;
    std::u16string serial;
    bool japanese = true;
    std::u16string restoredName;
  };
  std::optional<RestoredEdits> undoRestore_;
};

}  // namespace velmor
