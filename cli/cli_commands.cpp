#include "cli/cli_commands.h"

#include <new>
#include <string>

#include "cli/console_output.h"
#include "cli/escaped_text.h"
#include "i18n/message.h"
#include "i18n/text_table.h"
#include "item/file_error.h"
#include "item/item_document.h"
#include "cli/json_text.h"
#include "kana/kana_case.h"
#include "kana/romaji_input.h"
#include "kana/romaji_reading.h"
#include "kana/utf8.h"

namespace velmor::cli {

namespace {

// The command-line tool speaks English, from the same table as the windows.
std::string Text(TextCode code) { return std::string(TextOf(code)); }

// The fields of one file, or the one-line message of its failure.
struct ShowResult {
  // Set on success, with `error` then empty; callers test this one to tell the two cases apart.
  std::optional<ItemFields> fields;
  std::string error;
};

// FileError and bad_alloc end here as an error text, so Show can go on to the next file. Any other
// exception passes through and ends the whole command.
ShowResult ReadItem(const FileArgument& file, bool forceMaxNameLength) {
  try {
    ItemDocument document;
    if (document.Open(file.path) == OpenResult::NotAnItemFile) return {std::nullopt, Text(TextCode::NotAnItemFile)};
    return {document.GetName(forceMaxNameLength), {}};
  } catch (const FileError& error) {
    return {std::nullopt, TextOf(MessageFor(error))};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, std::string(TextOf(TextCode::NotEnoughMemory))};
  }
}

// Uses the keys of JsonLine in the same order, so a new field belongs in both. A serial that is
// not shown reads "none" here and null there.
std::string TextLines(const ItemFields& fields) {
  std::string text;
  text += "name: " + Utf8FromUtf16(fields.name) + '\n';
  text += "reading: " + Utf8FromUtf16(RomajiReading(fields.name)) + '\n';
  text += "serial: " + (fields.serialShown ? std::to_string(fields.serial) : std::string("none")) + '\n';
  text += std::string("language: ") + (fields.japanese ? "japanese" : "english") + '\n';
  text += std::string("language-selectable: ") + (fields.languageSelectable ? "yes" : "no") + '\n';
  text += "name-limit: " + std::to_string(fields.nameLimit) + '\n';
  text += std::string("variant: ") + (fields.shortHeader ? "short-header" : "standard") + '\n';
  text += std::string("form: ") + (fields.form == NameForm::OneByte ? "one-byte" : "two-byte") + '\n';
  return text;
}

// One line: {"file": ..., then the text lines' keys with typed values}, or
// {"file": ..., "error": ...}.
std::string JsonLine(const FileArgument& file, const ShowResult& result) {
  JsonObject object;
  object.String("file", file.text);
  if (result.fields) {
    const ItemFields& fields = *result.fields;
    object.String("name", Utf8FromUtf16(fields.name));
    object.String("reading", Utf8FromUtf16(RomajiReading(fields.name)));
    // The key stays in the object even without a serial, so a script finds the same members for
    // each item that was read.
    if (fields.serialShown) {
      object.Number("serial", fields.serial);
    } else {
      object.Null("serial");
    }
    object.String("language", fields.japanese ? "japanese" : "english")
        .Bool("language-selectable", fields.languageSelectable)
        .Number("name-limit", fields.nameLimit)
        .String("variant", fields.shortHeader ? "short-header" : "standard")
        .String("form", fields.form == NameForm::OneByte ? "one-byte" : "two-byte");
  } else {
    object.String("error", result.error);
  }
  return object.Text() + '\n';
}

}  // namespace

int Show(const std::vector<FileArgument>& files, const ShowOptions& options) {
  // A single file prints its bare lines; from two on, each gets a heading or a prefix with its
  // name. JSON needs neither, as each line names its file.
  const bool several = files.size() > 1;
  int exitCode = kSuccess;
  for (const auto& file : files) {
    const ShowResult result = ReadItem(file, options.forceMaxNameLength);
    // A later success does not reset this, so one bad file among many still gives kFailure.
    if (!result.fields) exitCode = kFailure;
    // Checked before the failure case: with JSON, errors go to standard output too, which keeps
    // one line per file in the order given.
    if (options.json) {
      Write(Stream::Out, JsonLine(file, result));
    } else if (!result.fields) {
      Write(Stream::Err, (several ? EscapedText(file.text) + ": " : std::string()) + result.error + '\n');
    } else if (several) {
      // TextLines already ends its last line, so the extra newline makes the empty line between
      // files.
      Write(Stream::Out, "file: " + EscapedText(file.text) + '\n' + TextLines(*result.fields) + '\n');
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
    if (document.Open(file.path) == OpenResult::NotAnItemFile) return fail(Text(TextCode::NotAnItemFile));
    const ItemFields fields = document.GetName(forceMaxNameLength);
    bool english = !fields.japanese;
    if (request.english && *request.english != english) {
      if (!fields.languageSelectable) return fail(Text(TextCode::LanguageFixed));
      english = *request.english;
    }
    std::u16string name = fields.name;
    if (request.name) {
      // Text that is not UTF-8 cannot name any character of the toy's set.
      const auto decoded = Utf16FromUtf8(*request.name);
      if (!decoded) return fail(Text(TextCode::IllegalName));
      name = *decoded;
      if (request.nameIsRomaji) {
        name = RomajiToKana(name);
        if (request.katakana) name = ToKatakana(name);
      }
    }
    const std::int32_t serial = request.serial.value_or(document.OrigSerial());
    switch (document.Save(name, serial, english)) {
      case SaveResult::Saved:
        break;
      case SaveResult::Illegal:
        return fail(Text(TextCode::IllegalName));
      case SaveResult::RecordTooShort:
        return fail(Text(TextCode::RecordTooShort));
    }
    Write(Stream::Out, Text(TextCode::Renamed) + '\n');
    // The record holds as many characters as the item allows, and a "#"
    // ends the name; a script must hear that the rest was dropped.
    const ItemFields saved = document.GetName(forceMaxNameLength);
    if (saved.name.size() < name.size()) Write(Stream::Err, NameCutText(Utf8FromUtf16(saved.name)) + '\n');
    return kSuccess;
  } catch (const FileError& error) {
    return fail(TextOf(MessageFor(error)));
  }
  // Out of memory elsewhere (the name's conversion, the text to print) is
  // left to the program's own handler: the file is as it was or saved whole.
}

}  // namespace velmor::cli
