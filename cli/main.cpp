// velmor-cli: show or rename the item in a carrier file from a script.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <filesystem>
#include <iostream>

#include "cli_commands.h"

namespace {

constexpr const char* kHelp =
    "Usage:\n"
    "  velmor-cli show [--force-max-name-length] FILE\n"
    "  velmor-cli rename [--force-max-name-length] [--name TEXT] [--serial TEXT]\n"
    "                    [--language japanese|english] FILE\n"
    "  velmor-cli --help | --version\n"
    "\n"
    "show    prints the item's name, serial, language, name limit, variant and form.\n"
    "rename  writes a new name, serial or language into FILE with a fresh checksum;\n"
    "        what is not given keeps the value read from the file.\n"
    "\n"
    "  --force-max-name-length  allow 9 Japanese characters on items limited to 8\n"
    "  --name TEXT              new name (upper-cased on save)\n"
    "  --serial TEXT            new serial: decimal, or hexadecimal after $, x or 0x\n"
    "  --language LANG          japanese or english, where the item allows a choice\n";

int UsageError(QString reason) {
  if (reason.endsWith('.')) reason.chop(1);
  std::cerr << "usage: velmor-cli {show|rename} [options] FILE (" << reason.toStdString()
            << "; see velmor-cli --help)\n";
  return velmor::cli::kUsage;
}

std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("velmor-cli");
  QCoreApplication::setApplicationVersion(VELMOR_VERSION);

  QCommandLineParser parser;
  const QCommandLineOption help({"h", "help"}, "Show help.");
  const QCommandLineOption version("version", "Show the version.");
  const QCommandLineOption force("force-max-name-length", "Allow 9 Japanese characters.");
  const QCommandLineOption name("name", "New name.", "TEXT");
  const QCommandLineOption serial("serial", "New serial.", "TEXT");
  const QCommandLineOption language("language", "japanese or english.", "LANG");
  parser.addOptions({help, version, force, name, serial, language});

  if (!parser.parse(QCoreApplication::arguments())) return UsageError(parser.errorText());
  if (parser.isSet(help)) {
    std::cout << kHelp;
    return velmor::cli::kSuccess;
  }
  if (parser.isSet(version)) {
    std::cout << "velmor-cli " << VELMOR_VERSION << '\n';
    return velmor::cli::kSuccess;
  }

  const QStringList args = parser.positionalArguments();
  if (args.isEmpty()) return UsageError("no command given");
  const QString command = args.first();
  if (command != "show" && command != "rename") return UsageError("unknown command '" + command + "'");
  if (args.size() < 2) return UsageError("no FILE given");
  if (args.size() > 2) return UsageError("more than one FILE given");
  const auto file = ToPath(args.at(1));
  const bool forceMax = parser.isSet(force);

  if (command == "show") {
    for (const auto* renameOnly : {&name, &serial, &language}) {
      if (parser.isSet(*renameOnly)) {
        return UsageError("--" + renameOnly->names().first() + " belongs to rename");
      }
    }
    return velmor::cli::Show(file, forceMax, std::cout, std::cerr);
  }

  velmor::cli::RenameRequest request;
  if (parser.isSet(name)) request.name = parser.value(name).toStdU16String();
  if (parser.isSet(serial)) request.serial = parser.value(serial).toStdString();
  if (parser.isSet(language)) {
    const QString value = parser.value(language);
    if (value != "japanese" && value != "english") {
      return UsageError("--language takes japanese or english, not '" + value + "'");
    }
    request.english = value == "english";
  }
  return velmor::cli::Rename(file, forceMax, request, std::cout, std::cerr);
}
