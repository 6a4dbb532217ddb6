/*
 * Postpones loading the two tool bar extension icons until one is needed, while other standard
 * icons go straight through QProxyStyle. standardIcon() returns an icon built on an engine, whose
 * drawing and size calls go through icon(). That fetches the real icon once and keeps it.
 */
#include "deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <optional>

namespace {

// Stands for a standard icon of `style` and fetches it when it is first
// drawn or measured.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Asked while widgets are laid out; every style has these icons.
  bool isNull() override { return false; }
  // A copy keeps an icon already fetched; otherwise it does its own fetch later.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
  QString key() const override { return QStringLiteral("velmor-deferred-standard-icon"); }

 private:
  const QIcon& icon() {
    // The QPointer reads null once the style is destroyed, so a late first use stores an empty
    // icon instead of calling a dead style.
    if (!m_icon) m_icon = m_style ? m_style->standardIcon(m_which) : QIcon();
    return *m_icon;
  }

  QPointer<QStyle> m_style;
  QStyle::StandardPixmap m_which;
  std::optional<QIcon> m_icon;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  switch (which) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
      // Passes the base style, since asking this proxy again would only yield another deferred
      // icon, without end. The option and widget are not kept, as they may be gone by the fetch.
      return QIcon(new DeferredIconEngine(baseStyle(), which));
    default:
      return QProxyStyle::standardIcon(which, option, widget);
  }
}
