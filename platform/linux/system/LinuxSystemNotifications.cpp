/*
 * Merges the reasons of up to four watchers into one list of handlers. The constructor gives each
 * watcher a callback into `deliver`, which calls the handlers in the order they registered.
 * Session activity takes its own path from logind through `deliverSessionActivity`, which
 * remembers the value for observers that register later.
 */
#include "LinuxSystemNotifications.h"

#include <QDBusError>
#include <QGuiApplication>

#include "LogindWatcher.h"
#include "ScreenSaverWatcher.h"
#include "ScreenWatcher.h"
#include "TouchpadWatcher.h"

namespace quorelle {

LinuxSystemNotifications::LinuxSystemNotifications(const QDBusConnection& systemBus,
                                                   const QDBusConnection& sessionBus,
                                                   std::chrono::milliseconds logindCallTimeout) {
    // The callbacks hold `this`. The watchers are declared after the handler lists in the class,
    // so they are destroyed first and cannot call into lists that are gone.
    const auto notify = [this](const std::string& reason) { deliver(reason); };
    if (systemBus.isConnected()) {
        logind_ = std::make_unique<LogindWatcher>(
            systemBus, notify, [this](bool active) { deliverSessionActivity(active); },
            logindCallTimeout);
    } else {
        qInfo("No system bus (%s): wake, screen unlock and session changes are not watched",
              qUtf8Printable(systemBus.lastError().message()));
    }
    if (sessionBus.isConnected()) {
        screenSaver_ = std::make_unique<ScreenSaverWatcher>(sessionBus, notify);
    } else {
        qInfo("No session bus (%s): screensaver changes are not watched",
              qUtf8Printable(sessionBus.lastError().message()));
    }
    // The cast gives null under a plain QCoreApplication, and also when no application object
    // exists yet, so the application must be created first for screens to be watched.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        screens_ = std::make_unique<ScreenWatcher>(notify);
    }
    touchpads_ = std::make_unique<TouchpadWatcher>(notify);
}

// Defined here because the header only forward-declares the watchers, and deleting them needs
// their full types.
LinuxSystemNotifications::~LinuxSystemNotifications() = default;

void LinuxSystemNotifications::observe(Handler handler) {
    handlers_.push_back(std::move(handler));
}

void LinuxSystemNotifications::observeSessionActivity(ActivityHandler handler) {
    // Until logind has answered, the optional is empty and the handler hears nothing; its first
    // call then comes from `deliverSessionActivity`.
    if (sessionIsActive_) {
        handler(*sessionIsActive_);
    }
    activityHandlers_.push_back(std::move(handler));
}

void LinuxSystemNotifications::deliverSessionActivity(bool active) {
    sessionIsActive_ = active;
    for (const ActivityHandler& handler : activityHandlers_) {
        handler(active);
    }
}

void LinuxSystemNotifications::deliver(const std::string& reason) const {
    for (const Handler& handler : handlers_) {
        handler(reason);
    }
}

}  // namespace quorelle
