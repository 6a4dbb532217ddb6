/*
 * Decides what each message box says, its caption, icon and buttons, and what Return and Escape
 * answer. One constant table has an entry for each message code, in the order of the codes, so a
 * lookup is a plain index; compile-time checks stop the build when the order or the answers do not
 * fit. A file error becomes a message through MessageFor, and TextOf then takes the entry's text
 * in the wanted language and fills in a file name or number. Nothing here changes at run time, so
 * the functions need no order of calls.
 */
#include "i18n/message.h"

#include <array>
#include <cstddef>
#include <string>

namespace velmor {

namespace {

// What the user can answer: OK to what they are told; Yes (the default),
// No or Cancel to the unsaved-changes question; Reload, Save over it or
// Cancel to a changed file, where the default keeps the edits and saves
// nothing. Escape, or closing a box any other way, never saves or loses an edit.
constexpr BoxButton kOkButton[] = {BoxButton::Ok};
// The order matters: PositionOf returns an index into this list. Cancel stands last here and in
// the changed-file list, so PositionOf's fallback lands on it.
constexpr BoxButton kYesNoCancelButtons[] = {BoxButton::Yes, BoxButton::No, BoxButton::Cancel};
constexpr BoxButton kChangedFileButtons[] = {BoxButton::Reload, BoxButton::SaveOver, BoxButton::Cancel};
constexpr BoxButtons kTold{kOkButton, BoxButton::Ok, BoxButton::Ok};
constexpr BoxButtons kSaveQuestion{kYesNoCancelButtons, BoxButton::Yes, BoxButton::Cancel};
// Return and Escape both cancel, because Reload would drop the edits and SaveOver would overwrite
// the changed file.
constexpr BoxButtons kChangedFileQuestion{kChangedFileButtons, BoxButton::Cancel, BoxButton::Cancel};

// A box that only tells.
constexpr MessageEntry Told(MessageCode code, TextCode text, MessageCaption caption, MessageIcon icon) {
  // Without a detail text, DetailOf gives an empty view for these boxes.
  return {code, text, caption, icon, kTold, std::nullopt};
}

// A failed file operation shows the program's title as its caption, with the error icon; the boxes
// about the item's own data use the Error caption instead.
constexpr MessageEntry FileFailure(MessageCode code, TextCode text) {
  return Told(code, text, MessageCaption::ProgramTitle, MessageIcon::Error);
}

// The size is deduced, so a new entry needs no count changed. It must stand at the index equal to
// its code's value.
constexpr auto kMessages = std::to_array<MessageEntry>({
    Told(MessageCode::NotAnItemFile, TextCode::NotAnItemFile, MessageCaption::Error, MessageIcon::Error),
    Told(MessageCode::IllegalName, TextCode::IllegalName, MessageCaption::Error, MessageIcon::Error),
    Told(MessageCode::SerialNotANumber, TextCode::SerialNotANumber, MessageCaption::Error, MessageIcon::Error),
    Told(MessageCode::Renamed, TextCode::Renamed, MessageCaption::Information, MessageIcon::Information),
    {MessageCode::UnsavedChanges, TextCode::UnsavedChanges, MessageCaption::Warning, MessageIcon::Warning,
     kSaveQuestion, std::nullopt},
    // One box: what happened, and the three answers explained beneath it.
    {MessageCode::ReloadChangedFile, TextCode::FileChanged, MessageCaption::ProgramTitle, MessageIcon::Warning,
     kChangedFileQuestion, TextCode::ReloadChangedFile},
    {MessageCode::ReloadChangedFileByPicking, TextCode::FileChanged, MessageCaption::ProgramTitle,
     MessageIcon::Warning, kChangedFileQuestion, TextCode::ReloadChangedFileByPicking},
    FileFailure(MessageCode::FileNotFound, TextCode::FileNotFound),
    FileFailure(MessageCode::FileAccessDenied, TextCode::FileAccessDenied),
    FileFailure(MessageCode::DiskFull, TextCode::DiskFull),
    FileFailure(MessageCode::ReadBeyondEnd, TextCode::ReadBeyondEnd),
    FileFailure(MessageCode::FileChanged, TextCode::FileChanged),
    FileFailure(MessageCode::FileInUse, TextCode::FileInUse),
    FileFailure(MessageCode::PathIsAFolder, TextCode::PathIsAFolder),
    FileFailure(MessageCode::NotARegularFile, TextCode::NotARegularFile),
    FileFailure(MessageCode::PathTooLong, TextCode::PathTooLong),
    FileFailure(MessageCode::SymbolicLinkLoop, TextCode::SymbolicLinkLoop),
    FileFailure(MessageCode::TooManyOpenFiles, TextCode::TooManyOpenFiles),
    FileFailure(MessageCode::NotEnoughMemory, TextCode::NotEnoughMemory),
    FileFailure(MessageCode::BrowserRefused, TextCode::BrowserRefused),
    FileFailure(MessageCode::IoError, TextCode::IoError),
    Told(MessageCode::SerialOutOfRange, TextCode::SerialOutOfRange, MessageCaption::Error, MessageIcon::Error),
    Told(MessageCode::RecordTooShort, TextCode::RecordTooShort, MessageCaption::Error, MessageIcon::Error),
    FileFailure(MessageCode::FileTooLarge, TextCode::FileTooLarge),
    FileFailure(MessageCode::WrittenNotConfirmed, TextCode::WrittenNotConfirmed),
    Told(MessageCode::RenamedAsDownload, TextCode::RenamedAsDownload, MessageCaption::Information,
         MessageIcon::Information),
});

// The table is in the order of MessageCode, so a code is its own index, and
// ends with the last code, so none is missing.
constexpr bool InCodeOrder() {
  // Compares each entry's code with its index, which catches swapped, repeated and skipped codes.
  for (std::size_t i = 0; i < kMessages.size(); ++i) {
    if (static_cast<std::size_t>(kMessages[i].code) != i) return false;
  }
  // The loop alone would accept a table that stops early, so the size is compared with the last
  // code as well. A code appended to the enum has to take the place of RenamedAsDownload here.
  return static_cast<std::size_t>(MessageCode::RenamedAsDownload) + 1 == kMessages.size();
}
static_assert(InCodeOrder(), "kMessages must list every MessageCode in order");

// Return and Escape each answer with one of the box's own buttons.
constexpr bool AnswersAreButtons() {
  // A box with an empty button list fails too, since neither flag can then become true.
  for (const MessageEntry& entry : kMessages) {
    bool byDefault = false;
    bool onEscape = false;
    for (const BoxButton button : entry.buttons.buttons) {
      byDefault = byDefault || button == entry.buttons.byDefault;
      onEscape = onEscape || button == entry.buttons.onEscape;
    }
    if (!byDefault || !onEscape) return false;
  }
  return true;
}
static_assert(AnswersAreButtons(), "a box's default and Escape answers must be among its buttons");

}  // namespace

std::span<const MessageEntry> AllMessages() { return kMessages; }

// The code is used directly as the index, which InCodeOrder makes valid. A value beyond the table
// makes at() throw std::out_of_range. The reference points into the constant table, so it stays
// good for the whole run.
const MessageEntry& EntryOf(MessageCode code) { return kMessages.at(static_cast<std::size_t>(code)); }

std::string_view CaptionText(MessageCaption caption, Language language) {
  switch (caption) {
    case MessageCaption::Error:
      return TextOf(TextCode::ErrorCaption, language);
    case MessageCaption::Information:
      return TextOf(TextCode::InformationCaption, language);
    case MessageCaption::Warning:
      return TextOf(TextCode::WarningCaption, language);
    // Leaves the switch for the return below, so the title is the same in each language. With no
    // default label, compilers can warn when a new caption has no case.
    case MessageCaption::ProgramTitle:
      break;
  }
  return "Velmor v1.5";
}

// A button the box does not have gives the last position: Reload asked of the Yes, No, Cancel box
// gives 2, which is Cancel. The list must not be empty, or the result is -1.
int BoxButtons::PositionOf(BoxButton button) const {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == button) return static_cast<int>(i);
  }
  return static_cast<int>(buttons.size()) - 1;
}

const BoxButtons& ButtonsOf(MessageCode code) { return EntryOf(code).buttons; }

std::string_view ButtonText(BoxButton button, Language language) {
  switch (button) {
    case BoxButton::Ok:
      return TextOf(TextCode::OkButton, language);
    case BoxButton::Yes:
      return TextOf(TextCode::YesButton, language);
    case BoxButton::No:
      return TextOf(TextCode::NoButton, language);
    case BoxButton::Reload:
      return TextOf(TextCode::ReloadAnswer, language);
    case BoxButton::SaveOver:
      return TextOf(TextCode::SaveOverAnswer, language);
    // Cancel shares the return after the switch, so a value outside the enum also reads as Cancel.
    case BoxButton::Cancel:
      break;
  }
  return TextOf(TextCode::Cancel, language);
}

// Translates the file layer's codes one to one. The result carries no file name, and of these
// cases SystemError alone passes a number on.
Message MessageFor(const FileError& error) {
  switch (error.Code()) {
    case FileErrorCode::NotFound:
      return {MessageCode::FileNotFound};
    case FileErrorCode::AccessDenied:
      return {MessageCode::FileAccessDenied};
    case FileErrorCode::DiskFull:
      return {MessageCode::DiskFull};
    case FileErrorCode::ReadBeyondEnd:
      return {MessageCode::ReadBeyondEnd};
    case FileErrorCode::ChangedSinceOpened:
      return {MessageCode::FileChanged};
    case FileErrorCode::InUse:
      return {MessageCode::FileInUse};
    case FileErrorCode::IsAFolder:
      return {MessageCode::PathIsAFolder};
    case FileErrorCode::NotARegularFile:
      return {MessageCode::NotARegularFile};
    case FileErrorCode::PathTooLong:
      return {MessageCode::PathTooLong};
    case FileErrorCode::SymbolicLinkLoop:
      return {MessageCode::SymbolicLinkLoop};
    case FileErrorCode::TooManyOpenFiles:
      return {MessageCode::TooManyOpenFiles};
    case FileErrorCode::OutOfMemory:
      return {MessageCode::NotEnoughMemory};
    case FileErrorCode::FileTooLarge:
      return {MessageCode::FileTooLarge};
    case FileErrorCode::WrittenNotConfirmed:
      return {MessageCode::WrittenNotConfirmed};
    case FileErrorCode::BrowserRefused:
      return {MessageCode::BrowserRefused};
    case FileErrorCode::SystemError:
      break;
  }
  // The general I/O message is the one that needs the system's own error number, as no more exact
  // text fits.
  return {MessageCode::IoError, error.SystemNumber()};
}

namespace {

// Replaces the first occurrence and does nothing when the mark is absent, so callers can offer
// values that a given translation does not use.
void Fill(std::string& text, std::string_view mark, std::string_view value) {
  if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
}

// Characters, not bytes: every UTF-8 byte but a continuation starts one.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  // The top two bits of a continuation byte are 10. The kana た is E3 81 9F: E3 masks to C0 and
  // counts, while 81 and 9F mask to 80 and do not, which makes one character.
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string NameCutText(std::string_view stored, Language language) {
  const std::size_t length = CharacterCount(stored);
  // None, one and several characters have texts of their own, so each can be worded properly.
  const TextCode code = length == 0 ? TextCode::NameCutToNothing
                        : length == 1 ? TextCode::NameCutToOne
                                      : TextCode::NameCut;
  std::string text(TextOf(code, language));
  Fill(text, "%1", std::to_string(length));
  // The stored name goes in last, so a "%1" inside it is not mistaken for the mark of the length.
  Fill(text, "%2", stored);
  return text;
}

std::string TextOf(const Message& message, Language language) {
  std::string text(TextOf(EntryOf(message.code).text, language));
  // A file name takes precedence over the number; the number is used when the name is empty.
  Fill(text, "%1", message.file.empty() ? std::to_string(message.number) : message.file);
  const bool saved = message.code == MessageCode::Renamed || message.code == MessageCode::RenamedAsDownload;
  // The note on a shortened name is added for the two rename messages alone. An empty nameCutTo
  // that is set still counts and gives the text for a name cut to nothing. It is appended after
  // the mark is filled, so the name's own characters are left as they are.
  if (saved && message.nameCutTo) text += '\n' + NameCutText(*message.nameCutTo, language);
  return text;
}

// The two changed-file questions have a detail; for the other messages the view is empty.
std::string_view DetailOf(const Message& message, Language language) {
  const std::optional<TextCode> detail = EntryOf(message.code).detail;
  return detail ? TextOf(*detail, language) : std::string_view();
}

}  // namespace velmor
