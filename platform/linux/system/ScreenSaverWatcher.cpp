/*
 * Subscribes one slot to ActiveChanged on two screensaver interfaces and notifies when the value
 * is false; true, the saver starting, is ignored. A desktop that emits both signals causes two
 * reports.
 */
#include "ScreenSaverWatcher.h"

namespace quorelle {

ScreenSaverWatcher::ScreenSaverWatcher(QDBusConnection sessionBus, Notify notify)
    : notify_(std::move(notify)) {
    for (const char* interface : {"org.gnome.ScreenSaver", "org.freedesktop.ScreenSaver"}) {
        sessionBus.connect(QString(), QString(), QString::fromLatin1(interface),
                           QStringLiteral("ActiveChanged"), this, SLOT(onActiveChanged(bool)));
    }
}

void ScreenSaverWatcher::onActiveChanged(bool active) {
    if (!active) {
        notify_("screens wake");
    }
}

}  // namespace quorelle
