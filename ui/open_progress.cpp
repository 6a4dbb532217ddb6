#include "open_progress.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QScopeGuard>
#include <chrono>

#include "app_identity.h"
#include "path_text.h"

namespace {

// The bar's steps; a file's size does not fit an int.
constexpr int kSteps = 1000;

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

OpenProgressDialog::OpenProgressDialog(QWidget& owner) : m_owner(owner), m_clock(SteadyMilliseconds) {}

// The dialog is the window's child and goes with it.
OpenProgressDialog::~OpenProgressDialog() = default;

QProgressDialog* OpenProgressDialog::dialog() const { return m_dialog; }

velmor::OpenResult OpenProgressDialog::open(velmor::ItemDocument& document, const std::filesystem::path& path) {
  m_fileName = FromPath(path.filename());
  m_cancelled = false;
  m_shown = false;
  m_startedAt = m_clock();
  const auto takeDown = qScopeGuard([this] {
    if (!m_dialog) return;
    // Ready for the next open, and with the dialog's own timer stopped, which
    // could otherwise bring it up again by itself.
    m_dialog->reset();
    m_dialog->hide();
  });
  return document.Open(path, [this](std::int64_t bytesDone, std::int64_t fileSize) {
    return update(bytesDone, fileSize);
  });
}

bool OpenProgressDialog::update(std::int64_t bytesDone, std::int64_t fileSize) {
  if (m_cancelled) return false;
  if (!m_shown) {
    // The last fill is no reason to show it: a small file is read in one.
    if (bytesDone >= fileSize || m_clock() - m_startedAt < kShowAfterMs) return true;
    show();
  }
  m_dialog->setValue(static_cast<int>(static_cast<double>(bytesDone) / static_cast<double>(fileSize) * kSteps));
  // Cancel, repaints and the like. The dialog is modal to the window, so
  // nothing in the window itself can be used meanwhile.
  QCoreApplication::processEvents();
  return !m_cancelled;
}

void OpenProgressDialog::show() {
  if (!m_dialog) {
    m_dialog = new QProgressDialog(&m_owner);
    m_dialog->setObjectName(QStringLiteral("openProgress"));
    m_dialog->setWindowTitle(AppTitle());
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setRange(0, kSteps);
    // Shown and taken down here, not by the dialog's own timing.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setMinimumDuration(0);
    // Cancel, Escape and the title bar's close button all end up here.
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, [this] { m_cancelled = true; });
    QObject::connect(m_dialog, &QDialog::rejected, m_dialog, [this] { m_cancelled = true; });
  }
  // A very long name must not make the dialog wider than the screen.
  const QString name = m_dialog->fontMetrics().elidedText(m_fileName, Qt::ElideMiddle, 400);
  m_dialog->setLabelText(QCoreApplication::translate("OpenProgressDialog", "Opening %1…").arg(name));
  m_dialog->setValue(0);
  m_dialog->show();
  m_shown = true;
}
