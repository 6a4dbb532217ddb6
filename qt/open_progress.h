// The progress dialog of a long open: how far the read has got, with Cancel.
// The editor decides when it is shown (ReadProgressTiming); this only shows
// it. Everything stays on the one UI thread: while the dialog is up, the
// user's events are let in between buffer fills.
#pragma once

#include <QPointer>
#include <cstdint>
#include <filesystem>

class QProgressDialog;
class QWidget;

namespace velmor {

class OpenProgressDialog {
 public:
  explicit OpenProgressDialog(QWidget& owner);
  ~OpenProgressDialog();
  OpenProgressDialog(const OpenProgressDialog&) = delete;
  OpenProgressDialog& operator=(const OpenProgressDialog&) = delete;

  // Shows the dialog for `file` (the first time in an open) or moves its bar,
  // then lets the user's events in. False once the user cancelled.
  bool Update(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize);
  // Takes the dialog down; the next Update shows it afresh.
  void End();

  // The dialog, once an open has needed it; nullptr before. Kept for later opens.
  QProgressDialog* Dialog() const;

 private:
  void ShowFor(const std::filesystem::path& file);

  QWidget& owner_;
  QPointer<QProgressDialog> dialog_;
  bool cancelled_ = false;
  bool shown_ = false;  // during this open
};

}  // namespace velmor
