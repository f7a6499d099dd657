#pragma once

#include <linux/input.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "InputEvent.h"

namespace quorelle::multitouch {

// The codes a pad declares, so that its state can be told, copied and written back: its
// multitouch slots, the per-slot ABS_MT_* codes it reports (ABS_MT_TRACKING_ID first, never
// ABS_MT_SLOT), its other absolute axes, its keys, and the range of every absolute code.
struct PadLayout {
    int slotCount = 0;
    std::vector<std::uint16_t> slotCodes;
    std::vector<std::uint16_t> axisCodes;
    std::vector<std::uint16_t> keyCodes;
    std::array<int, ABS_CNT> minimum{};
    std::array<int, ABS_CNT> maximum{};
};

// What the kernel holds for one pad after a report: every slot's values, every axis and every
// key. The kernel sends only changes, so this is also what a reader that missed nothing
// believes, and what a copy of the pad must be brought to, value by value.
class PadState {
  public:
    explicit PadState(std::shared_ptr<const PadLayout> layout);

    const PadLayout& layout() const { return *layout_; }

    // Takes one EV_ABS or EV_KEY event as the kernel applies it; other events are no state.
    void apply(const InputEvent& event);

    int slotValue(int slot, std::uint16_t code) const;
    void setSlotValue(int slot, std::uint16_t code, int value);
    int trackingID(int slot) const { return slotValue(slot, ABS_MT_TRACKING_ID); }
    int axis(std::uint16_t code) const { return axes_[code]; }
    void setAxis(std::uint16_t code, int value) { axes_[code] = value; }
    bool isKeyDown(std::uint16_t code) const { return keys_.test(code); }
    void setKey(std::uint16_t code, bool isDown) { keys_.set(code, isDown); }

    // Whether anything touches the pad: a slot with a touch, or BTN_TOUCH on a pad without
    // slots.
    bool hasTouch() const;
    // A key other than BTN_TOUCH and the finger-count tools: a physical button.
    bool hasButtonDown() const;
    // The finger-count tools say two or more fingers (a pad may sense more than its slots).
    bool reportsSeveralFingers() const;
    // No touch and no key: the pad at rest.
    bool isIdle() const { return !hasTouch() && keys_.none(); }
    // The same touches and keys as `other`, each touch within `dx` and `dy` of where it is
    // there: nothing a desktop would act on happens between the two.
    bool isStillBeside(const PadState& other, int dx, int dy) const;

    // Gives the touch in `slot` (or the one touch of a pad without slots) every value it has
    // in `source`, together with the pad's own axes, which follow the first touch.
    void takeTouchValues(const PadState& source, int slot);
    // Every touch lifted and every key up; the pad's pressure and finger width at zero.
    PadState lifted() const;

    bool operator==(const PadState& other) const {
        return slots_ == other.slots_ && axes_ == other.axes_ && keys_ == other.keys_;
    }

  private:
    static constexpr int kSlotCodeCount = ABS_MT_TOOL_Y - ABS_MT_TOUCH_MAJOR + 1;
    using SlotValues = std::array<int, kSlotCodeCount>;

    static bool isSlotCode(std::uint16_t code) {
        return code >= ABS_MT_TOUCH_MAJOR && code <= ABS_MT_TOOL_Y;
    }
    bool isSlot(int slot) const { return slot >= 0 && slot < layout_->slotCount; }

    std::shared_ptr<const PadLayout> layout_;
    std::vector<SlotValues> slots_;
    std::array<int, ABS_CNT> axes_{};
    std::bitset<KEY_CNT> keys_;
    // The slot ABS_MT_SLOT chose last, as the kernel keeps it between reports.
    int currentSlot_ = 0;
};

// One report of a pad: its state after the SYN_REPORT, the events of it that are no state
// (MSC_TIMESTAMP and the like), and its time in microseconds.
struct PadFrame {
    PadState state;
    std::vector<InputEvent> passthrough;
    std::int64_t time = 0;
    // The report after SYN_DROPPED, which libevdev rebuilt from the kernel's state.
    bool isResync = false;
};

// An event's time in microseconds.
std::int64_t microseconds(const InputEvent& event);

}  // namespace quorelle::multitouch
