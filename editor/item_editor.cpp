#include "editor/item_editor.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "item/file_error.h"
#include "kana/kana_case.h"
#include "item/name_case.h"
#include "item/name_codec.h"
#include "editor/picker_entries.h"
#include "editor/picker_placement.h"
#include "kana/romaji_input.h"
#include "kana/romaji_reading.h"
#include "kana/utf8.h"
#include "editor/name_edit.h"
#include "editor/romaji_typing.h"
#include "editor/serial_characters.h"
#include "item/serial_text.h"

namespace velmor {

namespace {

constexpr std::int32_t kLargestSerial = 65535;

// The most letters that can be pending at once (the "lts" of "ltsu").
constexpr int kMaxPendingLetters = 3;

std::u16string Widened(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The serial box's value, or nothing when its text is not a serial. Only
// ASCII can be part of a serial, so any other character stands in as one
// that makes the text not parse.
std::optional<std::int32_t> SerialValue(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t unit : text) narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
  return ParseSerial(narrow);
}

// Characters a one-line name cannot hold: the C0 and C1 controls (line feed,
// carriage return, tab, next line...) and Unicode's line and paragraph separators.
bool BreaksTheLine(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Runs `action` when it goes out of scope, however the scope is left.
template <typename Action>
class AtExit {
 public:
  explicit AtExit(Action action) : action_(std::move(action)) {}
  ~AtExit() { action_(); }
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;

 private:
  Action action_;
};

}  // namespace

ItemEditor::ItemEditor(EditorView& view, const FileCalls& fileCalls, LinkAddresses links, Clock clock)
    : view_(view), fileCalls_(fileCalls), document_(fileCalls), links_(std::move(links)), timing_(std::move(clock)) {}

void ItemEditor::Start(const std::optional<std::filesystem::path>& startupFile) {
  if (startupFile) {
    LoadReporting(*startupFile);
    return;
  }
  if (const auto chosen = view_.AskForFile(OpenDialogFolder())) LoadReporting(*chosen);
}

void ItemEditor::OpenRequested() {
  if (loading_) return;
  if (!ConfirmUnsavedChanges()) return;
  const auto chosen = view_.AskForFile(OpenDialogFolder());
  if (!chosen) return;
  LoadReporting(*chosen);
  if (screen_.itemShown) view_.FocusName();
}

void ItemEditor::Load(const std::filesystem::path& path) { LoadReporting(path); }

void ItemEditor::FilesDropped(const std::vector<std::filesystem::path>& files) {
  if (files.empty() || loading_) return;
  // A drop replaces the item shown, so unsaved edits get the same question as File > Open.
  if (!ConfirmUnsavedChanges()) return;
  // A first file that cannot be read ends the drop; one without a record does not.
  if (!LoadReporting(files.front())) return;
  // Back to typing the name, as after File > Open: the load took the
  // keyboard from whichever control had it.
  if (screen_.itemShown) view_.FocusName();
  for (auto further = std::next(files.begin()); further != files.end(); ++further) view_.StartCopy(*further);
}

bool ItemEditor::LoadReporting(const std::filesystem::path& path) {
  // The next open dialog starts here, whether this open succeeds or not.
  if (!loading_) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    if (!error) lastFolder_ = file.parent_path();
  }
  try {
    LoadOrThrow(path);
    return true;
  } catch (const FileError& error) {
    ReportFileError(error);
    return false;
  }
}

void ItemEditor::LoadOrThrow(const std::filesystem::path& path) {
  // Nothing the progress lets through may start another open meanwhile.
  if (loading_) return;
  loading_ = true;
  cancelRead_ = false;
  const AtExit loaded([this] {
    loading_ = false;
    // Closing the window cancelled the open; now it can close.
    if (std::exchange(closeWhenLoaded_, false)) view_.Close();
  });
  ClearItem();
  Refresh();

  switch (OpenShowingProgress(document_, path)) {
    case OpenResult::Cancelled:
      // The user asked for it: the window stays empty, as after a failed
      // open, and there is nothing to tell them.
      return;
    case OpenResult::NotAnItemFile:
      view_.Tell({MessageCode::NotAnItemFile});
      return;
    case OpenResult::Opened:
      break;
  }
  screen_.file = path;
  ShowFields(document_.GetName(screen_.forceMaxNameLength));
}

OpenResult ItemEditor::OpenShowingProgress(ItemDocument& document, const std::filesystem::path& path) {
  timing_.Start();
  const AtExit progressOver([this] {
    if (timing_.Shown()) view_.EndReadProgress();
  });
  return document.Open(path, [this, &path](std::int64_t bytesDone, std::int64_t fileSize) {
    if (cancelRead_) return false;
    if (!timing_.ShouldShow(bytesDone, fileSize)) return true;
    const bool goOn = view_.ShowReadProgress(path, bytesDone, fileSize);
    // The user's events ran meanwhile; a close request among them cancels too.
    return goOn && !cancelRead_;
  });
}

bool ItemEditor::HoldsAnItem(const std::filesystem::path& path) {
  if (loading_) return false;
  loading_ = true;
  cancelRead_ = false;
  const AtExit loaded([this] {
    loading_ = false;
    if (std::exchange(closeWhenLoaded_, false)) view_.Close();
  });
  // Read into a document of its own, so the item shown stays until this one is known to be there.
  ItemDocument trial(fileCalls_);
  try {
    switch (OpenShowingProgress(trial, path)) {
      case OpenResult::Opened:
        return true;
      case OpenResult::NotAnItemFile:
        view_.Tell({MessageCode::NotAnItemFile});
        return false;
      case OpenResult::Cancelled:
        return false;
    }
  } catch (const FileError& error) {
    ReportFileError(error);
  }
  return false;
}

void ItemEditor::ClearItem() {
  undoRestore_.reset();
  // The serial row's visibility and the name limit stay as they were.
  screen_.itemShown = false;
  screen_.file.clear();
  screen_.japanese = true;
  screen_.name.clear();
  screen_.nameCaret.reset();
  screen_.nameTakesBackLastChange = false;
  pending_ = {};
  lastPick_.reset();
  screen_.picked.clear();
  screen_.serial.clear();
  screen_.dirty = false;
  languageSelectable_ = false;
}

void ItemEditor::ShowFields(const ItemFields& fields) {
  undoRestore_.reset();
  screen_.itemShown = true;
  screen_.serialShown = fields.serialShown;
  // A hidden serial box keeps its text.
  if (fields.serialShown) screen_.serial = Widened(std::to_string(fields.serial));
  screen_.japanese = fields.japanese;
  screen_.name = fields.name;
  screen_.nameCaret.reset();
  screen_.nameTakesBackLastChange = false;
  pending_ = {};
  lastPick_.reset();
  // A character left over from the last name would read as part of this one.
  screen_.picked.clear();
  languageSelectable_ = fields.languageSelectable;
  // What is shown now equals the baseline, whatever the boxes held before.
  screen_.dirty = ComputeDirty();
  Refresh();
}

int ItemEditor::CountedLength(const std::u16string& name, PendingLetters pending) {
  return static_cast<int>(name.size()) - pending.length + (pending.length > 0 ? 1 : 0);
}

TypedName ItemEditor::EditedName(const std::u16string& name, PendingLetters pending, int start, int removed,
                                 std::u16string_view inserted, bool composes) const {
  if (composes) return ComposeTyped(name, pending, start, removed, inserted);
  TypedName plain;
  plain.text = name.substr(0, start);
  plain.text.append(inserted);
  plain.caret = static_cast<int>(plain.text.size());
  plain.text.append(name, start + removed);
  return plain;
}

void ItemEditor::NameEditedIn(std::u16string_view shown, const NameEdit& edit) {
  NameEdited(RebaseEdit(edit, shown, screen_.name));
}

void ItemEditor::NameEdited(const NameEdit& edit) {
  const int size = static_cast<int>(screen_.name.size());
  int start = std::clamp(edit.start, 0, size);
  const int removed = std::clamp(edit.removed, 0, size - start);
  if (removed == 0 && edit.inserted.empty()) return;
  // What the box shows now, the editor's answer aside.
  const std::u16string inBox = screen_.name.substr(0, start) + edit.inserted + screen_.name.substr(start + removed);
  // The name is one line: line breaks, tabs and other control characters a
  // paste brings are dropped before anything is counted.
  std::u16string inserted;
  for (const char16_t c : edit.inserted) {
    if (!BreaksTheLine(c)) inserted += c;
  }
  const bool filtered = inserted.size() != edit.inserted.size();
  lastPick_.reset();

  // An undo that takes back Restore's name takes back its serial and language too.
  const bool undoesRestore = edit.how == NameEditKind::Undo && undoRestore_ &&
                             screen_.name == undoRestore_->restoredName && inBox == undoRestore_->name;
  const std::optional<RestoredEdits> restored = std::exchange(undoRestore_, std::nullopt);

  // What the user put in is held to the limit; what the box's history or the
  // window gives back was in the box before.
  const bool userText = edit.how == NameEditKind::Typed || edit.how == NameEditKind::Pasted ||
                        edit.how == NameEditKind::Committed || edit.how == NameEditKind::Redo;
  const bool composes = screen_.romajiInput && userText;
  // Letters pending elsewhere settle, as moving the caret away from them
  // does in an input method; an undo or the window's own change forgets them.
  std::u16string name = screen_.name;
  PendingLetters pending = pending_;
  if (!composes) {
    pending = {};
  } else if (!GoesOnFrom(pending, start, removed)) {
    const bool apart = pending.End() <= start || pending.start >= start + removed;
    if (apart) name = Settled(name, pending);
    pending = {};
  }

  // The limit counts kana, pending letters as the one they will make; a name
  // over it (after a switch to Japanese) may shrink but not grow.
  const int limit = std::max(screen_.nameLimit, CountedLength(screen_.name, pending_));
  const auto edited = [&](std::size_t keep) {
    return EditedName(name, pending, start, removed, std::u16string_view(inserted).substr(0, keep), composes);
  };
  const auto fits = [limit](const TypedName& typed) { return CountedLength(typed.text, typed.pending) <= limit; };
  TypedName result = edited(inserted.size());
  const bool cut = userText && !fits(result) && !inserted.empty();
  if (cut) {
    // Every key of romaji makes at least a quarter of a kana: what could
    // still fit is tried from the longest, keeping every character it can.
    std::size_t keep = std::min(inserted.size() - 1, static_cast<std::size_t>(4 * (limit + 2)));
    for (result = edited(keep); keep > 0 && !fits(result); result = edited(--keep)) {
    }
  }

  if (result.text == screen_.name) {
    // Nothing the box took stays: it goes back to the name it had, caret and all.
    screen_.nameCaret = result.caret;
    screen_.nameTakesBackLastChange = true;
    view_.Show(screen_);
    return;
  }
  if (undoesRestore) {
    screen_.serial = restored->serial;
    screen_.japanese = restored->japanese;
  }
  screen_.name = std::move(result.text);
  pending_ = result.pending;
  if (screen_.name == inBox) {
    // The box holds this text already, with the caret where the user left it.
    screen_.nameCaret.reset();
    screen_.nameTakesBackLastChange = false;
  } else {
    screen_.nameCaret = result.caret;
    // Kana composed from what was typed follow it, so that an undo gives
    // back the letters; what the editor dropped or cut replaces it.
    screen_.nameTakesBackLastChange = filtered || cut;
  }
  Edited();
}

void ItemEditor::NameLeft(NameLeftFor where) {
  if (where == NameLeftFor::AnotherControl && SettleRomaji()) Edited();
}

bool ItemEditor::SettleRomaji() {
  const PendingLetters pending = std::exchange(pending_, PendingLetters{});
  if (!screen_.romajiInput || !screen_.itemShown || pending.length == 0) return false;
  std::u16string settled = Settled(screen_.name, pending);
  if (settled == screen_.name) return false;
  screen_.name = std::move(settled);
  screen_.nameCaret = pending.End();
  screen_.nameTakesBackLastChange = false;
  lastPick_.reset();
  return true;
}

void ItemEditor::RomajiInputToggled(bool on) {
  if (on == screen_.romajiInput) return;
  const bool settled = !on && SettleRomaji();
  screen_.romajiInput = on;
  // Letters typed with the option off are never pending.
  pending_ = {};
  if (settled) {
    Edited();
  } else {
    Refresh();
  }
}

void ItemEditor::KatakanaRequested(int selectionStart, int selectionEnd) {
  ConvertKana(selectionStart, selectionEnd, ToKatakana);
}

void ItemEditor::HiraganaRequested(int selectionStart, int selectionEnd) {
  ConvertKana(selectionStart, selectionEnd, ToHiragana);
}

void ItemEditor::ConvertKana(int selectionStart, int selectionEnd,
                             std::u16string (*convert)(std::u16string_view)) {
  if (!screen_.itemShown) return;
  // Only letters still pending make kana first; other letters stay letters.
  // Settling keeps the name's length, so the selection still holds.
  const bool settled = SettleRomaji();
  const int size = static_cast<int>(screen_.name.size());
  int start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
  int end = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
  if (start == end) {
    start = 0;
    end = size;
  }
  const std::u16string converted = convert(std::u16string_view(screen_.name).substr(start, end - start));
  std::u16string name = screen_.name.substr(0, start) + converted + screen_.name.substr(end);
  if (name == screen_.name) {
    if (settled) Edited();
    return;
  }
  screen_.name = std::move(name);
  screen_.nameCaret = start + static_cast<int>(converted.size());
  screen_.nameTakesBackLastChange = false;
  lastPick_.reset();
  Edited();
}

void ItemEditor::SerialEdited(std::u16string_view text) {
  std::u16string accepted = AcceptedSerialText(text);
  if (accepted == screen_.serial) {
    // The box took something the rule drops: it goes back.
    if (accepted != text) view_.Show(screen_);
    return;
  }
  undoRestore_.reset();
  screen_.serial = std::move(accepted);
  Edited();
}

void ItemEditor::LanguageChosen(bool japanese) {
  if (japanese == screen_.japanese) return;
  undoRestore_.reset();
  screen_.japanese = japanese;
  Edited();
}

void ItemEditor::Edited() {
  if (screen_.itemShown) screen_.dirty = ComputeDirty();
  Refresh();
}

void ItemEditor::ForceMaxNameLengthToggled(bool on) {
  screen_.forceMaxNameLength = on;
  // Without an item it only affects the next open.
  if (!screen_.itemShown) {
    Refresh();
    return;
  }
  ShowFields(document_.GetName(on));
}

void ItemEditor::PickerTyped(std::u16string_view typed, int caret) {
  CharacterPicked(typed, caret);
  if (!typed.empty() && screen_.enabled.picker) view_.OpenPickerList(PickerEntryFor(typed));
}

void ItemEditor::CharacterPicked(std::u16string_view picked, int caret) {
  const bool pickChanged = picked != screen_.picked;
  screen_.picked = picked;
  // Picks at the same caret, the name as the last one left it: browsing.
  const bool browsing = lastPick_ && lastPick_->caret == caret && lastPick_->name == screen_.name;
  const bool settled = SettleRomaji();
  const auto placed = PlacePickedCharacter(
      {screen_.name, caret}, std::max(screen_.nameLimit, static_cast<int>(screen_.name.size())), picked);
  if (!placed) {
    if (pickChanged || settled) Edited();
    return;
  }
  screen_.name = placed->text;
  screen_.nameCaret = placed->caret;
  screen_.nameTakesBackLastChange = browsing;
  lastPick_ = LastPick{caret, screen_.name};
  Edited();
}

void ItemEditor::SaveRequested() { SaveReporting(); }

void ItemEditor::SaveShortcutPressed() {
  if (screen_.enabled.save) SaveReporting();
}

bool ItemEditor::SaveReporting() {
  if (!screen_.itemShown) return false;
  if (SettleRomaji()) Edited();
  // Checked before anything changes, so a refused name leaves even the serial box as typed.
  if (!NameIsLegal(UpperCaseName(screen_.name))) {
    view_.Tell({MessageCode::IllegalName});
    return false;
  }
  // A short-header item has no serial of its own; its hidden box counts for nothing.
  std::int32_t serial = document_.OrigSerial();
  if (screen_.serialShown) {
    const std::optional<std::int32_t> parsed = SerialValue(screen_.serial);
    if (!parsed) {
      view_.Tell({MessageCode::SerialNotANumber});
      return false;
    }
    // The record holds 16 bits; a wider value would be stored as another one.
    if (*parsed < 0 || *parsed > kLargestSerial) {
      view_.Tell({MessageCode::SerialOutOfRange});
      return false;
    }
    serial = *parsed;
    // The box shows the serial as it is stored before the file is written,
    // and keeps it so when the write fails.
    screen_.serial = Widened(std::to_string(serial));
    Refresh();
  }
  try {
    switch (document_.Save(screen_.name, serial, !screen_.japanese)) {
      case SaveResult::Saved:
        break;
      case SaveResult::Illegal:
        view_.Tell({MessageCode::IllegalName});
        return false;
      case SaveResult::RecordTooShort:
        view_.Tell({MessageCode::RecordTooShort});
        return false;
    }
  } catch (const FileError& error) {
    // One box says what happened and asks what to do about it.
    if (error.Code() == FileErrorCode::ChangedSinceOpened) return AnswerChangedFile();
    ReportFileError(error);
    return false;
  }
  // What the file now holds, read back from the record just written: the
  // name as stored (upper-cased, cut to the language's limit or at a "#"),
  // the serial as a number. It is the new baseline, as if the file had been
  // opened again.
  const std::size_t shownLength = screen_.name.size();
  ShowFields(document_.GetName(screen_.forceMaxNameLength));
  Message renamed{MessageCode::Renamed};
  if (screen_.name.size() < shownLength) renamed.nameCutTo = Utf8FromUtf16(screen_.name);
  view_.Tell(renamed);
  return true;
}

bool ItemEditor::AnswerChangedFile() {
  // Copies: the open replaces the document and the screen they belong to.
  const std::filesystem::path path = document_.FilePath();
  // Where the window cannot read the file again by its path (a browser's
  // copy of a file it was handed), the user picks it again; the box says so.
  const bool pickAgain = !view_.CanReadAgain(path);
  const ChangedFileChoice choice =
      view_.AskChangedFile({pickAgain ? MessageCode::ReloadChangedFileByPicking : MessageCode::ReloadChangedFile});
  if (choice == ChangedFileChoice::Cancel) return false;
  std::filesystem::path readFrom = path;
  if (pickAgain) {
    const std::optional<std::filesystem::path> picked = view_.AskForFile(OpenDialogFolder());
    // Not picked: as Cancel, the edits stay on screen.
    if (!picked) return false;
    readFrom = *picked;
  }
  // A file that no longer holds an item, or cannot be read, is said so and
  // leaves the edits on screen: nothing is lost before there is an item to
  // put them on.
  if (!HoldsAnItem(readFrom)) return false;
  const UserEdits edits = EditsSinceRead();
  if (!LoadReporting(readFrom) || !screen_.itemShown) return false;
  // A reload shows the other program's item; the edits are gone, nothing is saved.
  if (choice == ChangedFileChoice::Reload) return false;
  // Saving over it puts in only what the user changed, each field on its
  // own: a field they left alone keeps the other program's value.
  if (edits.name) screen_.name = *edits.name;
  if (edits.serial && screen_.serialShown) screen_.serial = *edits.serial;
  if (edits.japanese && screen_.enabled.language) screen_.japanese = *edits.japanese;
  Edited();
  return SaveReporting();
}

ItemEditor::UserEdits ItemEditor::EditsSinceRead() const {
  UserEdits edits;
  // Compared as dirtiness compares them: "012" is no edit of a serial of 12.
  if (screen_.name != document_.OrigName()) edits.name = screen_.name;
  if (screen_.serialShown && SerialValue(screen_.serial) != document_.OrigSerial()) edits.serial = screen_.serial;
  if (screen_.japanese != document_.OrigJapanese()) edits.japanese = screen_.japanese;
  return edits;
}

void ItemEditor::RestoreRequested() {
  if (!screen_.itemShown) return;
  // What Restore replaces, for an undo to bring back.
  if (screen_.dirty) undoRestore_ = RestoredEdits{screen_.name, screen_.serial, screen_.japanese, document_.OrigName()};
  screen_.japanese = document_.OrigJapanese();
  screen_.name = document_.OrigName();
  // Put in through the box's own editing, so its undo takes Restore back.
  screen_.nameCaret = static_cast<int>(screen_.name.size());
  screen_.nameTakesBackLastChange = false;
  pending_ = {};
  lastPick_.reset();
  screen_.picked.clear();
  screen_.serial = Widened(std::to_string(document_.OrigSerial()));
  screen_.dirty = false;
  Refresh();
}

void ItemEditor::TranslateRequested() { view_.OpenAddress(TranslationAddress(links_.translate, screen_.name)); }

void ItemEditor::SupportRequested() {
  if (!links_.support.empty()) view_.OpenAddress(links_.support);
}

bool ItemEditor::CloseRequested() {
  if (loading_) {
    // The document is being filled: stop the read first, close once it is over.
    cancelRead_ = true;
    closeWhenLoaded_ = true;
    return false;
  }
  if (!ConfirmUnsavedChanges()) return false;
  // The window is going; nothing more is drawn.
  document_.Release();
  ClearItem();
  return true;
}

bool ItemEditor::ConfirmUnsavedChanges() {
  if (!screen_.dirty) return true;
  switch (view_.AskSaveChanges({MessageCode::UnsavedChanges})) {
    case SaveChoice::Yes:
      // An illegal name, a failed save or a reload of the changed file
      // leaves the user something to look at: stay put.
      return SaveReporting();
    case SaveChoice::No:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

void ItemEditor::ReportFileError(const FileError& error) { view_.Tell(MessageFor(error)); }

bool ItemEditor::ComputeDirty() const {
  // Text that is not a serial differs from every stored one, so Save stays
  // at hand to say what is wrong with it.
  const bool serialDiffers = screen_.serialShown && SerialValue(screen_.serial) != document_.OrigSerial();
  return screen_.name != document_.OrigName() || serialDiffers ||
         screen_.japanese != document_.OrigJapanese();
}

int ItemEditor::LimitForLanguage() const {
  return screen_.japanese ? document_.MaxNameLen() : document_.MaxNameLenEnglish();
}

void ItemEditor::Refresh() {
  const bool shown = screen_.itemShown;
  if (shown) screen_.nameLimit = LimitForLanguage();
  // Pending letters count as the one kana they will make, as the limit
  // counts them, so the box's limit stays put while they are typed.
  screen_.nameMaxLength = std::max(screen_.nameLimit, CountedLength(screen_.name, pending_));
  // Room for the letters of one kana still being typed (the "ts" of "tsu").
  if (screen_.romajiInput) screen_.nameMaxLength += kMaxPendingLetters;
  screen_.reading = shown ? RomajiReading(screen_.name) : std::u16string();
  screen_.enabled.name = shown;
  screen_.enabled.serial = shown;
  screen_.enabled.picker = shown;
  screen_.enabled.translate = shown;
  screen_.enabled.restore = shown && screen_.dirty;
  screen_.enabled.save = shown && screen_.dirty;
  screen_.enabled.language = shown && languageSelectable_;
  screen_.enabled.share = shown && !screen_.dirty;
  view_.Show(screen_);
}

std::filesystem::path ItemEditor::OpenDialogFolder() const { return lastFolder_; }

}  // namespace velmor
