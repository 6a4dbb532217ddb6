#include "qt/on_screen.h"

#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace velmor {

namespace {

constexpr int kLimitMs = 3000;

// Ends the loop after the first expose, once the window has painted from it.
class ExposeWatch : public QObject {
 public:
  explicit ExposeWatch(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
      QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void WaitUntilOnScreen(QWidget* owner) {
  if (owner == nullptr) return;
  QWidget* window = owner->window();
  QWindow* handle = window->windowHandle();
  if (!window->isVisible() || handle == nullptr || handle->isExposed()) return;
  QEventLoop loop;
  ExposeWatch watch(loop);
  handle->installEventFilter(&watch);
  QTimer::singleShot(kLimitMs, &loop, &QEventLoop::quit);
  // Input waits meanwhile, so nothing is typed into a window still being placed.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  handle->removeEventFilter(&watch);
}

}  // namespace velmor
