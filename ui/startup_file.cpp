#include "startup_file.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QStringList>

#include "path_text.h"
#endif

std::optional<std::filesystem::path> StartupFile(int argc, char* argv[]) {
  if (argc < 2) return std::nullopt;
#ifdef _WIN32
  // Windows hands narrow argv in the ANSI code page; Qt keeps the wide command line.
  (void)argv;
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) return std::nullopt;
  return ToPath(arguments.at(1));
#else
  // The bytes exactly as given, so a name in any encoding opens.
  return std::filesystem::path(argv[1]);
#endif
}
