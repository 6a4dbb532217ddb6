// A line of text a dialog shows inside itself about what just happened (a
// folder that cannot be read, a name that names nothing). Screen readers
// hear it as an alert each time it is said, even when the same words are
// already on screen.
#pragma once

#include <QLabel>
#include <QString>

namespace velmor {

class AnnouncedMessage : public QLabel {
  Q_OBJECT

 public:
  explicit AnnouncedMessage(QWidget* parent = nullptr);

  // Shows `text` and has it read out.
  void Say(const QString& text);
  // Takes the line away.
  void Clear();
};

}  // namespace velmor
