#include "UinputVirtualKeyboard.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorelle {
namespace {

struct EvdevDeleter {
    void operator()(libevdev* device) const { libevdev_free(device); }
};

std::unique_ptr<libevdev, EvdevDeleter> keyboardDescription() {
    std::unique_ptr<libevdev, EvdevDeleter> keyboard{libevdev_new()};
    libevdev_set_name(keyboard.get(), UinputVirtualKeyboard::kName);
    libevdev_set_id_bustype(keyboard.get(), BUS_VIRTUAL);
    libevdev_enable_event_type(keyboard.get(), EV_SYN);
    libevdev_enable_event_type(keyboard.get(), EV_KEY);
    for (const unsigned int key : KeyTable::producibleKeys()) {
        libevdev_enable_event_code(keyboard.get(), EV_KEY, key, nullptr);
    }
    return keyboard;
}

// The node's descriptor, or the negated errno value of the failure. Only a character device
// is taken: given anything else, libevdev would fall back to writing a device description into
// it.
int openNode(const std::string& uinputPath) {
    const int descriptor = open(uinputPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return -errno;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISCHR(status.st_mode)) {
        close(descriptor);
        return -ENODEV;
    }
    return descriptor;
}

std::string describeFailure(const std::string& uinputPath, int error) {
    return "Cannot create a virtual keyboard on " + uinputPath + ": " + std::strerror(error);
}

}  // namespace

VirtualKeyboardCreation UinputVirtualKeyboard::create(const std::string& uinputPath) {
    const int descriptor = openNode(uinputPath);
    if (descriptor < 0) {
        return {nullptr, describeFailure(uinputPath, -descriptor)};
    }
    libevdev_uinput* device = nullptr;
    const int result =
        libevdev_uinput_create_from_device(keyboardDescription().get(), descriptor, &device);
    if (result < 0) {
        close(descriptor);
        return {nullptr, describeFailure(uinputPath, -result)};
    }
    return {std::unique_ptr<VirtualKeyboard>(new UinputVirtualKeyboard(descriptor, device)), {}};
}

bool UinputVirtualKeyboard::nodeOpens(const std::string& uinputPath) {
    const int descriptor = openNode(uinputPath);
    if (descriptor < 0) {
        return false;
    }
    close(descriptor);
    return true;
}

UinputVirtualKeyboard::~UinputVirtualKeyboard() {
    // The device must go before the descriptor it was created on.
    libevdev_uinput_destroy(device_);
    close(descriptor_);
}

int UinputVirtualKeyboard::write(const EvdevKeyEvent& event) {
    // One report per transition, so that a modifier is already down when its key arrives.
    int result = libevdev_uinput_write_event(device_, EV_KEY, event.code, event.value);
    if (result == 0) {
        result = libevdev_uinput_write_event(device_, EV_SYN, SYN_REPORT, 0);
    }
    return -result;
}

}  // namespace quorelle
