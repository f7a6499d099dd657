/*
 * Turns the screen's available area into the main window's opening geometry. WindowSizing gets
 * that area with the frame's top and the menu bar's height, and answers with the content's
 * rectangle. The menu bar, and on short screens a scroll bar's width, are then added around it.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QRectF>
#include <QScreen>
#include <QStyle>
#include <optional>

#include "SheetWindow.h"
#include "quorelle/screens/WindowSizing.h"

namespace quorelle {

namespace {

std::optional<Rect> visibleFrame(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return std::nullopt;
    }
    const QRect available = screen->availableGeometry();
    return Rect{{static_cast<double>(available.x()), static_cast<double>(available.y())},
                {static_cast<double>(available.width()), static_cast<double>(available.height())}};
}

}  // namespace

void placeWindowInitially(QMainWindow& window) {
    const QWidget* menuBar = window.menuWidget();
    const WindowSizing::Decorations decorations{
        static_cast<double>(windowFrame(window).top()),
        menuBar ? static_cast<double>(menuBar->sizeHint().height()) : 0};
    const Rect content = WindowSizing::initialContentFrame(visibleFrame(window), decorations);
    // The menu bar sits above the content: content at y 100, 600 high, with a 24-high bar gives y
    // 76, height 624.
    QRectF frame(content.origin.x, content.origin.y - decorations.menuBarHeight, content.size.width,
                 content.size.height + decorations.menuBarHeight);
    if (content.size.height < WindowSizing::minimumSize.height) {
        // The content scrolls: its scroll bar comes beside it rather than over it.
        const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Half on each side keeps the content centred: 14 widens the frame by 7 left and right.
        frame.adjust(-scrollBar / 2.0, 0, scrollBar / 2.0, 0);
        // The width already includes the scroll bar; the height leaves the menu bar out.
        window.centralWidget()->setMinimumSize(static_cast<int>(frame.width()),
                                               static_cast<int>(content.size.height));
    }
    // A Wayland compositor places windows itself and ignores a program's position.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.resize(frame.size().toSize());
        return;
    }
    window.setGeometry(frame.toRect());
}

}  // namespace quorelle
