#include "qt/picker_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QRect>
#include <QScreen>
#include <algorithm>

#include "editor/picker_list_position.h"

namespace velmor {

namespace {

ScreenRect ScreenRectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

ScreenRect OnScreen(const QWidget& widget) {
  return ScreenRectOf(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

}  // namespace

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent) {
  // The list's own window, which QComboBox has placed by the time it shows
  // but not yet put on screen: placed again then, it never shows elsewhere.
  view()->parentWidget()->installEventFilter(this);
}

bool PickerBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == view()->parentWidget()) PlaceList(*view()->parentWidget());
  return QComboBox::eventFilter(watched, event);
}

void PickerBox::PlaceList(QWidget& list) {
  const QScreen* on = screen();
  if (on == nullptr || keptInSight_ == nullptr || count() == 0) return;
  // All the rows it may show: QComboBox shortens the list to the side it
  // chose, which may not be the one it goes to.
  const int rows = std::min(count(), maxVisibleItems());
  const int frame = list.height() - view()->viewport()->height();
  const int height = frame + rows * view()->sizeHintForRow(0);
  const ScreenRect placed = PlacePickerList(ScreenRectOf(on->availableGeometry()), OnScreen(*this),
                                            OnScreen(*keptInSight_), list.width(), height);
  list.setGeometry(placed.left, placed.top, placed.width, placed.height);
}

}  // namespace velmor
