// velmor-cli: show or rename the item in carrier files from a script.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "cli/escaped_text.h"
#include "cli/file_argument.h"
#include "cli/file_wildcards.h"
#include "i18n/text_table.h"
#include "item/file_error.h"
#include "item/serial_text.h"

#ifdef _WIN32
#include "kana/utf8.h"
#else
#include <csignal>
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
int RunCommand(std::vector<std::string> args) {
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
  // One command: after it, "show" or "rename" is a FILE like any other word.
  app.require_subcommand(0, 1);
  auto* show = app.add_subcommand("show");
  auto* rename = app.add_subcommand("rename");
  for (auto* command : {show, rename}) {
    command->fallthrough();
    command->set_help_flag();
    command->add_option("FILE", files);
  }
  // Which options go together, and with which command.
  nameOption->excludes(nameRomajiOption);
  katakanaOption->needs(nameRomajiOption);
  languageOption->check(CLI::IsMember({"japanese", "english"}));
  for (auto* renameOnly : {nameOption, nameRomajiOption, katakanaOption, serialOption, languageOption}) {
    show->excludes(renameOnly);
  }
  rename->excludes(jsonOption);

#ifdef _WIN32
  // How Windows' own tools are asked for their help; "?" is in no Windows
  // file name, so this is never a FILE.
  if (std::find(args.begin(), args.end(), "/?") != args.end()) {
    Write(Stream::Out, kHelp);
    return velmor::cli::kSuccess;
  }
#endif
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

  if (show->parsed()) return velmor::cli::Show(fileArguments, {.forceMaxNameLength = force, .json = json});

  // A pattern may have matched several (Windows expands them here).
  if (fileArguments.size() > 1) return UsageError("more than one FILE given");
  velmor::cli::RenameRequest request;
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
  if (languageOption->count() > 0) request.english = language == "english";
  return velmor::cli::Rename(fileArguments.front(), force, request);
}

// "Not enough memory." without taking any memory to say it.
int SayNotEnoughMemory() {
  Write(Stream::Err, velmor::TextOf(velmor::TextCode::NotEnoughMemory));
  Write(Stream::Err, "\n");
  return velmor::cli::kFailure;
}

// With memory this short, the runtime may find no room for the exception
// that says so and end the program without one. Nothing else here ends it
// that way (no threads, no rethrow outside a handler), so such an end is the
// lack of memory; any other keeps its usual abort.
[[noreturn]] void EndForLackOfMemory() {
  if (std::current_exception() != nullptr) std::abort();
  SayNotEnoughMemory();
  std::_Exit(velmor::cli::kFailure);
}

// Before any other static initializer, the runtime's own included: they
// take memory too.
[[gnu::constructor(101)]] void HandleLackOfMemoryFromTheStart() { std::set_terminate(EndForLackOfMemory); }

// `makeArgs` gives the arguments without the program's name. A failure
// already says so; a success whose output was cut must not.
template <typename MakeArgs>
int Run(MakeArgs makeArgs) {
  int exitCode = velmor::cli::kFailure;
  try {
    exitCode = RunCommand(makeArgs());
  } catch (const std::bad_alloc&) {
    return SayNotEnoughMemory();
  }
  if (exitCode == velmor::cli::kSuccess && velmor::cli::OutputFailed()) return velmor::cli::kOutputFailed;
  return exitCode;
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
  return Run([&] {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
      const std::wstring_view arg(argv[i]);
      args.push_back(velmor::Utf8FromUtf16(std::u16string(arg.begin(), arg.end())));
    }
    return args;
  });
}
#else
int main(int argc, char* argv[]) {
  // A closed pipe (velmor-cli show ... | head -1) and a file size limit on
  // standard output are failed writes, said by exit status 3, not deaths by
  // a signal: the rename before them stays saved, and a script is told.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return Run([&] { return std::vector<std::string>(argv + 1, argv + argc); });
}
#endif
