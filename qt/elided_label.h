// A one-line label that takes none of its layout's width for itself: it shows
// as much of its text as the room it is given allows, ending in an ellipsis
// when cut, with the whole text as its tool tip and its accessible name.
#pragma once

#include <QLabel>
#include <QString>

namespace velmor {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  const QString& FullText() const { return full_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Elide();

  QString full_;
};

}  // namespace velmor
