#pragma once

#include <functional>

namespace quorelle {

// Whether this account can read a touchpad.
enum class TouchpadAccess {
    readable,
    // No touchpad is attached, as far as the device manager knows.
    notFound,
    // Touchpads are there, but none of them opens for this account.
    notReadable,
};

// Whether this account can make the virtual keyboard that posts keys.
enum class VirtualKeyboardAccess {
    ready,
    // The kernel offers no uinput device: its module is not loaded.
    missing,
    // The uinput device is there but does not open for writing.
    notWritable,
};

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
