// The character picker's control: a drop-down whose list opens where the
// editor's PlacePickerList says, so that it never covers the name box the
// picks show in, wherever the window is and at any scale. Qt's own would
// open upward over the name box near the screen's bottom.
#pragma once

#include <QComboBox>
#include <QPointer>

namespace velmor {

class PickerBox : public QComboBox {
  Q_OBJECT

 public:
  explicit PickerBox(QWidget* parent = nullptr);

  // The control the list must leave in sight.
  void KeepInSight(QWidget* control) { keptInSight_ = control; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceList(QWidget& list);

  QPointer<QWidget> keptInSight_;
};

}  // namespace velmor
