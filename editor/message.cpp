/*
 * Keeps the wording, caption and icon of the program's messages in one compile-time table and
 * turns codes, captions, answers and file errors into text from it or beside it. A file failure
 * enters through MessageFor, which picks a code and, for a system error, carries its number along;
 * EnglishText then looks the code up through EntryOf and puts the number into the text. The lookup
 * is plain indexing, so it rests on the table's order, which is checked while compiling. Texts
 * wrapped in the translation macro are still English here; the macro only makes them findable for
 * the tools.
 */
#include "editor/message.h"

#include <array>
#include <cstddef>

namespace velmor {

namespace {

// Marks a text for the translation tools, which read it as Qt's
// QT_TRANSLATE_NOOP (see ui/CMakeLists.txt); here it is the text itself.
#define VELMOR_TRANSLATABLE(context, text) text

// A row's position matters as much as its content: IoError, for instance, must stay at index 14
// and SerialOutOfRange at 15. A new message needs its row at the place its code has in the enum,
// and the array size raised with it.
constexpr std::array<MessageEntry, 16> kMessages = {{
    {MessageCode::NotAnItemFile, VELMOR_TRANSLATABLE("Message", "File is not a Tamago file."), MessageCaption::Error,
     MessageIcon::Error},
    {MessageCode::IllegalName, VELMOR_TRANSLATABLE("Message", "Item name contains illegal characters."),
     MessageCaption::Error, MessageIcon::Error},
    {MessageCode::SerialNotANumber,
     VELMOR_TRANSLATABLE("Message", "Serial must be a number: decimal, or hexadecimal after $, x or 0x."),
     MessageCaption::Error, MessageIcon::Error},
    {MessageCode::Renamed, VELMOR_TRANSLATABLE("Message", "Item renamed successfully."), MessageCaption::Information,
     MessageIcon::Information},
    {MessageCode::UnsavedChanges, VELMOR_TRANSLATABLE("Message", "Item name was changed. Do you want to save?"),
     MessageCaption::Warning, MessageIcon::Warning},
    {MessageCode::ReloadChangedFile,
     VELMOR_TRANSLATABLE("Message",
                         "Reload the file and lose your edits, or save your edits over the other "
                         "program's change? Cancel keeps your edits on screen."),
     MessageCaption::ProgramTitle, MessageIcon::Warning},
    {MessageCode::FileNotFound, VELMOR_TRANSLATABLE("Message", "File not found."), MessageCaption::ProgramTitle,
     MessageIcon::Error},
    {MessageCode::FileAccessDenied, VELMOR_TRANSLATABLE("Message", "File access denied."),
     MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::DiskFull, VELMOR_TRANSLATABLE("Message", "Disk full."), MessageCaption::ProgramTitle,
     MessageIcon::Error},
    {MessageCode::ReadBeyondEnd, VELMOR_TRANSLATABLE("Message", "Read beyond end of file."),
     MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::FileChanged, VELMOR_TRANSLATABLE("Message", "The file has changed since it was opened."),
     MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::FileInUse, VELMOR_TRANSLATABLE("Message", "The file is in use by another program."),
     MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::PathIsAFolder, VELMOR_TRANSLATABLE("Message", "The path is a folder, not a file."),
     MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::NotARegularFile, VELMOR_TRANSLATABLE("Message", "The path is not a regular file."),
     MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::IoError, VELMOR_TRANSLATABLE("Message", "I/O error %1."), MessageCaption::ProgramTitle,
     MessageIcon::Error},
    {MessageCode::SerialOutOfRange, VELMOR_TRANSLATABLE("Message", "Serial must be between 0 and 65535."),
     MessageCaption::Error, MessageIcon::Error},
}};

// The table is in the order of MessageCode, so a code is its own index.
constexpr bool InCodeOrder() {
  for (std::size_t i = 0; i < kMessages.size(); ++i) {
    // Compares each row's code with its index, so two swapped rows or one inserted out of place
    // give false.
    if (static_cast<std::size_t>(kMessages[i].code) != i) return false;
  }
  return true;
}
// Stops the build on a misplaced row, which would otherwise make EntryOf return another message's
// text.
static_assert(InCodeOrder(), "kMessages must list every MessageCode in order");

}  // namespace

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const MessageEntry> AllMessages() { return kMessages; }

// The returned reference is to the static table and never dangles. A code with a value past the
// last row makes at() throw std::out_of_range instead of reading beyond the array.
const MessageEntry& EntryOf(MessageCode code) { return kMessages.at(static_cast<std::size_t>(code)); }

std::string_view CaptionText(MessageCaption caption) {
  switch (caption) {
    case MessageCaption::Error:
      return VELMOR_TRANSLATABLE("Message", "Error");
    case MessageCaption::Information:
      return VELMOR_TRANSLATABLE("Message", "Information");
    case MessageCaption::Warning:
      return VELMOR_TRANSLATABLE("Message", "Warning");
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumerators. With no default label, compilers can warn when a new caption
    // is not handled.
    case MessageCaption::ProgramTitle:
      break;
  }
  // Returned without the translation macro, so the tools do not collect the title as a text to
  // translate.
  return "Velmor v1.5";
}

// The "&" marks the next letter as the button's mnemonic, as Qt reads it: R for reload, S for
// saving over. Cancel has none.
std::string_view ChangedFileAnswerText(ChangedFileChoice choice) {
  switch (choice) {
    case ChangedFileChoice::Reload:
      return VELMOR_TRANSLATABLE("Message", "&Reload");
    case ChangedFileChoice::SaveOver:
      return VELMOR_TRANSLATABLE("Message", "&Save over it");
    case ChangedFileChoice::Cancel:
      break;
  }
  return VELMOR_TRANSLATABLE("Message", "Cancel");
}

// Each known cause has a fixed text of its own; only the system error needs its number, since its
// text has a "%1" to fill.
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
    case FileErrorCode::SystemError:
      break;
  }
  return {MessageCode::IoError, error.SystemNumber()};
}

std::string EnglishText(const Message& message) {
  std::string text(EntryOf(message.code).text);
  // Only the first "%1" is replaced, and its length of 2 is what gets cut out: with number 5, "I/O
  // error %1." becomes "I/O error 5." A text without the marker is returned as it is and the
  // number is ignored.
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, std::to_string(message.number));
  return text;
}

}  // namespace velmor
