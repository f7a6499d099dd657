#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ContactAssembler.h"
#include "CornerTapTuning.h"
#include "EvdevTouchpad.h"
#include "FileDescriptor.h"
#include "OpenFailureLog.h"
#include "PadForwarding.h"
#include "TouchpadDescription.h"
#include "TouchpadNode.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle::multitouch {

// One touchpad of the device list. While started it holds its event node open and reads it
// on a thread of its own, which calls the registered frame callback for every frame and, while
// a corner tap filter is set, passes the pad on to the desktop through its copy
// (PadForwarding). The thread sleeps in poll() until the pad, a new filter, a stop request or
// a frame the desktop is due has something to say, so an untouched pad costs no wake-ups.
//
// start, stop and destruction are called on one thread (the monitor's); the callback and the
// filter may be set at any time.
class TouchpadDevice {
  public:
    TouchpadDevice(TouchpadNode node, TouchpadDescription description, OpenFailureLog& log);
    TouchpadDevice(const TouchpadDevice&) = delete;
    TouchpadDevice& operator=(const TouchpadDevice&) = delete;
    ~TouchpadDevice();

    // Null unregisters: every frame completed after this returns is dropped. The reading
    // thread reads the callback afresh for each frame, so there is no lock to wait for.
    void setCallback(MTContactFrameCallback callback);
    // The filter the reading thread goes by from now on, or none. The thread only copies it,
    // so nothing here waits for the thread.
    void setCornerTapTuning(std::optional<CornerTapTuning> tuning);

    // Opens the node and starts reading; does nothing while started. A node that cannot be
    // opened any more is logged and leaves the device stopped.
    void start();
    // Ends the reading thread, waits for it and closes the node; does nothing while
    // stopped. The device can be started again.
    void stop();

  private:
    bool startReader();
    void readUntilStopped();
    bool readAvailableEvents(ContactAssembler& assembler, PadForwarding& forwarding);
    std::optional<CornerTapTuning> takeWantedTuning();
    void deliver(const std::optional<ContactFrame>& frame);

    TouchpadNode node_;
    TouchpadDescription description_;
    OpenFailureLog& log_;
    std::atomic<MTContactFrameCallback> callback_{nullptr};
    std::mutex tuningMutex_;
    std::optional<CornerTapTuning> wantedTuning_;
    // Readable when the filter changed.
    FileDescriptor tuningChanged_;
    std::unique_ptr<EvdevTouchpad> touchpad_;
    FileDescriptor stopRequest_;
    std::thread reader_;
    // Used by the reading thread only.
    std::vector<std::byte> records_;
};

}  // namespace quorelle::multitouch
