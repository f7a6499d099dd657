#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "WindowPlacement.h"

namespace quorelle {
namespace {

// The offscreen screen is lower than the window's minimum height, so the window opens at its
// minimum size, centred on the screen's usable area.
TEST(WindowPlacementTest, OpensAtTheMinimumSizeCentredOnASmallScreen) {
    QWidget window;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(available.height() * 0.88, 820);

    placeWindowInitially(window);

    EXPECT_EQ(window.minimumSize(), QSize(700, 820));
    EXPECT_EQ(window.geometry().size(), QSize(700, 820));
    EXPECT_EQ(window.geometry().center(), available.center());
}

}  // namespace
}  // namespace quorelle
