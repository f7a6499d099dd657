/*
 * Builds two complete reports from one state. Both passes of passValues visit the same slots and
 * axes, the first with values moved by farFrom, the second with those held.
 */
#include "ReaderRenewal.h"

namespace quorelle::multitouch {

namespace {

InputEvent absolute(std::uint16_t code, int value) {
    return {EV_ABS, code, value, 0};
}

// The end of the axis's range farther from `value`.
int farFrom(const PadLayout& layout, std::uint16_t code, int value) {
    // The result is at least about half the range away: on 0 to 100, 30 gives 100 and 80 gives 0.
    const int minimum = layout.minimum[code];
    const int maximum = layout.maximum[code];
    return value - minimum > (maximum - minimum) / 2 ? minimum : maximum;
}

void passValues(const PadState& state, bool changed, std::vector<InputEvent>& events) {
    const PadLayout& layout = state.layout();
    for (int slot = 0; slot < layout.slotCount; ++slot) {
        if (state.trackingID(slot) >= 0) {
            continue;
        }
        events.push_back(absolute(ABS_MT_SLOT, slot));
        for (const std::uint16_t code : layout.slotCodes) {
            // Writing a tracking id would begin or end a touch.
            if (code == ABS_MT_TRACKING_ID) {
                continue;
            }
            const int value = state.slotValue(slot, code);
            events.push_back(absolute(code, changed ? farFrom(layout, code, value) : value));
        }
    }
    if (!state.hasTouch()) {
        for (const std::uint16_t code : layout.axisCodes) {
            const int value = state.axis(code);
            events.push_back(absolute(code, changed ? farFrom(layout, code, value) : value));
        }
    }
    // Closes this pass as a report of its own, so that the changed values reach readers before the
    // held ones follow.
    events.push_back({EV_SYN, SYN_REPORT, 0, 0});
}

}  // namespace

std::vector<InputEvent> renewalEvents(const PadState& state) {
    std::vector<InputEvent> events;
    passValues(state, true, events);
    passValues(state, false, events);
    return events;
}

}  // namespace quorelle::multitouch
