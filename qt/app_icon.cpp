#include "qt/app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <algorithm>

namespace velmor {

namespace {

// The artwork drawn from velmor.svg when the program was built, one picture
// a size, so showing the window needs no SVG renderer. Window managers are
// offered the sizes up to 128 pixels, which they take as the window is
// shown: those are bare pixels, taken as they lie in the program, since
// decoding even a PNG first looks through every image plugin there is. The
// biggest picture is a PNG, read only when something shows it that large.
class PrebuiltIconEngine : public QIconEngine {
 public:
  PrebuiltIconEngine() {
    const QDir folder(QStringLiteral(":/velmor/icons"));
    for (const QString& name : folder.entryList(QDir::Files)) {
      files_.insert(QFileInfo(name).baseName().toInt(), folder.filePath(name));
    }
  }

  bool isNull() override { return files_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : files_.keys()) {
      if (size <= kOfferedUpTo) sizes.append(QSize(size, size));
    }
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (files_.isEmpty() || size.isEmpty()) return {};
    const int side = std::max(size.width(), size.height());
    // The smallest picture at least as big, scaled down when it is bigger.
    auto file = files_.lowerBound(side);
    if (file == files_.end()) --file;
    QImage image = Picture(file.key(), file.value());
    if (image.size() != size) image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
  }

  QIconEngine* clone() const override { return new PrebuiltIconEngine(*this); }
  QString key() const override { return QStringLiteral("velmor-prebuilt-artwork"); }

 private:
  static constexpr int kOfferedUpTo = 128;

  static QImage Picture(int side, const QString& path) {
    if (path.endsWith(QLatin1String(".argb"))) {
      // Premultiplied ARGB32 rows, made on this machine (see velmor-icon-pixels).
      const QResource pixels(path);
      if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != qint64{side} * side * 4) {
        return {};
      }
      return QImage(pixels.data(), side, side, side * 4, QImage::Format_ARGB32_Premultiplied).copy();
    }
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
  }

  QMap<int, QString> files_;  // by size in pixels
};

}  // namespace

QIcon AppIcon() {
  QIcon icon(new PrebuiltIconEngine);
  return icon.isNull() ? QIcon() : icon;
}

}  // namespace velmor
