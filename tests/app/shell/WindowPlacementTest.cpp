#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "WindowPlacement.h"

namespace quorelle {
namespace {

// The offscreen screen is lower than the window's minimum height, so the content opens at the
// minimum size, with the menu bar on top of it, centred on the screen's usable area.
TEST(WindowPlacementTest, OpensTheContentAtTheMinimumSizeCentredOnASmallScreen) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Quorelle"));
    auto* content = new QWidget;
    window.setCentralWidget(content);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(available.height() * 0.88, 820);

    placeWindowInitially(window);
    const int menuBarHeight = window.menuBar()->sizeHint().height();
    EXPECT_GT(menuBarHeight, 0);
    EXPECT_EQ(window.geometry().size(), QSize(700, 820 + menuBarHeight));
    EXPECT_NEAR(window.geometry().center().y(), available.center().y(), 1);
    EXPECT_EQ(window.geometry().center().x(), available.center().x());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(content->size(), QSize(700, 820));
}

}  // namespace
}  // namespace quorelle
