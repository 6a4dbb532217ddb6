#include "app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

QIcon AppIcon() {
  // One PNG a size, drawn from the artwork when the program was built, so
  // showing the window needs no SVG renderer. The format is named and not
  // guessed: guessing, or even checking a named format, loads every image
  // plugin there is to ask each one.
  QIcon icon;
  const QDir folder(QStringLiteral(":/velmor/icons"));
  QStringList names = folder.entryList(QDir::Files);
  // Smallest first, the order window managers are handed them in.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QFileInfo(a).baseName().toInt() < QFileInfo(b).baseName().toInt();
  });
  for (const QString& name : names) {
    QImageReader reader(folder.filePath(name), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
