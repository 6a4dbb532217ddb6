#include "cli_commands.h"

#include <nlohmann/json.hpp>

#include "console_output.h"
#include "file_error.h"
#include "item_document.h"
#include "json_text.h"
#include "serial_text.h"
#include "utf8.h"

namespace velmor::cli {

namespace {

constexpr const char* kNotAnItem = "File is not a Tamago file.";
constexpr const char* kIllegalName = "Item name contains illegal characters.";
constexpr const char* kLanguageFixed = "The language of this item cannot be changed.";
constexpr const char* kRenamed = "Item renamed successfully.";

// The fields of one file, or the one-line message of its failure.
struct ShowResult {
  std::optional<ItemFields> fields;
  std::string error;
};

ShowResult ReadItem(const FileArgument& file, bool forceMaxNameLength) {
  try {
    ItemDocument document;
    if (document.Open(file.path) == OpenResult::NotAnItemFile) return {std::nullopt, kNotAnItem};
    return {document.GetName(forceMaxNameLength), {}};
  } catch (const FileError& error) {
    return {std::nullopt, ReportText(error)};
  }
}

std::string TextLines(const ItemFields& fields) {
  std::string text;
  text += "name: " + Utf8FromUtf16(fields.name) + '\n';
  text += "serial: " + (fields.serialShown ? std::to_string(fields.serial) : std::string("none")) + '\n';
  text += std::string("language: ") + (fields.japanese ? "japanese" : "english") + '\n';
  text += std::string("language-selectable: ") + (fields.languageSelectable ? "yes" : "no") + '\n';
  text += "name-limit: " + std::to_string(fields.nameLimit) + '\n';
  text += std::string("variant: ") + (fields.shortHeader ? "short-header" : "standard") + '\n';
  text += std::string("form: ") + (fields.form == NameForm::OneByte ? "one-byte" : "two-byte") + '\n';
  return text;
}

// One line: {"file": ..., then the text lines' keys with typed values}, or
// {"file": ..., "error": ...}. The file name is written by JsonString, which
// also copes with names that are not valid UTF-8.
std::string JsonLine(const FileArgument& file, const ShowResult& result) {
  nlohmann::ordered_json object;
  if (result.fields) {
    const ItemFields& fields = *result.fields;
    object["name"] = Utf8FromUtf16(fields.name);
    if (fields.serialShown) {
      object["serial"] = fields.serial;
    } else {
      object["serial"] = nullptr;
    }
    object["language"] = fields.japanese ? "japanese" : "english";
    object["language-selectable"] = fields.languageSelectable;
    object["name-limit"] = fields.nameLimit;
    object["variant"] = fields.shortHeader ? "short-header" : "standard";
    object["form"] = fields.form == NameForm::OneByte ? "one-byte" : "two-byte";
  } else {
    object["error"] = result.error;
  }
  std::string rest = object.dump();  // "{...}", never empty
  rest.erase(0, 1);
  return "{\"file\":" + JsonString(file.text) + "," + rest + '\n';
}

}  // namespace

int Show(const std::vector<FileArgument>& files, const ShowOptions& options) {
  const bool several = files.size() > 1;
  int exitCode = kSuccess;
  for (const auto& file : files) {
    const ShowResult result = ReadItem(file, options.forceMaxNameLength);
    if (!result.fields) exitCode = kFailure;
    if (options.json) {
      Write(Stream::Out, JsonLine(file, result));
    } else if (!result.fields) {
      Write(Stream::Err, (several ? file.text + ": " : std::string()) + result.error + '\n');
    } else if (several) {
      Write(Stream::Out, "file: " + file.text + '\n' + TextLines(*result.fields) + '\n');
    } else {
      Write(Stream::Out, TextLines(*result.fields));
    }
  }
  return exitCode;
}

int Rename(const FileArgument& file, bool forceMaxNameLength, const RenameRequest& request) {
  const auto fail = [](const std::string& message) {
    Write(Stream::Err, message + '\n');
    return kFailure;
  };
  try {
    ItemDocument document;
    if (document.Open(file.path) == OpenResult::NotAnItemFile) return fail(kNotAnItem);
    const ItemFields fields = document.GetName(forceMaxNameLength);
    bool english = !fields.japanese;
    if (request.english && *request.english != english) {
      if (!fields.languageSelectable) return fail(kLanguageFixed);
      english = *request.english;
    }
    std::u16string name = fields.name;
    if (request.name) {
      // Text that is not UTF-8 cannot name any character of the toy's set.
      const auto decoded = Utf16FromUtf8(*request.name);
      if (!decoded) return fail(kIllegalName);
      name = *decoded;
    }
    // Text that does not parse stores 0, as in the window.
    const std::int32_t serial =
        request.serial ? ParseSerial(*request.serial).value_or(0) : document.OrigSerial();
    if (document.Save(name, serial, english) == SaveResult::Illegal) return fail(kIllegalName);
    Write(Stream::Out, std::string(kRenamed) + '\n');
    return kSuccess;
  } catch (const FileError& error) {
    return fail(ReportText(error));
  }
}

}  // namespace velmor::cli
