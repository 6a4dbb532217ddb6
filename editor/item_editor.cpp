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
#include "editor/romaji_typing.h"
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

// Characters a one-line name cannot hold: the C0 controls (line feed,
// carriage return, tab...) and Unicode's line and paragraph separators.
bool BreaksTheLine(char16_t c) { return c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029; }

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
  pendingLetters_ = 0;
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
  pendingLetters_ = 0;
  // A character left over from the last name would read as part of this one.
  screen_.picked.clear();
  languageSelectable_ = fields.languageSelectable;
  // What is shown now equals the baseline, whatever the boxes held before.
  screen_.dirty = ComputeDirty();
  Refresh();
}

void ItemEditor::NameEdited(std::u16string_view edited, NameEditKind kind, std::optional<int> caret) {
  if (edited == screen_.name) return;
  // The name is one line: line breaks, tabs and other control characters a
  // paste brings are dropped, and the box is drawn without them.
  std::u16string oneLine;
  const int caretGiven = caret.value_or(static_cast<int>(edited.size()));
  int at = caretGiven;
  for (std::size_t i = 0; i < edited.size(); ++i) {
    if (BreaksTheLine(edited[i])) {
      if (static_cast<int>(i) < caretGiven) --at;
      continue;
    }
    oneLine += edited[i];
  }
  const bool dropped = oneLine.size() != edited.size();
  const std::u16string_view text = oneLine;
  if (dropped && text == screen_.name) {
    screen_.nameCaret = at;
    view_.Show(screen_);
    return;
  }
  // An undo that takes back Restore's name takes back its serial and language too.
  if (kind == NameEditKind::UndoRedo && undoRestore_ && screen_.name == undoRestore_->restoredName &&
      text == undoRestore_->name) {
    screen_.serial = undoRestore_->serial;
    screen_.japanese = undoRestore_->japanese;
  }
  undoRestore_.reset();
  const bool composes = kind == NameEditKind::Typed || kind == NameEditKind::Pasted;
  if (screen_.romajiInput && composes) {
    if (const std::optional<TypedName> typed = ComposeTyped(screen_.name, text, at)) {
      // The limit counts kana: pending letters count as the one they will make.
      const int pendingCount = typed->pendingLetters > 0 ? 1 : 0;
      const int counted = static_cast<int>(typed->text.size()) - typed->pendingLetters + pendingCount;
      const int before = static_cast<int>(screen_.name.size()) - pendingLetters_ + (pendingLetters_ > 0 ? 1 : 0);
      if (counted > std::max(screen_.nameLimit, before)) {
        // Over the limit: the box goes back to the name it had, caret and all.
        screen_.nameCaret = at - static_cast<int>(text.size() - screen_.name.size());
        view_.Show(screen_);
        return;
      }
      screen_.name = typed->text;
      screen_.nameCaret = typed->caret;
      pendingLetters_ = typed->pendingLetters;
      Edited();
      return;
    }
  }
  screen_.name = text;
  // The box holds this text already, with the caret where the user left it;
  // unless something was dropped from it.
  screen_.nameCaret.reset();
  if (dropped) screen_.nameCaret = at;
  pendingLetters_ = 0;
  Edited();
}

void ItemEditor::NameLeft(NameLeftFor where) {
  if (where == NameLeftFor::AnotherControl && SettleRomaji()) Edited();
}

bool ItemEditor::SettleRomaji() {
  const int pending = std::exchange(pendingLetters_, 0);
  if (!screen_.romajiInput || !screen_.itemShown || pending == 0 || !screen_.nameCaret) return false;
  // Only the letters still pending, just before the caret composing left:
  // other letters (given back by an undo, typed with the option off) stay.
  const int end = *screen_.nameCaret;
  const int start = end - pending;
  if (start < 0 || end > static_cast<int>(screen_.name.size())) return false;
  const std::u16string settled = RomajiToKana(std::u16string_view(screen_.name).substr(start, pending));
  if (settled == std::u16string_view(screen_.name).substr(start, pending)) return false;
  screen_.name.replace(start, pending, settled);
  screen_.nameCaret = start + static_cast<int>(settled.size());
  return true;
}

void ItemEditor::RomajiInputToggled(bool on) {
  if (on == screen_.romajiInput) return;
  const bool settled = !on && SettleRomaji();
  screen_.romajiInput = on;
  pendingLetters_ = 0;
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
  const int size = static_cast<int>(screen_.name.size());
  int start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
  int end = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
  if (start == end) {
    start = 0;
    end = size;
  }
  const std::u16string_view part = std::u16string_view(screen_.name).substr(start, end - start);
  std::u16string converted = convert(screen_.romajiInput ? RomajiToKana(part) : std::u16string(part));
  std::u16string name = screen_.name.substr(0, start) + converted + screen_.name.substr(end);
  pendingLetters_ = 0;
  if (name == screen_.name) return;
  screen_.name = std::move(name);
  screen_.nameCaret = start + static_cast<int>(converted.size());
  Edited();
}

void ItemEditor::SerialEdited(std::u16string_view text) {
  if (text == screen_.serial) return;
  undoRestore_.reset();
  screen_.serial = text;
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
  const auto placed = PlacePickedCharacter(
      {screen_.name, caret}, std::max(screen_.nameLimit, static_cast<int>(screen_.name.size())), picked);
  if (!placed) {
    if (pickChanged) Refresh();
    return;
  }
  screen_.name = placed->text;
  screen_.nameCaret = placed->caret;
  pendingLetters_ = 0;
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
    if (document_.Save(screen_.name, serial, !screen_.japanese) == SaveResult::Illegal) {
      view_.Tell({MessageCode::IllegalName});
      return false;
    }
  } catch (const FileError& error) {
    // One box says what happened and asks what to do about it.
    if (error.Code() == FileErrorCode::ChangedSinceOpened) return AnswerChangedFile();
    ReportFileError(error);
    return false;
  }
  // What the file now holds, read back from the record just written: the
  // name as stored (upper-cased, cut to the language's limit), the serial as
  // a number. It is the new baseline, as if the file had been opened again.
  ShowFields(document_.GetName(screen_.forceMaxNameLength));
  view_.Tell({MessageCode::Renamed});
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
  pendingLetters_ = 0;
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
  const int counted = static_cast<int>(screen_.name.size()) - pendingLetters_ + (pendingLetters_ > 0 ? 1 : 0);
  screen_.nameMaxLength = std::max(screen_.nameLimit, counted);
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
  view_.Show(screen_);
}

std::filesystem::path ItemEditor::OpenDialogFolder() const { return lastFolder_; }

}  // namespace velmor
