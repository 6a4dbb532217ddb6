// What the window shows that start-up now loads differently: the program
// icon from its prebuilt PNGs, and the standard icons the style hands out
// only when they are drawn.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "qt/app_icon.h"
#include "qt/deferred_icon_style.h"

namespace velmor {
namespace {

TEST(StartUpArtTest, TheProgramIconHasEverySizeTheWindowManagerAsksFor) {
  const QIcon icon = AppIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  }
  // And any other size something may show it at, small or large.
  for (const int size : {16, 20, 128, 256}) {
    // Drawn, not blank: the artwork's middle is opaque.
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << size;
  }
}

TEST(StartUpArtTest, ADeferredStandardIconLooksAsTheStyleItselfDrawsIt) {
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
  DeferredIconStyle deferred(QStyleFactory::create(QStringLiteral("Fusion")));
  // The two deferred ones, and one handed over as it is.
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                           QStyle::SP_MessageBoxWarning}) {
    SCOPED_TRACE(which);
    const QIcon icon = deferred.standardIcon(which);
    ASSERT_FALSE(icon.isNull());
    const QImage expected = plain->standardIcon(which).pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage(), expected);
    EXPECT_EQ(icon.actualSize(QSize(64, 64)), plain->standardIcon(which).actualSize(QSize(64, 64)));
  }
}

}  // namespace
}  // namespace velmor
