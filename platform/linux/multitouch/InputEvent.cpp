/*
 * Copies a kernel event and joins its time into one number: 12 s and 500000 µs become 12.5.
 */
#include "InputEvent.h"

#include <linux/input.h>

namespace quorelle::multitouch {

InputEvent inputEvent(const input_event& event) {
    return {event.type, event.code, event.value,
            static_cast<double>(event.input_event_sec) +
                static_cast<double>(event.input_event_usec) / 1e6};
}

}  // namespace quorelle::multitouch
