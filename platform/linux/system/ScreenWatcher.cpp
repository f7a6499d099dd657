/*
 * Funnels three kinds of screen signal into one reason. Screens present at construction are
 * connected in a loop, later ones through `onScreenAdded`, so geometry changes are followed for
 * both.
 */
#include "ScreenWatcher.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorelle {

ScreenWatcher::ScreenWatcher(Notify notify) : notify_(std::move(notify)) {
    for (QScreen* screen : QGuiApplication::screens()) {
        watchScreen(screen);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenWatcher::onScreenAdded);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenWatcher::onDisplayChanged);
}

void ScreenWatcher::watchScreen(QScreen* screen) {
    // Qt refuses a second identical connection, so a screen passed in twice still gives one report
    // per geometry change.
    connect(screen, &QScreen::geometryChanged, this, &ScreenWatcher::onDisplayChanged,
            Qt::UniqueConnection);
}

void ScreenWatcher::onScreenAdded(QScreen* screen) {
    watchScreen(screen);
    onDisplayChanged();
}

void ScreenWatcher::onDisplayChanged() {
    notify_("display change");
}

}  // namespace quorelle
