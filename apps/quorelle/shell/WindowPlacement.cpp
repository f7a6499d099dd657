#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QRectF>
#include <QScreen>
#include <optional>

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

// The opening size is the content's; the menu bar, when the window has one in it, comes on top,
// and the whole stays centred where the content would have been.
void placeWindowInitially(QMainWindow& window) {
    const Rect frame = WindowSizing::initialFrame(visibleFrame(window));
    const QWidget* menuBar = window.menuWidget();
    const double menuBarHeight = menuBar ? menuBar->sizeHint().height() : 0;
    window.setGeometry(QRectF(frame.origin.x, frame.origin.y - menuBarHeight / 2, frame.size.width,
                              frame.size.height + menuBarHeight)
                           .toRect());
}

}  // namespace quorelle
