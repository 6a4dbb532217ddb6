#include "cli_commands.h"

#include <ostream>

#include <QString>

#include "file_error.h"
#include "item_document.h"

namespace velmor::cli {

namespace {

constexpr const char* kNotAnItem = "File is not a Tamago file.";
constexpr const char* kIllegalName = "Item name contains illegal characters.";
constexpr const char* kLanguageFixed = "The language of this item cannot be changed.";
constexpr const char* kRenamed = "Item renamed successfully.";

std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

// Opens the file and reads its fields; prints the error and gives nullopt
// when it is not an item file.
std::optional<ItemFields> OpenItem(ItemDocument& document, const std::filesystem::path& file,
                                   bool forceMaxNameLength, std::ostream& err) {
  if (document.Open(file) == OpenResult::NotAnItemFile) {
    err << kNotAnItem << '\n';
    return std::nullopt;
  }
  return document.GetName(forceMaxNameLength);
}

}  // namespace

int Show(const std::filesystem::path& file, bool forceMaxNameLength, std::ostream& out, std::ostream& err) {
  try {
    ItemDocument document;
    const auto fields = OpenItem(document, file, forceMaxNameLength, err);
    if (!fields) return kFailure;
    out << "name: " << Utf8(fields->name) << '\n'
        << "serial: " << (fields->serialShown ? fields->serialText : "none") << '\n'
        << "language: " << (fields->japanese ? "japanese" : "english") << '\n'
        << "language-selectable: " << (fields->languageSelectable ? "yes" : "no") << '\n'
        << "name-limit: " << fields->nameLimit << '\n'
        << "variant: " << (fields->shortHeader ? "short-header" : "standard") << '\n'
        << "form: " << (fields->form == NameForm::OneByte ? "one-byte" : "two-byte") << '\n';
    return kSuccess;
  } catch (const FileError& error) {
    err << ReportText(error) << '\n';
    return kFailure;
  }
}

int Rename(const std::filesystem::path& file, bool forceMaxNameLength, const RenameRequest& request,
           std::ostream& out, std::ostream& err) {
  try {
    ItemDocument document;
    const auto fields = OpenItem(document, file, forceMaxNameLength, err);
    if (!fields) return kFailure;
    bool english = !fields->japanese;
    if (request.english && *request.english != english) {
      if (!fields->languageSelectable) {
        err << kLanguageFixed << '\n';
        return kFailure;
      }
      english = *request.english;
    }
    const std::u16string name = request.name.value_or(fields->name);
    const std::string serial = request.serial.value_or(std::to_string(document.OrigSerial()));
    if (document.Save(name, serial, english).result == SaveResult::Illegal) {
      err << kIllegalName << '\n';
      return kFailure;
    }
    out << kRenamed << '\n';
    return kSuccess;
  } catch (const FileError& error) {
    err << ReportText(error) << '\n';
    return kFailure;
  }
}

}  // namespace velmor::cli
