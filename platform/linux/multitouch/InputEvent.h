#pragma once

#include <cstdint>

struct input_event;

namespace quorelle::multitouch {

// One evdev event as the assembler sees it: the kernel's type, code and value, and the
// event's time in seconds of the device's clock.
struct InputEvent {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
    double time = 0;
};

InputEvent inputEvent(const input_event& event);

}  // namespace quorelle::multitouch
