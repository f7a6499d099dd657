#include "UinputKeyPoster.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace quorelle {
namespace {

struct EvdevDeleter {
    void operator()(libevdev* device) const { libevdev_free(device); }
};

std::unique_ptr<libevdev, EvdevDeleter> keyboardDescription() {
    std::unique_ptr<libevdev, EvdevDeleter> keyboard{libevdev_new()};
    libevdev_set_name(keyboard.get(), "Quorelle virtual keyboard");
    libevdev_set_id_bustype(keyboard.get(), BUS_VIRTUAL);
    libevdev_enable_event_type(keyboard.get(), EV_SYN);
    libevdev_enable_event_type(keyboard.get(), EV_KEY);
    for (const unsigned int key : KeyTable::producibleKeys()) {
        libevdev_enable_event_code(keyboard.get(), EV_KEY, key, nullptr);
    }
    return keyboard;
}

void reportUnavailable(const std::string& uinputPath, int error) {
    std::cerr << "Quorelle: cannot create a virtual keyboard on " << uinputPath << ": "
              << std::strerror(error) << "; synthesised keys are not posted\n";
}

}  // namespace

void UinputKeyPoster::DeviceDeleter::operator()(libevdev_uinput* device) const {
    libevdev_uinput_destroy(device);
}

UinputKeyPoster::UinputKeyPoster(const std::string& uinputPath) {
    createDevice(uinputPath);
}

UinputKeyPoster::~UinputKeyPoster() {
    // The device must go before the descriptor it was created on.
    device_.reset();
    if (uinputDescriptor_ >= 0) {
        close(uinputDescriptor_);
    }
}

void UinputKeyPoster::createDevice(const std::string& uinputPath) {
    uinputDescriptor_ = open(uinputPath.c_str(), O_RDWR | O_CLOEXEC);
    if (uinputDescriptor_ < 0) {
        reportUnavailable(uinputPath, errno);
        return;
    }
    libevdev_uinput* device = nullptr;
    const int result =
        libevdev_uinput_create_from_device(keyboardDescription().get(), uinputDescriptor_, &device);
    if (result < 0) {
        reportUnavailable(uinputPath, -result);
        close(uinputDescriptor_);
        uinputDescriptor_ = -1;
        return;
    }
    device_.reset(device);
}

void UinputKeyPoster::postKey(const KeyEvent& event) {
    write(KeyTable::translate(event));
}

void UinputKeyPoster::postMediaKey(const MediaKeyEvent& event) {
    write(KeyTable::translate(event));
}

void UinputKeyPoster::write(const std::vector<EvdevKeyEvent>& events) {
    if (!device_) {
        return;
    }
    // One report per transition, so that a modifier is already down when its key arrives.
    for (const EvdevKeyEvent& event : events) {
        libevdev_uinput_write_event(device_.get(), EV_KEY, event.code, event.value);
        libevdev_uinput_write_event(device_.get(), EV_SYN, SYN_REPORT, 0);
    }
}

}  // namespace quorelle
