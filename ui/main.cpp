// velmor: the window for renaming the item hidden in a carrier file.
#include <QApplication>

#include "main_window.h"
#include "shell_hand_offs.h"
#include "startup_file.h"
#include "user_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmor"));
  QApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));

  QtUserDialogs dialogs;
  DesktopShell shell;
  MainWindow form(dialogs, shell);
  form.start(StartupFile(argc, argv));
  form.show();
  return app.exec();
}
