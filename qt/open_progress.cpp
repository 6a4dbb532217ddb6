#include "qt/open_progress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>

#include "qt/app_identity.h"
#include "qt/on_screen.h"
#include "qt/path_text.h"
#include "qt/translations.h"

namespace velmor {

namespace {

// The bar's steps; a file's size does not fit an int.
constexpr int kSteps = 1000;

void CentreOn(QWidget& dialog, const QWidget& window) {
  const QRect over = window.frameGeometry();
  const QRect frame = dialog.frameGeometry();
  dialog.move(over.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

// Keeps the dialog centred on the main window. At start-up the window
// manager may place the main window only after the dialog is up, which
// left it at the screen's corner.
class CentreKeeper : public QObject {
 public:
  CentreKeeper(QWidget& dialog, QWidget& window) : QObject(&dialog), dialog_(dialog), window_(window) {
    window_.installEventFilter(this);
  }
  ~CentreKeeper() override { window_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        dialog_.isVisible()) {
      CentreOn(dialog_, window_);
    }
    return false;
  }

 private:
  QWidget& dialog_;
  QWidget& window_;
};

}  // namespace

OpenProgressDialog::OpenProgressDialog(QWidget& owner) : owner_(owner) {}

// The dialog is the window's child and goes with it.
OpenProgressDialog::~OpenProgressDialog() = default;

QProgressDialog* OpenProgressDialog::Dialog() const { return dialog_; }

bool OpenProgressDialog::Update(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) {
  if (!shown_) ShowFor(file);
  dialog_->setValue(static_cast<int>(static_cast<double>(bytesDone) / static_cast<double>(fileSize) * kSteps));
  // Cancel, repaints and the like. The dialog is modal to the window, so
  // nothing in the window itself can be used meanwhile.
  QCoreApplication::processEvents();
  return !cancelled_;
}

void OpenProgressDialog::End() {
  shown_ = false;
  if (!dialog_) return;
  // Ready for the next open, and with the dialog's own timer stopped, which
  // could otherwise bring it up again by itself.
  dialog_->reset();
  dialog_->hide();
}

void OpenProgressDialog::ShowFor(const std::filesystem::path& file) {
  if (!dialog_) {
    // A title and a close button (which cancels), but nothing to maximize.
    dialog_ = new QProgressDialog(&owner_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowCloseButtonHint);
    dialog_->setObjectName(QStringLiteral("openProgress"));
    dialog_->setWindowTitle(AppTitle());
    dialog_->setWindowIcon(owner_.window()->windowIcon());
    new CentreKeeper(*dialog_, *owner_.window());
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setRange(0, kSteps);
    // Shown and taken down here, not by the dialog's own timing.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    // Cancel, Escape and the title bar's close button all end up here.
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] { cancelled_ = true; });
    QObject::connect(dialog_, &QDialog::rejected, dialog_, [this] { cancelled_ = true; });
  }
  cancelled_ = false;
  // A very long name must not make the dialog wider than the screen.
  const QString name = dialog_->fontMetrics().elidedText(FromPath(file.filename()), Qt::ElideMiddle, 400);
  dialog_->setLabelText(UiText(TextCode::Opening).arg(name));
  // Screen readers say what the bar measures, with the whole name.
  if (auto* bar = dialog_->findChild<QProgressBar*>()) {
    bar->setAccessibleName(UiText(TextCode::Opening).arg(FromPath(file.filename())));
  }
  dialog_->setValue(0);
  // At start-up the window may not be placed yet; the dialog is centred over
  // it only once it is.
  WaitUntilOnScreen(&owner_);
  dialog_->show();
  CentreOn(*dialog_, *owner_.window());
  shown_ = true;
}

}  // namespace velmor
