#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "ContactAssembler.h"
#include "EvdevTouchpad.h"
#include "FileDescriptor.h"
#include "OpenFailureLog.h"
#include "TouchpadDescription.h"
#include "TouchpadNode.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle::multitouch {

// One touchpad of the device list. While started it holds its event node open and reads it
// on a thread of its own, which calls the registered frame callback for every frame. The
// thread sleeps in poll() until the pad or a stop request has something to say, so an
// untouched pad costs no wake-ups.
//
// start, stop and destruction are called on one thread (the monitor's); the callback may be
// registered and unregistered at any time.
class TouchpadDevice {
  public:
    TouchpadDevice(TouchpadNode node, TouchpadDescription description, OpenFailureLog& log);
    TouchpadDevice(const TouchpadDevice&) = delete;
    TouchpadDevice& operator=(const TouchpadDevice&) = delete;
    ~TouchpadDevice();

    // Null unregisters: every frame completed after this returns is dropped. The reading
    // thread reads the callback afresh for each frame, so there is no lock to wait for.
    void setCallback(MTContactFrameCallback callback);

    // Opens the node and starts reading; does nothing while started. A node that cannot be
    // opened any more is logged and leaves the device stopped.
    void start();
    // Ends the reading thread, waits for it and closes the node; does nothing while
    // stopped. The device can be started again.
    void stop();

  private:
    bool startReader();
    void readUntilStopped();
    bool readAvailableEvents(ContactAssembler& assembler);
    void deliver(const std::optional<ContactFrame>& frame);

    TouchpadNode node_;
    TouchpadDescription description_;
    OpenFailureLog& log_;
    std::atomic<MTContactFrameCallback> callback_{nullptr};
    std::unique_ptr<EvdevTouchpad> touchpad_;
    FileDescriptor stopRequest_;
    std::thread reader_;
    // Used by the reading thread only.
    std::vector<std::byte> records_;
};

}  // namespace quorelle::multitouch
