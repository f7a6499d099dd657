#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

#include "TouchpadChange.h"

struct udev;
struct udev_monitor;

namespace quorelle {

// Reports "device change" when a touchpad is plugged in or removed (not the copies the
// multitouch library makes of a pad), from udev's netlink monitor read on the main thread.
// Without udev (some containers) it watches nothing.
class TouchpadWatcher {
  public:
    using Notify = std::function<void(const std::string& reason)>;

    explicit TouchpadWatcher(Notify notify);
    ~TouchpadWatcher();

  private:
    struct UdevDeleter {
        void operator()(udev* context) const;
        void operator()(udev_monitor* monitor) const;
    };

    bool openMonitor();
    void readDeviceEvent();

    Notify notify_;
    TouchpadChanges changes_;
    std::unique_ptr<udev, UdevDeleter> udev_;
    std::unique_ptr<udev_monitor, UdevDeleter> monitor_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
