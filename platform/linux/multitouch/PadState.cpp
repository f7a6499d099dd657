/*
 * Keeps a pad's slots, axes and keys up to date from single events and answers questions about
 * them. Slot values go to the slot chosen by the last ABS_MT_SLOT, so events must be applied in
 * the order they came. A touch is a slot with a tracking ID of zero or more, or BTN_TOUCH on a pad
 * without slots.
 */
#include "PadState.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace quorelle::multitouch {

namespace {

constexpr std::array<std::uint16_t, 6> kFingerKeys = {
    BTN_TOUCH,          BTN_TOOL_FINGER,  BTN_TOOL_DOUBLETAP,
    BTN_TOOL_TRIPLETAP, BTN_TOOL_QUADTAP, BTN_TOOL_QUINTTAP,
};

constexpr std::array<std::uint16_t, 4> kSeveralFingerKeys = {
    BTN_TOOL_DOUBLETAP,
    BTN_TOOL_TRIPLETAP,
    BTN_TOOL_QUADTAP,
    BTN_TOOL_QUINTTAP,
};

bool isFingerKey(std::uint16_t code) {
    for (const std::uint16_t finger : kFingerKeys) {
        if (code == finger) {
            return true;
        }
    }
    return false;
}

// What the pad itself reports about the first touch, which a pad without slots reports about
// its only one.
constexpr std::array<std::uint16_t, 4> kTouchAxes = {ABS_X, ABS_Y, ABS_PRESSURE, ABS_TOOL_WIDTH};

}  // namespace

PadState::PadState(std::shared_ptr<const PadLayout> layout)
    : layout_(std::move(layout)), slots_(static_cast<std::size_t>(layout_->slotCount)) {
    for (SlotValues& slot : slots_) {
        slot.fill(0);
        // Slot arrays start at ABS_MT_TOUCH_MAJOR, hence the subtraction. The ID must be -1,
        // because the zero from fill() would read as a touch.
        slot[ABS_MT_TRACKING_ID - ABS_MT_TOUCH_MAJOR] = -1;
    }
}

void PadState::apply(const InputEvent& event) {
    // The range checks here and below keep a code from indexing past the key set and the axes.
    if (event.type == EV_KEY && event.code < KEY_CNT) {
        keys_.set(event.code, event.value != 0);
        return;
    }
    if (event.type != EV_ABS || event.code >= ABS_CNT) {
        return;
    }
    if (event.code == ABS_MT_SLOT) {
        // Kept even when out of range: with 5 slots, a value of 7 makes setSlotValue() drop what
        // follows until a valid slot is chosen.
        currentSlot_ = event.value;
    } else if (isSlotCode(event.code)) {
        setSlotValue(currentSlot_, event.code, event.value);
    } else {
        axes_[event.code] = event.value;
    }
}

int PadState::slotValue(int slot, std::uint16_t code) const {
    // A slot that does not exist yields 0, also as its tracking ID, so look for touches only below
    // slotCount.
    if (!isSlot(slot) || !isSlotCode(code)) {
        return 0;
    }
    return slots_[static_cast<std::size_t>(slot)][code - ABS_MT_TOUCH_MAJOR];
}

void PadState::setSlotValue(int slot, std::uint16_t code, int value) {
    if (isSlot(slot) && isSlotCode(code)) {
        slots_[static_cast<std::size_t>(slot)][code - ABS_MT_TOUCH_MAJOR] = value;
    }
}

bool PadState::hasTouch() const {
    if (layout_->slotCount == 0) {
        return keys_.test(BTN_TOUCH);
    }
    for (int slot = 0; slot < layout_->slotCount; ++slot) {
        if (trackingID(slot) >= 0) {
            return true;
        }
    }
    return false;
}

bool PadState::hasButtonDown() const {
    for (const std::uint16_t code : layout_->keyCodes) {
        // Finger keys are down during ordinary touches and must not pass for a button.
        if (keys_.test(code) && !isFingerKey(code)) {
            return true;
        }
    }
    return false;
}

bool PadState::reportsSeveralFingers() const {
    for (const std::uint16_t code : kSeveralFingerKeys) {
        if (keys_.test(code)) {
            return true;
        }
    }
    return false;
}

bool PadState::isStillBeside(const PadState& other, int dx, int dy) const {
    if (keys_ != other.keys_) {
        return false;
    }
    // The limit is included: with 5 allowed, 100 and 105 are still, 100 and 106 are not.
    const auto within = [](int a, int b, int limit) { return std::abs(a - b) <= limit; };
    if (layout_->slotCount == 0) {
        return within(axes_[ABS_X], other.axes_[ABS_X], dx) &&
               within(axes_[ABS_Y], other.axes_[ABS_Y], dy);
    }
    for (int slot = 0; slot < layout_->slotCount; ++slot) {
        // A lift and a new touch in the same slot change the ID, so they count as a change even at
        // the same spot.
        if (trackingID(slot) != other.trackingID(slot)) {
            return false;
        }
        if (trackingID(slot) >= 0 && (!within(slotValue(slot, ABS_MT_POSITION_X),
                                              other.slotValue(slot, ABS_MT_POSITION_X), dx) ||
                                      !within(slotValue(slot, ABS_MT_POSITION_Y),
                                              other.slotValue(slot, ABS_MT_POSITION_Y), dy))) {
            return false;
        }
    }
    return true;
}

void PadState::takeTouchValues(const PadState& source, int slot) {
    if (isSlot(slot)) {
        // Copies the whole slot, tracking ID included; `source` must have that slot too.
        slots_[static_cast<std::size_t>(slot)] = source.slots_[static_cast<std::size_t>(slot)];
    }
    for (const std::uint16_t code : kTouchAxes) {
        axes_[code] = source.axes_[code];
    }
}

PadState PadState::lifted() const {
    // Positions stay as they were; only what tells of contact is cleared.
    PadState lifted = *this;
    for (SlotValues& slot : lifted.slots_) {
        slot[ABS_MT_TRACKING_ID - ABS_MT_TOUCH_MAJOR] = -1;
    }
    lifted.keys_.reset();
    lifted.axes_[ABS_PRESSURE] = 0;
    lifted.axes_[ABS_TOOL_WIDTH] = 0;
    return lifted;
}

std::int64_t microseconds(const InputEvent& event) {
    // Rounds, because seconds held in a double can fall just short of a whole microsecond; 1.5
    // gives 1,500,000.
    return std::llround(event.time * 1e6);
}

}  // namespace quorelle::multitouch
