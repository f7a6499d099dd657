#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FileDescriptor.h"
#include "InputEvent.h"
#include "PadState.h"
#include "TouchpadDescription.h"

struct libevdev;

namespace quorelle::multitouch {

// What kind of pad a device is and the ranges of its axes, from what it declares.
TouchpadDescription describeTouchpad(const libevdev* device);

// One touchpad event node, open for reading through libevdev, with event times on
// CLOCK_MONOTONIC.
class EvdevTouchpad {
  public:
    // The opened node, or null with `error` set to the errno that explains why not.
    static std::unique_ptr<EvdevTouchpad> open(const std::string& path, int& error);

    EvdevTouchpad(const EvdevTouchpad&) = delete;
    EvdevTouchpad& operator=(const EvdevTouchpad&) = delete;
    ~EvdevTouchpad();

    int fd() const { return fd_.get(); }
    TouchpadDescription description() const;
    // The name the device gives itself, for messages.
    std::string name() const;
    // Where the device says it is attached; a copy of ours says so (TouchpadCopyMark.h).
    std::string phys() const;
    const libevdev* device() const { return device_; }

    // The codes the device declares, and what the kernel holds for each of them now.
    PadLayout layout() const;
    PadState currentState(std::shared_ptr<const PadLayout> layout) const;
    // Takes the device for this reader alone, or gives it back to every reader; 0 or the errno.
    int grab(bool isGrabbed);

    // The state of every slot and of the pad as events, without a SYN_REPORT: the kernel sends only
    // changes, so a reader that starts late needs them to begin from the right values.
    std::vector<InputEvent> currentStateEvents() const;

    enum class ReadResult {
        // `event` holds the next event.
        event,
        // Events were lost; readResyncEvents() brings the state up to date.
        dropped,
        // Nothing to read until the node becomes readable again.
        drained,
        // The device is gone or cannot be read any more.
        failed,
    };
    ReadResult read(InputEvent& event);

    // After `dropped`: the events that take the last delivered state to the device's
    // current one.
    std::vector<InputEvent> readResyncEvents();

  private:
    EvdevTouchpad(FileDescriptor fd, libevdev* device);

    FileDescriptor fd_;
    libevdev* device_;
};

}  // namespace quorelle::multitouch
