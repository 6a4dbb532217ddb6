#include "i18n/message.h"

#include <array>
#include <cstddef>
#include <string>

namespace velmor {

namespace {

constexpr std::array<MessageEntry, 23> kMessages = {{
    {MessageCode::NotAnItemFile, TextCode::NotAnItemFile, MessageCaption::Error, MessageIcon::Error},
    {MessageCode::IllegalName, TextCode::IllegalName, MessageCaption::Error, MessageIcon::Error},
    {MessageCode::SerialNotANumber, TextCode::SerialNotANumber, MessageCaption::Error, MessageIcon::Error},
    {MessageCode::Renamed, TextCode::Renamed, MessageCaption::Information, MessageIcon::Information},
    {MessageCode::UnsavedChanges, TextCode::UnsavedChanges, MessageCaption::Warning, MessageIcon::Warning},
    {MessageCode::ReloadChangedFile, TextCode::ReloadChangedFile, MessageCaption::ProgramTitle, MessageIcon::Warning},
    {MessageCode::FileNotFound, TextCode::FileNotFound, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::FileAccessDenied, TextCode::FileAccessDenied, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::DiskFull, TextCode::DiskFull, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::ReadBeyondEnd, TextCode::ReadBeyondEnd, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::FileChanged, TextCode::FileChanged, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::FileInUse, TextCode::FileInUse, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::PathIsAFolder, TextCode::PathIsAFolder, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::NotARegularFile, TextCode::NotARegularFile, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::PathTooLong, TextCode::PathTooLong, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::SymbolicLinkLoop, TextCode::SymbolicLinkLoop, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::TooManyOpenFiles, TextCode::TooManyOpenFiles, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::NotEnoughMemory, TextCode::NotEnoughMemory, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::IoError, TextCode::IoError, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::SerialOutOfRange, TextCode::SerialOutOfRange, MessageCaption::Error, MessageIcon::Error},
    {MessageCode::RecordTooShort, TextCode::RecordTooShort, MessageCaption::Error, MessageIcon::Error},
    {MessageCode::FileTooLarge, TextCode::FileTooLarge, MessageCaption::ProgramTitle, MessageIcon::Error},
    {MessageCode::WrittenNotConfirmed, TextCode::WrittenNotConfirmed, MessageCaption::ProgramTitle,
     MessageIcon::Error},
}};

// The table is in the order of MessageCode, so a code is its own index.
constexpr bool InCodeOrder() {
  for (std::size_t i = 0; i < kMessages.size(); ++i) {
    if (static_cast<std::size_t>(kMessages[i].code) != i) return false;
  }
  return true;
}
static_assert(InCodeOrder(), "kMessages must list every MessageCode in order");

}  // namespace

std::span<const MessageEntry> AllMessages() { return kMessages; }

const MessageEntry& EntryOf(MessageCode code) { return kMessages.at(static_cast<std::size_t>(code)); }

std::string_view CaptionText(MessageCaption caption, Language language) {
  switch (caption) {
    case MessageCaption::Error:
      return TextOf(TextCode::ErrorCaption, language);
    case MessageCaption::Information:
      return TextOf(TextCode::InformationCaption, language);
    case MessageCaption::Warning:
      return TextOf(TextCode::WarningCaption, language);
    case MessageCaption::ProgramTitle:
      break;
  }
  return "Velmor v1.5";
}

std::string_view ChangedFileAnswerText(ChangedFileChoice choice, Language language) {
  switch (choice) {
    case ChangedFileChoice::Reload:
      return TextOf(TextCode::ReloadAnswer, language);
    case ChangedFileChoice::SaveOver:
      return TextOf(TextCode::SaveOverAnswer, language);
    case ChangedFileChoice::Cancel:
      break;
  }
  return TextOf(TextCode::Cancel, language);
}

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
    case FileErrorCode::SystemError:
      break;
  }
  return {MessageCode::IoError, error.SystemNumber()};
}

std::string TextOf(const Message& message, Language language) {
  std::string text(TextOf(EntryOf(message.code).text, language));
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, std::to_string(message.number));
  return text;
}

}  // namespace velmor
