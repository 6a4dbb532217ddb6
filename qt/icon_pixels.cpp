// velmor-icon-pixels: turns one of the program icon's PNGs into the pixels
// the window takes as they are, at build time, so that showing the window
// decodes no image: reading even a PNG through Qt first looks through every
// image plugin there is. The output is the image as premultiplied ARGB32 in
// this machine's byte order, row after row, with no header (the size is in
// the resource's name); it is made and used on the same machine.
//
// Usage: velmor-icon-pixels IN.png OUT
#include <QSaveFile>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: velmor-icon-pixels IN.png OUT\n", stderr);
    return 2;
  }
  const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull() || image.width() != image.height()) {
    std::fprintf(stderr, "velmor-icon-pixels: %s is no square picture\n", argv[1]);
    return 1;
  }
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) return 1;
  for (int row = 0; row < image.height(); ++row) {
    const auto* line = reinterpret_cast<const char*>(image.constScanLine(row));
    if (out.write(line, image.width() * 4) != image.width() * 4) return 1;
  }
  return out.commit() ? 0 : 1;
}
