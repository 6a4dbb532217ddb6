#include "qt/desktop_open_dialog.h"

#include <QCoreApplication>

// Qt says whether its dialogs are the desktop's only through its platform
// theme, which has no public interface.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

namespace velmor {

bool DesktopHasOpenDialog() {
  if (QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) return false;
  const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
  return theme != nullptr && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
}

}  // namespace velmor
