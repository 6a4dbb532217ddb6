// The progress dialog of a long open. Reading a big carrier can take a while;
// once an open has run for about half a second with more of the file left to
// read, a dialog owned by the window shows how far it has got and offers
// Cancel. Small files never see it. Everything stays on the one UI thread:
// while the dialog is up, the user's events are let in between buffer fills.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "item_document.h"

class QProgressDialog;
class QWidget;

class OpenProgressDialog {
 public:
  // Milliseconds since any fixed point; tests hand in a clock of their own.
  using Clock = std::function<std::int64_t()>;
  static constexpr std::int64_t kShowAfterMs = 500;

  explicit OpenProgressDialog(QWidget& owner);
  ~OpenProgressDialog();
  OpenProgressDialog(const OpenProgressDialog&) = delete;
  OpenProgressDialog& operator=(const OpenProgressDialog&) = delete;

  // Opens `path` into `document`, showing the dialog if the read runs long.
  // Raises velmor::FileError as ItemDocument::Open does; the dialog is down
  // again when this returns, however it returns.
  velmor::OpenResult open(velmor::ItemDocument& document, const std::filesystem::path& path);

  // Stops the open under way at its next buffer fill, as Cancel does.
  void cancel() { m_cancelled = true; }

  void setClock(Clock clock) { m_clock = std::move(clock); }
  // The dialog, once an open has needed it; nullptr before. Kept for later opens.
  QProgressDialog* dialog() const;

 private:
  // Called after each buffer fill; false once the open is cancelled.
  bool update(std::int64_t bytesDone, std::int64_t fileSize);
  void show();

  QWidget& m_owner;
  Clock m_clock;
  QPointer<QProgressDialog> m_dialog;
  QString m_fileName;
  std::int64_t m_startedAt = 0;
  bool m_cancelled = false;
  bool m_shown = false;  // during this open
};
