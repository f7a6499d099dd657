#pragma once

#include <linux/input.h>

#include <cstdint>
#include <vector>

#include "ContactAssembler.h"
#include "InputEvent.h"
#include "RealTouchpads.h"
#include "quorelle/gesture/TrackpadGestureRecognizer.h"

namespace quorelle::multitouch::test {

// The events of a touchpad in the order its driver sends them.
class EventScript {
  public:
    EventScript& set(std::uint16_t code, int value) {
        events_.push_back({EV_ABS, code, value, 0});
        return *this;
    }
    EventScript& slot(int slot) { return set(ABS_MT_SLOT, slot); }
    EventScript& touch(int trackingID, int x, int y) {
        return set(ABS_MT_TRACKING_ID, trackingID)
            .set(ABS_MT_POSITION_X, x)
            .set(ABS_MT_POSITION_Y, y);
    }
    EventScript& lift() { return set(ABS_MT_TRACKING_ID, -1); }
    EventScript& key(std::uint16_t code, int value) {
        events_.push_back({EV_KEY, code, value, 0});
        return *this;
    }
    // The end of one finger in a protocol A report.
    EventScript& fingerDone() {
        events_.push_back({EV_SYN, SYN_MT_REPORT, 0, 0});
        return *this;
    }
    EventScript& report(double time) {
        events_.push_back({EV_SYN, SYN_REPORT, 0, time});
        return *this;
    }

    const std::vector<InputEvent>& events() const { return events_; }

  private:
    std::vector<InputEvent> events_;
};

// The frames the assembler makes of `script`, in order.
inline std::vector<ContactFrame> framesOf(ContactAssembler& assembler, const EventScript& script) {
    std::vector<ContactFrame> frames;
    for (const InputEvent& event : script.events()) {
        if (auto frame = assembler.apply(event)) {
            frames.push_back(std::move(*frame));
        }
    }
    return frames;
}

// The gestures the standard recognizer sees in `frames`, a double tap still held back at the
// end included.
inline std::vector<TrackpadGesture> gesturesOf(const std::vector<ContactFrame>& frames) {
    TrackpadGestureRecognizer recognizer(RecognizerConfiguration::standard());
    std::vector<TrackpadGesture> gestures;
    for (const ContactFrame& frame : frames) {
        for (const RecognizerEvent& event : recognizer.ingest(frame)) {
            if (event.eventCase() == RecognizerEvent::Case::gesture) {
                gestures.push_back(event.trackpadGesture());
            }
        }
    }
    for (const TrackpadGesture& gesture : recognizer.flushPendingDoubleTap(0, true)) {
        gestures.push_back(gesture);
    }
    return gestures;
}

}  // namespace quorelle::multitouch::test
