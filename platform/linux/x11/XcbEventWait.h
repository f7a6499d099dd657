#pragma once

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "PollTimeout.h"

namespace quorelle {

using XcbEvent = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
using XcbDeadline = std::chrono::steady_clock::time_point;

// The event's type without the bit that marks events another client sent.
inline std::uint8_t eventType(const xcb_generic_event_t& event) {
    return event.response_type & 0x7f;
}

// The next event on the connection that matches, or null once the deadline has passed or the
// connection broke. Events that do not match are dropped: use a connection whose other events
// nobody waits for.
template <typename Matches>
XcbEvent waitForEvent(xcb_connection_t* connection, Matches matches, XcbDeadline deadline) {
    while (true) {
        while (XcbEvent event{xcb_poll_for_event(connection), &std::free}) {
            if (matches(*event)) {
                return event;
            }
        }
        const int timeout = pollTimeout(deadline);
        if (xcb_connection_has_error(connection) || timeout == 0) {
            return XcbEvent(nullptr, &std::free);
        }
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, timeout);
    }
}

}  // namespace quorelle
