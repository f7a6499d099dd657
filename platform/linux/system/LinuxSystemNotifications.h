#pragma once

#include <QDBusConnection>
#include <chrono>
#include <memory>
#include <optional>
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
// watch. Whether the session is active is known only once logind has answered, after
// construction; an observer that comes later hears the last known value at once.
class LinuxSystemNotifications final : public SystemNotifications {
  public:
    // Long enough for a logind busy at boot, short enough that a hung one is soon given up.
    static constexpr std::chrono::milliseconds kLogindCallTimeout{2000};

    // The programs pass QDBusConnection::systemBus() and QDBusConnection::sessionBus().
    LinuxSystemNotifications(const QDBusConnection& systemBus, const QDBusConnection& sessionBus,
                             std::chrono::milliseconds logindCallTimeout = kLogindCallTimeout);
    ~LinuxSystemNotifications() override;

    void observe(Handler handler) override;
    void observeSessionActivity(ActivityHandler handler) override;

  private:
    void deliver(const std::string& reason) const;
    void deliverSessionActivity(bool active);

    std::vector<Handler> handlers_;
    std::vector<ActivityHandler> activityHandlers_;
    std::optional<bool> sessionIsActive_;
    std::unique_ptr<LogindWatcher> logind_;
    std::unique_ptr<ScreenSaverWatcher> screenSaver_;
    std::unique_ptr<ScreenWatcher> screens_;
    std::unique_ptr<TouchpadWatcher> touchpads_;
};

}  // namespace quorelle
