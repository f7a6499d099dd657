#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include "ApplicationStyle.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"

namespace quorelle {
namespace {

// What a dark desktop makes of an application before it styles itself: a style of its own
// (Adwaita-Dark through QT_STYLE_OVERRIDE) and dark palettes from its platform theme for the
// application, its menus, its menu bar and its tool tips (a dark GTK theme through gtk3).
void darkenAsADarkDesktopWould() {
    QPalette dark;
    for (const auto& [role, color] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                      {QPalette::WindowText, QColor(238, 238, 236)},
                                      {QPalette::Base, QColor(45, 45, 45)},
                                      {QPalette::Text, QColor(238, 238, 236)},
                                      {QPalette::Button, QColor(60, 60, 60)},
                                      {QPalette::ButtonText, QColor(238, 238, 236)},
                                      {QPalette::ToolTipBase, QColor(20, 20, 20)},
                                      {QPalette::ToolTipText, QColor(238, 238, 236)}}) {
        dark.setColor(role, color);
    }
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(dark);
    for (const char* className : {"QMenu", "QMenuBar", "QMessageBoxLabel", "QAbstractItemView"}) {
        QApplication::setPalette(dark, className);
    }
    QToolTip::setPalette(dark);
}

int lightness(const QColor& color) {
    return color.lightness();
}

// The darkest pixel of `area` in `image`: the text, where the area holds some.
int darkest(const QImage& image, const QRect& area) {
    int result = 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            result = std::min(result, lightness(image.pixelColor(x, y)));
        }
    }
    return result;
}

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage();
}

// Whatever the desktop did first, every surface the application draws is light with dark text:
// the window and its menu bar, a scroll bar, a message box, a menu and a tool tip.
TEST(ApplicationStyleTest, NoDarkDesktopReachesWhatTheApplicationDraws) {
    darkenAsADarkDesktopWould();
    applyApplicationStyle(*qApp);
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));

    test::MainWindowFixture shown;
    MainWindow& window = shown.window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Quorelle"));
    menu->addAction(QStringLiteral("About Quorelle"));
    auto& scrollArea = *qobject_cast<QScrollArea*>(window.centralWidget());
    scrollArea.setMinimumSize(700, 400);
    ASSERT_TRUE(shown.show(QSize(700, 420)));
    QApplication::processEvents();

    const QImage windowImage = grabbed(window);
    const QRect menuBar = window.menuBar()->geometry();
    EXPECT_GT(lightness(windowImage.pixelColor(menuBar.right() - 4, menuBar.center().y())), 230);
    EXPECT_LT(darkest(windowImage, menuBar), 90) << "the menu's title";
    QLabel* title = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Corner Shortcuts")) {
            title = label;
        }
    }
    ASSERT_NE(title, nullptr);
    const QRect titleArea(title->mapTo(&window, QPoint(0, 0)), title->size());
    EXPECT_GT(lightness(windowImage.pixelColor(titleArea.topRight() + QPoint(20, 0))), 250);
    EXPECT_LT(darkest(windowImage, titleArea), 60);
    QScrollBar& scrollBar = *scrollArea.verticalScrollBar();
    ASSERT_TRUE(scrollBar.isVisible());
    const QImage bar = grabbed(scrollBar);
    EXPECT_GT(lightness(bar.pixelColor(bar.width() / 2, bar.height() - 30)), 200) << "its groove";

    menu->popup(window.mapToGlobal(QPoint(0, menuBar.bottom())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage menuImage = grabbed(*menu);
    EXPECT_GT(lightness(menuImage.pixelColor(menuImage.width() - 4, menuImage.height() / 2)), 230);
    EXPECT_LT(darkest(menuImage, menuImage.rect().adjusted(4, 4, -4, -4)), 90);
    menu->hide();

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorelle"),
                    QStringLiteral("The fix was cancelled. Nothing was changed."), QMessageBox::Ok,
                    &window);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage boxImage = grabbed(box);
    EXPECT_GT(lightness(boxImage.pixelColor(boxImage.width() - 4, 4)), 230);
    EXPECT_LT(darkest(boxImage, boxImage.rect()), 90);
    box.hide();

    QToolTip::showText(window.mapToGlobal(QPoint(40, 40)), QStringLiteral("Open Files"), &window);
    QWidget* tip = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->inherits("QTipLabel") && candidate->isVisible()) {
            tip = candidate;
        }
    }
    ASSERT_NE(tip, nullptr);
    const QImage tipImage = grabbed(*tip);
    EXPECT_GT(lightness(tipImage.pixelColor(2, tipImage.height() / 2)), 230);
    EXPECT_LT(darkest(tipImage, tipImage.rect()), 90);
    QToolTip::hideText();
}

}  // namespace
}  // namespace quorelle
