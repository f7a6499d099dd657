/*
 * Opens an evdev node without blocking, has its events stamped by the monotonic clock, and walks
 * the stream until a frame carrying the wanted X position is complete. The caller gets the
 * kernel's timestamp of that frame's SYN_REPORT, not the moment at which the probe read it.
 */
#include "ForwardingProbe.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>

#include <ctime>
#include <stdexcept>

namespace quorelle::kerneltest {

ForwardingProbe::ForwardingProbe(const std::string& node)
    : fd_(::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    libevdev* device = nullptr;
    if (!fd_.isOpen() || libevdev_new_from_fd(fd_.get(), &device) < 0) {
        throw std::runtime_error("cannot read the copy " + node);
    }
    device_.reset(device);
    // The kernel stamps events with CLOCK_REALTIME by default, which cannot be compared with
    // monotonic times.
    if (libevdev_set_clock_id(device, CLOCK_MONOTONIC) < 0) {
        throw std::runtime_error("cannot read the copy " + node);
    }
}

void ForwardingProbe::FreeDevice::operator()(libevdev* device) const {
    libevdev_free(device);
}

std::int64_t ForwardingProbe::waitForX(int x) {
    bool sawX = false;
    for (;;) {
        input_event event{};
        const int status = libevdev_next_event(device_.get(), LIBEVDEV_READ_FLAG_NORMAL, &event);
        if (status == -EAGAIN) {
            pollfd readable{fd_.get(), POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) {
                throw std::runtime_error("the copy did not show x " + std::to_string(x));
            }
            continue;
        }
        // After SYN_DROPPED libevdev returns its sync status, so an overflow ends the wait with an
        // exception too.
        if (status != LIBEVDEV_READ_STATUS_SUCCESS) {
            throw std::runtime_error("cannot read the copy");
        }
        if (event.type == EV_ABS && event.code == ABS_MT_POSITION_X && event.value == x) {
            sawX = true;
        } else if (sawX && event.type == EV_SYN && event.code == SYN_REPORT) {
            // Widened to 64 bits before multiplying: 12 s and 345 us give 12000345.
            return static_cast<std::int64_t>(event.input_event_sec) * 1'000'000 +
                   event.input_event_usec;
        }
    }
}

}  // namespace quorelle::kerneltest
