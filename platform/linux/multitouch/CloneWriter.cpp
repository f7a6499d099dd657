#include "CloneWriter.h"

namespace quorelle::multitouch {

namespace {

InputEvent absolute(std::uint16_t code, int value) {
    return {EV_ABS, code, value, 0};
}

InputEvent report() {
    return {EV_SYN, SYN_REPORT, 0, 0};
}

}  // namespace

std::vector<InputEvent> CloneWriter::eventsFor(const PadFrame& frame) {
    std::vector<InputEvent> events;
    const PadState& target = frame.state;
    changeSlots(target, false, events);
    for (const std::uint16_t code : target.layout().axisCodes) {
        if (target.axis(code) != shown_.axis(code)) {
            events.push_back(absolute(code, target.axis(code)));
        }
    }
    for (const std::uint16_t code : target.layout().keyCodes) {
        if (target.isKeyDown(code) != shown_.isKeyDown(code)) {
            events.push_back({EV_KEY, code, target.isKeyDown(code) ? 1 : 0, 0});
        }
    }
    events.insert(events.end(), frame.passthrough.begin(), frame.passthrough.end());
    events.push_back(report());
    shown_ = target;
    return events;
}

std::vector<InputEvent> CloneWriter::everyValueOf(const PadState& state) {
    std::vector<InputEvent> events;
    changeSlots(state, true, events);
    for (const std::uint16_t code : state.layout().axisCodes) {
        events.push_back(absolute(code, state.axis(code)));
    }
    for (const std::uint16_t code : state.layout().keyCodes) {
        events.push_back({EV_KEY, code, state.isKeyDown(code) ? 1 : 0, 0});
    }
    events.push_back(report());
    shown_ = state;
    return events;
}

void CloneWriter::changeSlots(const PadState& target, bool everyValue,
                              std::vector<InputEvent>& events) {
    for (int slot = 0; slot < target.layout().slotCount; ++slot) {
        for (const std::uint16_t code : target.layout().slotCodes) {
            const int value = target.slotValue(slot, code);
            if (everyValue || value != shown_.slotValue(slot, code)) {
                selectSlot(slot, events);
                events.push_back(absolute(code, value));
            }
        }
    }
}

void CloneWriter::selectSlot(int slot, std::vector<InputEvent>& events) {
    if (slot != selectedSlot_) {
        events.push_back(absolute(ABS_MT_SLOT, slot));
        selectedSlot_ = slot;
    }
}

}  // namespace quorelle::multitouch
