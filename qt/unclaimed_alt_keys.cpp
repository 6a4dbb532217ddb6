#include "qt/unclaimed_alt_keys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

namespace velmor {

namespace {

class UnclaimedAltKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    if (qobject_cast<QMenu*>(watched) != nullptr || qobject_cast<QMenuBar*>(watched) != nullptr) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // AltGr, which types characters on many layouts, arrives as Ctrl+Alt on
    // Windows and without Alt elsewhere. Keys that type no printable
    // character (Alt+Backspace, Alt+arrows) keep their own meanings.
    if (!key->modifiers().testFlag(Qt::AltModifier) || key->modifiers().testFlag(Qt::ControlModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint();
  }
};

}  // namespace

void KeepUnclaimedAltKeysFromTyping() {
  // Once for the application, however many windows ask.
  static QPointer<QCoreApplication> installedOn;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || installedOn == app) return;
  app->installEventFilter(new UnclaimedAltKeys(app));
  installedOn = app;
}

}  // namespace velmor
