#pragma once

#include "quorelle/ports/DeviceAccess.h"

namespace quorelle::test {

// Devices whose access the test sets; grant() stands in for a permission arriving while
// watched.
class FakeDeviceAccess : public DeviceAccess {
  public:
    TouchpadAccess touchpadAccess() override { return touchpad; }
    VirtualKeyboardAccess virtualKeyboardAccess() override { return virtualKeyboard; }
    void watchForChanges(Changed onChange) override { changed = std::move(onChange); }
    void stopWatching() override { changed = nullptr; }

    bool isWatching() const { return static_cast<bool>(changed); }
    // Changes the access and tells the watcher, as inotify would.
    void change(TouchpadAccess newTouchpad, VirtualKeyboardAccess newKeyboard) {
        touchpad = newTouchpad;
        virtualKeyboard = newKeyboard;
        if (changed) {
            const Changed notify = changed;
            notify();
        }
    }

    TouchpadAccess touchpad = TouchpadAccess::readable;
    VirtualKeyboardAccess virtualKeyboard = VirtualKeyboardAccess::ready;
    Changed changed;
};

}  // namespace quorelle::test
