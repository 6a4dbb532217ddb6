// velmor: the window for renaming the item hidden in a carrier file.
#include <QApplication>

#include "qt/deferred_icon_style.h"
#include "qt/main_window.h"
#include "qt/shell_hand_offs.h"
#include "editor/startup_file.h"
#include "qt/translations.h"
#include "qt/user_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(new velmor::DeferredIconStyle(QApplication::style()));
  QApplication::setApplicationName(QStringLiteral("Velmor"));
  QApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
  velmor::InstallTranslations(app);

  velmor::QtUserDialogs dialogs;
  velmor::DesktopShell shell;
  velmor::MainWindow window(dialogs, shell);
  // The window comes first, so a box about the start-up file, or the open
  // dialog, appears over it and belongs to it (the boxes wait until the
  // window is on screen). The file itself is read before the window paints.
  window.show();
  // argv as QApplication left it, without the options Qt took for itself.
  window.Start(velmor::StartupFile(argc, argv));
  return app.exec();
}
