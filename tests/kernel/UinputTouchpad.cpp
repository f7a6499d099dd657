/*
 * Builds a virtual touchpad in two steps: a libevdev prototype collects the identity, properties,
 * keys and axes, then uinput makes a kernel device from it. The prototype is kept to answer which
 * event codes the pad declares, while events go to the uinput device. Events are written one at a
 * time and form a frame only once a report closes it.
 */
#include "UinputTouchpad.h"

#include <fcntl.h>
#include <linux/input.h>

#include <cstring>
#include <stdexcept>

namespace quorelle::kerneltest {

namespace {

void enableAxis(libevdev* device, unsigned int code, const multitouch::AxisRange& range,
                int fuzz = 0) {
    input_absinfo info{};
    info.minimum = range.minimum;
    info.maximum = range.maximum;
    info.fuzz = fuzz;
    info.resolution = range.resolution;
    // libevdev copies the axis data during the call, so a local is enough.
    libevdev_enable_event_code(device, EV_ABS, code, &info);
}

void enableOptionalAxis(libevdev* device, unsigned int code,
                        const std::optional<multitouch::AxisRange>& range) {
    // An absent range leaves the code undeclared, which later makes reports() return false for it.
    if (range) {
        enableAxis(device, code, *range);
    }
}

void enableKeys(libevdev* device, std::initializer_list<unsigned int> codes) {
    for (const unsigned int code : codes) {
        libevdev_enable_event_code(device, EV_KEY, code, nullptr);
    }
}

void enableContactAxes(libevdev* device, const multitouch::TouchpadDescription& description,
                       int positionFuzz) {
    // Fuzz goes to the positions alone; sizes, pressure and orientation get 0.
    enableAxis(device, ABS_MT_POSITION_X, *description.positionX, positionFuzz);
    enableAxis(device, ABS_MT_POSITION_Y, *description.positionY, positionFuzz);
    enableOptionalAxis(device, ABS_MT_TOUCH_MAJOR, description.touchMajor);
    enableOptionalAxis(device, ABS_MT_TOUCH_MINOR, description.touchMinor);
    enableOptionalAxis(device, ABS_MT_PRESSURE, description.pressure);
    enableOptionalAxis(device, ABS_MT_ORIENTATION, description.orientation);
    if (description.reporting == multitouch::ContactReporting::slots) {
        // Slots count from 0, so a pad with 5 slots declares a maximum of 4.
        enableAxis(device, ABS_MT_SLOT, {0, description.slotCount - 1, 0});
        enableAxis(device, ABS_MT_TRACKING_ID, {0, 65535, 0});
        enableAxis(device, ABS_MT_TOOL_TYPE, {MT_TOOL_FINGER, MT_TOOL_PALM, 0});
    }
}

// The caller owns the returned device and must free it.
libevdev* prototypeOf(const multitouch::TouchpadDescription& description,
                      const TouchpadIdentity& identity) {
    libevdev* device = libevdev_new();
    libevdev_set_name(device, identity.name.c_str());
    libevdev_set_id_bustype(device, identity.busType);
    libevdev_set_id_vendor(device, identity.vendor);
    libevdev_set_id_product(device, identity.product);
    libevdev_enable_property(device, INPUT_PROP_POINTER);
    libevdev_enable_property(device, INPUT_PROP_BUTTONPAD);
    if (description.isSemiMultitouch) {
        libevdev_enable_property(device, INPUT_PROP_SEMI_MT);
    }
    // Tool keys go up to three fingers, the same ones that TouchPlayer sets from its finger count.
    enableKeys(device,
               {BTN_LEFT, BTN_TOUCH, BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP});
    // These share the range and fuzz of the multitouch positions, so a contact's coordinates can
    // be written unchanged to both.
    enableAxis(device, ABS_X, *description.positionX, identity.positionFuzz);
    enableAxis(device, ABS_Y, *description.positionY, identity.positionFuzz);
    enableOptionalAxis(device, ABS_PRESSURE, description.padPressure);
    enableOptionalAxis(device, ABS_TOOL_WIDTH, description.toolWidth);
    if (description.reporting != multitouch::ContactReporting::singleTouch) {
        enableContactAxes(device, description, identity.positionFuzz);
    }
    return device;
}

}  // namespace

UinputTouchpad::UinputTouchpad(const multitouch::TouchpadDescription& description,
                               const TouchpadIdentity& identity)
    : description_(description), prototype_(prototypeOf(description, identity)) {
    libevdev_uinput* created = nullptr;
    // In managed mode libevdev opens the uinput descriptor itself and closes it when the device is
    // destroyed. Failures come back as a negative errno, hence the sign change for strerror.
    const int result = libevdev_uinput_create_from_device(prototype_.get(),
                                                          LIBEVDEV_UINPUT_OPEN_MANAGED, &created);
    if (result != 0) {
        throw std::runtime_error(std::string("cannot create the uinput touchpad: ") +
                                 std::strerror(-result));
    }
    // Ownership is taken only after success; on failure there is no device to destroy.
    device_.reset(created);
}

std::string UinputTouchpad::eventNode() const {
    const char* node = libevdev_uinput_get_devnode(device_.get());
    // A std::string must not be built from a null pointer, so an unknown node becomes an empty
    // string.
    return node ? node : "";
}

bool UinputTouchpad::reports(unsigned int type, unsigned int code) const {
    return libevdev_has_event_code(prototype_.get(), type, code) != 0;
}

// Throws when a write fails, so a gesture stops there instead of going on with an event lost.
void UinputTouchpad::emit(unsigned int type, unsigned int code, int value) {
    const int result = libevdev_uinput_write_event(device_.get(), type, code, value);
    if (result != 0) {
        throw std::runtime_error(std::string("cannot write to the uinput touchpad: ") +
                                 std::strerror(-result));
    }
}

void UinputTouchpad::report() {
    emit(EV_SYN, SYN_REPORT, 0);
}

}  // namespace quorelle::kerneltest
