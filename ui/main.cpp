// velmor: the window for renaming the item hidden in a carrier file.
#include <QApplication>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "main_form.h"
#include "path_text.h"
#include "user_dialogs.h"

namespace {

// The first argument left after Qt has taken its own; further ones are ignored.
std::optional<std::filesystem::path> StartupFile(int argc, char* argv[]) {
#ifdef _WIN32
  // Windows hands narrow argv in the ANSI code page; Qt keeps the wide command line.
  (void)argv;
  const QStringList arguments = QCoreApplication::arguments();
  if (argc < 2 || arguments.size() < 2) return std::nullopt;
  return ToPath(arguments.at(1));
#else
  // The bytes exactly as given, so a name in any encoding opens.
  if (argc < 2) return std::nullopt;
  return std::filesystem::path(argv[1]);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmor"));
  QApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));

  QtUserDialogs dialogs;
  TForm1 form(dialogs);
  form.FormCreate(StartupFile(argc, argv));
  form.show();
  return app.exec();
}
