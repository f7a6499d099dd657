#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "InputEvent.h"
#include "ProtocolATranslator.h"
#include "TouchpadDescription.h"
#include "quorelle/gesture/ContactFrame.h"

namespace quorelle::multitouch {

// Turns the events of one touchpad (multitouch slots and tracking ids, multitouch without
// slots, or a single touch) into the frames the frame callback delivers: one per SYN_REPORT
// while anything touches the pad, one empty frame when the last contact lifts, and nothing
// while the pad is untouched.
class ContactAssembler {
  public:
    ContactAssembler(std::int32_t deviceID, TouchpadDescription description);

    // Takes one event; returns the frame that a SYN_REPORT completes.
    std::optional<ContactFrame> apply(const InputEvent& event);

    // Takes the events by which libevdev brings the state up to date after SYN_DROPPED and
    // returns the resulting state as one frame, timed by the last of them. Several
    // SYN_REPORTs may be among them; none of them makes a frame of its own.
    std::optional<ContactFrame> resync(std::span<const InputEvent> events);

  private:
    // The values the kernel last reported for one slot. The kernel sends only changes, so
    // they outlive the touch that set them; a new touch starts from them.
    struct Slot {
        int trackingID = -1;
        int x = 0;
        int y = 0;
        int touchMajor = 0;
        int touchMinor = 0;
        int pressure = 0;
        int orientation = 0;
        int toolType = 0;
        // Whether the touch has been in a frame already, so that its next one says touching.
        bool delivered = false;
    };

    std::optional<ContactFrame> applyInSlots(const InputEvent& event);
    std::optional<ContactFrame> resyncInSlots(std::span<const InputEvent> events);
    void applyChange(const InputEvent& event);
    void applyAbsolute(std::uint16_t code, int value);
    void applySlotValue(std::uint16_t code, int value);
    void applySingleTouchPosition(std::uint16_t code, int value);
    void applyTouchButton(bool isDown);
    bool isSingleTouch() const;
    std::optional<ContactFrame> completeFrame(double time);
    TrackpadContact contact(const Slot& slot, std::int32_t slotIndex) const;
    void measureSize(const Slot& slot, TrackpadContact& contact) const;
    // The contact's pressure as a fraction of its range, the pad's where it has no other.
    double pressureFraction(const Slot& slot) const;

    std::int32_t deviceID_;
    TouchpadDescription description_;
    // For a pad without slots: puts its reports into slots first.
    std::unique_ptr<ProtocolATranslator> translator_;
    std::vector<Slot> slots_;
    // The slot that ABS_MT_SLOT chose last; events for a slot the device did not declare
    // are ignored until a valid one is chosen.
    int currentSlot_ = 0;
    // The pad-wide single-touch readings.
    int padPressure_ = 0;
    int toolWidth_ = 0;
    // Touches a single-touch pad has begun, to number them.
    std::uint32_t touchesBegun_ = 0;
    bool lastFrameHadContacts_ = false;
    std::int32_t frameNumber_ = 0;
};

}  // namespace quorelle::multitouch
