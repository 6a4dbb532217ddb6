// velmor-drag-source: stands in for a file manager in the end-to-end tests.
// A small window titled "Drag source" that, pressed with the mouse, drags the
// files named on its command line as file URLs, as a file manager does. It
// never takes the keyboard, so the window the files are dropped on stays the
// active one. It prints "dragging" as the drag
// begins: pointer motion before that is no part of the drag.
// Usage: velmor-drag-source FILE...
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QLabel {
 public:
  explicit DragSource(QList<QUrl> files) : QLabel(QStringLiteral("Drag me")), files_(std::move(files)) {
    setWindowTitle(QStringLiteral("Drag source"));
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAlignment(Qt::AlignCenter);
    resize(160, 80);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* data = new QMimeData;
    data->setUrls(files_);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    std::fputs("dragging\n", stdout);
    std::fflush(stdout);
    // The program dropped on fetches the files from here after the drop, so
    // this stays until it is ended.
    drag->exec(Qt::CopyAction);
  }

 private:
  QList<QUrl> files_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QList<QUrl> files;
  for (int i = 1; i < argc; ++i) files << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));
  DragSource source(files);
  source.show();
  return app.exec();
}
