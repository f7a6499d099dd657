#pragma once

#include <QDBusConnection>
#include <memory>
#include <vector>

#include "quorelle/ports/SystemNotifications.h"

namespace quorelle {

class LogindWatcher;
class ScreenSaverWatcher;
class ScreenWatcher;
class TouchpadWatcher;

// The moments to rebuild trackpad monitoring, gathered from logind on the system bus, the
// screensaver on the session bus, the screens of the QGuiApplication (when there is one) and
// udev. Construct it on the main thread; every reason is delivered there. A bus that is not
// connected is skipped with one info line; without a QGuiApplication there are no screens to
// watch.
class LinuxSystemNotifications final : public SystemNotifications {
  public:
    // The programs pass QDBusConnection::systemBus() and QDBusConnection::sessionBus().
    LinuxSystemNotifications(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);
    ~LinuxSystemNotifications() override;

    void observe(Handler handler) override;

  private:
    void deliver(const std::string& reason) const;

    std::vector<Handler> handlers_;
    std::unique_ptr<LogindWatcher> logind_;
    std::unique_ptr<ScreenSaverWatcher> screenSaver_;
    std::unique_ptr<ScreenWatcher> screens_;
    std::unique_ptr<TouchpadWatcher> touchpads_;
};

}  // namespace quorelle
