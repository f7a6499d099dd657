// Reads every input device of the machine through libinput, as a desktop does, with tapping
// switched on for every touchpad, and tells what libinput makes of them, one line each:
//
//   libinput: added event5 "SynPS/2 Synaptics TouchPad" 0002:0007 98.0x53.9mm tap dwt
//   libinput: removed event5
//   libinput: button 272 pressed 1234567        (BTN_LEFT; the event's time in microseconds)
//   libinput: motion 1.50 -0.25 1234567
//
//   quorelle-libinput-counter
//
// It runs until it is killed. Each line is flushed as it is written, so that a scenario can
// wait for it. libinput's own messages go to standard error; with QUORELLE_LIBINPUT_DEBUG set,
// its debug messages too (the tap state machine, palm and thumb decisions).
#include <fcntl.h>
#include <libinput.h>
#include <libudev.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

int openRestricted(const char* path, int flags, void* /*data*/) {
    const int fd = open(path, flags);
    return fd < 0 ? -errno : fd;
}

void closeRestricted(int fd, void* /*data*/) {
    close(fd);
}

const libinput_interface kInterface = {openRestricted, closeRestricted};

void describe(libinput_device* device) {
    double width = 0;
    double height = 0;
    const bool hasSize = libinput_device_get_size(device, &width, &height) == 0;
    std::printf("libinput: added %s \"%s\" %04x:%04x", libinput_device_get_sysname(device),
                libinput_device_get_name(device), libinput_device_get_id_vendor(device),
                libinput_device_get_id_product(device));
    if (hasSize) {
        std::printf(" %.1fx%.1fmm", width, height);
    }
    if (libinput_device_config_tap_get_finger_count(device) > 0) {
        libinput_device_config_tap_set_enabled(device, LIBINPUT_CONFIG_TAP_ENABLED);
        std::printf(" tap");
    }
    if (libinput_device_config_dwt_is_available(device) != 0) {
        std::printf(" dwt");
    }
    std::printf("\n");
}

void tell(libinput_event* event) {
    libinput_device* device = libinput_event_get_device(event);
    switch (libinput_event_get_type(event)) {
        case LIBINPUT_EVENT_DEVICE_ADDED:
            describe(device);
            break;
        case LIBINPUT_EVENT_DEVICE_REMOVED:
            std::printf("libinput: removed %s\n", libinput_device_get_sysname(device));
            break;
        case LIBINPUT_EVENT_POINTER_BUTTON: {
            libinput_event_pointer* pointer = libinput_event_get_pointer_event(event);
            std::printf(
                "libinput: button %u %s %" PRIu64 "\n", libinput_event_pointer_get_button(pointer),
                libinput_event_pointer_get_button_state(pointer) == LIBINPUT_BUTTON_STATE_PRESSED
                    ? "pressed"
                    : "released",
                libinput_event_pointer_get_time_usec(pointer));
            break;
        }
        case LIBINPUT_EVENT_POINTER_MOTION: {
            libinput_event_pointer* pointer = libinput_event_get_pointer_event(event);
            std::printf("libinput: motion %.2f %.2f %" PRIu64 "\n",
                        libinput_event_pointer_get_dx(pointer),
                        libinput_event_pointer_get_dy(pointer),
                        libinput_event_pointer_get_time_usec(pointer));
            break;
        }
        default:
            break;
    }
    std::fflush(stdout);
}

}  // namespace

int main() {
    udev* context = udev_new();
    libinput* input = libinput_udev_create_context(&kInterface, nullptr, context);
    if (getenv("QUORELLE_LIBINPUT_DEBUG") != nullptr && input != nullptr) {
        libinput_log_set_priority(input, LIBINPUT_LOG_PRIORITY_DEBUG);
    }
    if (input == nullptr || libinput_udev_assign_seat(input, "seat0") != 0) {
        std::printf("libinput: failed to read seat0\n");
        return 1;
    }
    std::printf("libinput: reading seat0\n");
    std::fflush(stdout);
    pollfd watched{libinput_get_fd(input), POLLIN, 0};
    for (;;) {
        libinput_dispatch(input);
        while (libinput_event* event = libinput_get_event(input)) {
            tell(event);
            libinput_event_destroy(event);
        }
        if (poll(&watched, 1, -1) < 0 && errno != EINTR) {
            return 1;
        }
    }
}
