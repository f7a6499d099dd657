#pragma once

#include <functional>

#include "quorelle/helper/HelperStatus.h"

namespace quorelle {

// Whether this account may use the devices the helper needs, asked afresh on every call.
class DeviceAccess {
  public:
    using Changed = std::function<void()>;

    virtual ~DeviceAccess() = default;

    virtual TouchpadAccess touchpadAccess() = 0;
    virtual VirtualKeyboardAccess virtualKeyboardAccess() = 0;
    // Calls `changed` on the main thread whenever the devices' permissions may have changed or
    // a device appeared, until stopWatching. A new call replaces the watch. Watching costs a
    // descriptor, never a timer.
    virtual void watchForChanges(Changed changed) = 0;
    virtual void stopWatching() = 0;
};

}  // namespace quorelle
