// velmor-cli: show or rename the item in carrier files from a script.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "cli/escaped_text.h"
#include "cli/file_argument.h"
#include "cli/file_wildcards.h"
#include "item/serial_text.h"

#ifdef _WIN32
#include "cli/utf8.h"
#endif

namespace {

using velmor::cli::Stream;
using velmor::cli::Write;

constexpr const char* kHelp =
    "Usage:\n"
    "  velmor-cli show [--force-max-name-length] [--json] FILE...\n"
    "  velmor-cli rename [--force-max-name-length] [--name TEXT | --name-romaji TEXT\n"
    "                    [--katakana]] [--serial TEXT] [--language japanese|english] FILE\n"
    "  velmor-cli --help | --version\n"
    "\n"
    "show    prints the item's name, its reading in romaji, serial, language, name\n"
    "        limit, variant and form; with several files, each under a 'file: FILE'\n"
    "        line and followed by an empty line.\n"
    "rename  writes a new name, serial or language into FILE with a fresh checksum;\n"
    "        what is not given keeps the value read from the file.\n"
    "\n"
    "  --force-max-name-length  allow 9 Japanese characters on items limited to 8\n"
    "  --json                   one JSON object a line for each file, errors included\n"
    "  --name TEXT              new name (upper-cased on save)\n"
    "  --name-romaji TEXT       new name typed in romaji: tamagotchi gives たまごっち;\n"
    "                           capitals, digits and symbols stay as typed\n"
    "  --katakana               with --name-romaji: the kana in katakana (タマゴッチ)\n"
    "  --serial TEXT            new serial: decimal, or hexadecimal after $, x or 0x\n"
    "  --language LANG          japanese or english, where the item allows a choice\n";

// `reason` is one line, with any text from the command line escaped.
int UsageError(const std::string& reason) {
  Write(Stream::Err, "usage: velmor-cli {show|rename} [options] FILE (" + reason + "; see velmor-cli --help)\n");
  return velmor::cli::kUsage;
}

// The parser's message as a reason: one line, whatever it said, and the
// arguments it quotes escaped.
std::string ParserReason(std::string message) {
  while (!message.empty() && (message.back() == '.' || message.back() == '\n')) message.pop_back();
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return velmor::cli::EscapedText(message);
}

// `args` without the program's name.
int Run(std::vector<std::string> args) {
  CLI::App app("velmor-cli");
  app.set_help_flag();  // our own text below
  // Options are -x and --long on every system: on Windows, /path/to/a.jpg is
  // a root-relative FILE, not an option. "--" ends the options.
  app.allow_windows_style_options(false);
  bool help = false;
  bool version = false;
  bool force = false;
  bool json = false;
  std::string name;
  std::string nameRomaji;
  bool katakana = false;
  std::string serial;
  std::string language;
  std::vector<std::string> files;
  // On the top level so they may come before or after the command.
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_flag("--force-max-name-length", force);
  auto* jsonOption = app.add_flag("--json", json);
  auto* nameOption = app.add_option("--name", name);
  auto* nameRomajiOption = app.add_option("--name-romaji", nameRomaji);
  auto* katakanaOption = app.add_flag("--katakana", katakana);
  auto* serialOption = app.add_option("--serial", serial);
  auto* languageOption = app.add_option("--language", language);
  auto* show = app.add_subcommand("show");
  auto* rename = app.add_subcommand("rename");
  for (auto* command : {show, rename}) {
    command->fallthrough();
    command->set_help_flag();
    command->add_option("FILE", files);
  }

  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::ParseError& error) {
    if (help) {
      Write(Stream::Out, kHelp);
      return velmor::cli::kSuccess;
    }
    return UsageError(ParserReason(error.what()));
  }
  if (help) {
    Write(Stream::Out, kHelp);
    return velmor::cli::kSuccess;
  }
  if (version) {
    Write(Stream::Out, std::string("velmor-cli ") + VELMOR_VERSION + '\n');
    return velmor::cli::kSuccess;
  }
  if (!show->parsed() && !rename->parsed()) return UsageError("no command given");
  if (files.empty()) return UsageError("no FILE given");

  files = velmor::cli::ExpandFileWildcards(std::move(files));
  std::vector<velmor::cli::FileArgument> fileArguments;
  fileArguments.reserve(files.size());
  for (auto& file : files) fileArguments.push_back(velmor::cli::FileArgumentFrom(std::move(file)));

  if (show->parsed()) {
    for (const auto* renameOnly : {nameOption, nameRomajiOption, katakanaOption, serialOption, languageOption}) {
      if (renameOnly->count() > 0) return UsageError(renameOnly->get_name() + " belongs to rename");
    }
    return velmor::cli::Show(fileArguments, {.forceMaxNameLength = force, .json = json});
  }

  if (jsonOption->count() > 0) return UsageError("--json belongs to show");
  if (fileArguments.size() > 1) return UsageError("more than one FILE given");
  velmor::cli::RenameRequest request;
  if (nameOption->count() > 0 && nameRomajiOption->count() > 0) {
    return UsageError("--name and --name-romaji do not go together");
  }
  if (katakana && nameRomajiOption->count() == 0) return UsageError("--katakana goes with --name-romaji");
  if (nameOption->count() > 0) request.name = name;
  if (nameRomajiOption->count() > 0) {
    request.name = nameRomaji;
    request.nameIsRomaji = true;
    request.katakana = katakana;
  }
  if (serialOption->count() > 0) {
    // Refused before the file is opened: a typing slip must not become serial 0.
    request.serial = velmor::ParseSerial(serial);
    if (!request.serial) {
      return UsageError("--serial takes a decimal number, or a hexadecimal one after $, x or 0x, not '" +
                        velmor::cli::EscapedText(serial) + "'");
    }
    // The record holds 16 bits; a wider value would be stored as another one.
    if (*request.serial < 0 || *request.serial > 65535) {
      return UsageError("--serial must be between 0 and 65535, not '" + velmor::cli::EscapedText(serial) + "'");
    }
  }
  if (languageOption->count() > 0) {
    if (language != "japanese" && language != "english") {
      return UsageError("--language takes japanese or english, not '" +
                        velmor::cli::EscapedText(language) + "'");
    }
    request.english = language == "english";
  }
  return velmor::cli::Rename(fileArguments.front(), force, request);
}

}  // namespace

#ifdef _WIN32
// The C runtime leaves the arguments as typed: it would expand * and ? in
// every one, a --name of AB? included, where only FILE operands may be
// (ExpandFileWildcards).
extern "C" int _dowildcard;
int _dowildcard = 0;

// The wide command line, so any file name reaches the program as it is.
int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring_view arg(argv[i]);
    args.push_back(velmor::cli::Utf8FromUtf16(std::u16string(arg.begin(), arg.end())));
  }
  return Run(std::move(args));
}
#else
int main(int argc, char* argv[]) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
