#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "WindowPlacement.h"

namespace quorelle {
namespace {

// The offscreen screen is lower than the content's minimum height, as a 1366 x 768 laptop
// screen is: the window, title bar included, is fitted into the usable area and its content
// scrolls instead of leaving the title bar and the menu above the top of the screen.
TEST(WindowPlacementTest, OnAShortScreenTheWindowFitsAndItsContentScrolls) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Quorelle"));
    auto* scrollArea = new QScrollArea;
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setMinimumSize(700, 820);
    scrollArea->setWidget(content);
    scrollArea->setMinimumSize(700, 820);
    window.setCentralWidget(scrollArea);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(available.height(), 820);

    placeWindowInitially(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(window.geometry().top() - titleBar, available.top());
    EXPECT_LE(window.geometry().bottom(), available.bottom());
    EXPECT_EQ(window.geometry().center().x(), available.center().x());
    EXPECT_EQ(content->width(), 700);
    EXPECT_EQ(content->height(), 820);
    EXPECT_GT(scrollArea->verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace quorelle
