#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QWidget>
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

void placeWindowInitially(QWidget& window) {
    window.setMinimumSize(
        QSizeF(WindowSizing::minimumSize.width, WindowSizing::minimumSize.height).toSize());
    const Rect frame = WindowSizing::initialFrame(visibleFrame(window));
    window.setGeometry(
        QRectF(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height).toRect());
}

}  // namespace quorelle
