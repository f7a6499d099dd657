/*
 * Wraps one touchpad node in libevdev: tells what the pad declares, gives snapshots of its state
 * and reads its events one by one. Snapshots come from the state libevdev keeps, which moves on
 * with the events read, so they match the point the reader has reached. A reader calls read()
 * until it is drained; after a dropped result it takes the resync events before it reads on. Codes
 * a device does not declare are left out throughout.
 */
#include "EvdevTouchpad.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <optional>

#include "ProtocolATranslator.h"

namespace quorelle::multitouch {

namespace {

// The per-slot values a contact is made of, tracking id first so that a late reader learns
// of a touch before its values.
constexpr std::array<unsigned int, 8> kSlotCodes = {
    ABS_MT_TRACKING_ID, ABS_MT_POSITION_X, ABS_MT_POSITION_Y,  ABS_MT_TOUCH_MAJOR,
    ABS_MT_TOUCH_MINOR, ABS_MT_PRESSURE,   ABS_MT_ORIENTATION, ABS_MT_TOOL_TYPE,
};

// The values that belong to the whole pad rather than to one slot: a single-touch pad's
// position, and the pressure and width that many pads give only for the whole pad.
constexpr std::array<unsigned int, 4> kPadCodes = {ABS_X, ABS_Y, ABS_PRESSURE, ABS_TOOL_WIDTH};

// No value means the pad lacks the axis, which a range of zeros could not tell apart. The check
// also ensures that libevdev has an info to return.
std::optional<AxisRange> axisRange(const libevdev* device, unsigned int code) {
    if (libevdev_has_event_code(device, EV_ABS, code) == 0) {
        return std::nullopt;
    }
    const input_absinfo* info = libevdev_get_abs_info(device, code);
    return AxisRange{info->minimum, info->maximum, info->resolution};
}

// BTN_TOUCH is required as well because the position axes alone do not tell when a touch begins or
// ends.
bool hasSingleTouch(const libevdev* device) {
    return libevdev_has_event_code(device, EV_ABS, ABS_X) != 0 &&
           libevdev_has_event_code(device, EV_ABS, ABS_Y) != 0 &&
           libevdev_has_event_code(device, EV_KEY, BTN_TOUCH) != 0;
}

InputEvent absoluteEvent(unsigned int code, int value) {
    return {EV_ABS, static_cast<std::uint16_t>(code), value, 0};
}

}  // namespace

TouchpadDescription describeTouchpad(const libevdev* device) {
    TouchpadDescription description;
    const int slotCount = libevdev_get_num_slots(device);
    // libevdev gives -1 slots for a pad without ABS_MT_SLOT. With -1 and ABS_MT_POSITION_X
    // declared, the pad counts as unslotted and gets the translator's slot count; without either,
    // only the single-touch axes are left to try.
    if (slotCount > 0 || libevdev_has_event_code(device, EV_ABS, ABS_MT_POSITION_X) != 0) {
        description.reporting =
            slotCount > 0 ? ContactReporting::slots : ContactReporting::unslotted;
        description.slotCount = slotCount > 0 ? slotCount : ProtocolATranslator::kSlotCount;
        description.positionX = axisRange(device, ABS_MT_POSITION_X);
        description.positionY = axisRange(device, ABS_MT_POSITION_Y);
        description.touchMajor = axisRange(device, ABS_MT_TOUCH_MAJOR);
        description.touchMinor = axisRange(device, ABS_MT_TOUCH_MINOR);
        description.pressure = axisRange(device, ABS_MT_PRESSURE);
        description.orientation = axisRange(device, ABS_MT_ORIENTATION);
    } else if (hasSingleTouch(device)) {
        description.reporting = ContactReporting::singleTouch;
        description.slotCount = 1;
        description.positionX = axisRange(device, ABS_X);
        description.positionY = axisRange(device, ABS_Y);
    } else {
        description.reporting = ContactReporting::none;
    }
    // Read for every kind of pad: these are values of the whole pad, apart from the pressure of a
    // single contact.
    description.padPressure = axisRange(device, ABS_PRESSURE);
    description.toolWidth = axisRange(device, ABS_TOOL_WIDTH);
    description.hasFingerTool = libevdev_has_event_code(device, EV_KEY, BTN_TOOL_FINGER) != 0;
    description.isSemiMultitouch = libevdev_has_property(device, INPUT_PROP_SEMI_MT) != 0;
    return description;
}

// Until the constructor takes both, the descriptor closes itself on an early return, but the
// libevdev handle has to be freed by hand. `error` is written only on failure.
std::unique_ptr<EvdevTouchpad> EvdevTouchpad::open(const std::string& path, int& error) {
    // Without O_NONBLOCK, read() would wait for the next event instead of returning drained.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        error = errno;
        return nullptr;
    }
    libevdev* device = nullptr;
    // libevdev returns negative errno values, so the sign is turned for the caller.
    if (const int status = libevdev_new_from_fd(fd.get(), &device); status < 0) {
        error = -status;
        return nullptr;
    }
    // Event times are on the wall clock by default, which can jump when the time is set.
    if (const int status = libevdev_set_clock_id(device, CLOCK_MONOTONIC); status < 0) {
        libevdev_free(device);
        error = -status;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<EvdevTouchpad>(new EvdevTouchpad(std::move(fd), device));
}

EvdevTouchpad::EvdevTouchpad(FileDescriptor fd, libevdev* device)
    : fd_(std::move(fd)), device_(device) {}

EvdevTouchpad::~EvdevTouchpad() {
    // libevdev_free does not close the descriptor; fd_ does so after this body has run.
    libevdev_free(device_);
}

TouchpadDescription EvdevTouchpad::description() const {
    return describeTouchpad(device_);
}

std::string EvdevTouchpad::name() const {
    const char* name = libevdev_get_name(device_);
    return name != nullptr ? name : "";
}

std::string EvdevTouchpad::phys() const {
    const char* phys = libevdev_get_phys(device_);
    return phys != nullptr ? phys : "";
}

// Sorts the declared codes into those kept per slot, those of the whole pad, and keys. On a pad
// without slots the per-contact codes land in neither axis list, though their ranges are still
// recorded.
PadLayout EvdevTouchpad::layout() const {
    PadLayout layout;
    layout.slotCount = std::max(libevdev_get_num_slots(device_), 0);
    for (unsigned int code = 0; code < ABS_CNT; ++code) {
        // ABS_MT_SLOT selects a slot rather than holding a value. Its code lies just below
        // ABS_MT_TOUCH_MAJOR, so it would otherwise be listed as an axis of the whole pad.
        if (libevdev_has_event_code(device_, EV_ABS, code) == 0 || code == ABS_MT_SLOT) {
            continue;
        }
        const auto value = static_cast<std::uint16_t>(code);
        layout.minimum[code] = libevdev_get_abs_minimum(device_, code);
        layout.maximum[code] = libevdev_get_abs_maximum(device_, code);
        if (code < ABS_MT_TOUCH_MAJOR || code > ABS_MT_TOOL_Y) {
            layout.axisCodes.push_back(value);
        } else if (layout.slotCount > 0) {
            layout.slotCodes.push_back(value);
        }
    }
    // The tracking id first: a new touch begins before its values arrive.
    std::ranges::stable_partition(layout.slotCodes,
                                  [](std::uint16_t code) { return code == ABS_MT_TRACKING_ID; });
    for (unsigned int code = 0; code < KEY_CNT; ++code) {
        if (libevdev_has_event_code(device_, EV_KEY, code) != 0) {
            layout.keyCodes.push_back(static_cast<std::uint16_t>(code));
        }
    }
    return layout;
}

PadState EvdevTouchpad::currentState(std::shared_ptr<const PadLayout> layout) const {
    PadState state(std::move(layout));
    for (int slot = 0; slot < state.layout().slotCount; ++slot) {
        for (const std::uint16_t code : state.layout().slotCodes) {
            state.setSlotValue(slot, code,
                               libevdev_get_slot_value(device_, static_cast<unsigned>(slot), code));
        }
    }
    for (const std::uint16_t code : state.layout().axisCodes) {
        state.setAxis(code, libevdev_get_event_value(device_, EV_ABS, code));
    }
    for (const std::uint16_t code : state.layout().keyCodes) {
        state.setKey(code, libevdev_get_event_value(device_, EV_KEY, code) != 0);
    }
    // The kernel sends ABS_MT_SLOT only when the slot changes, so the state has to start with the
    // slot that the next events refer to.
    if (state.layout().slotCount > 0) {
        state.apply({EV_ABS, ABS_MT_SLOT, libevdev_get_current_slot(device_), 0});
    }
    return state;
}

int EvdevTouchpad::grab(bool isGrabbed) {
    // libevdev_grab returns 0 or a negative errno, for example -EBUSY when another reader holds
    // the grab, which comes out as EBUSY.
    return -libevdev_grab(device_, isGrabbed ? LIBEVDEV_GRAB : LIBEVDEV_UNGRAB);
}

std::vector<InputEvent> EvdevTouchpad::currentStateEvents() const {
    std::vector<InputEvent> events;
    // A pad without slots sends all its fingers in every report: its next one is complete.
    const int slotCount = libevdev_get_num_slots(device_);
    // Each slot is selected before its values, as in the kernel's own stream. With a slot count of
    // -1 the loop does not run.
    for (int slot = 0; slot < slotCount; ++slot) {
        events.push_back(absoluteEvent(ABS_MT_SLOT, slot));
        for (const unsigned int code : kSlotCodes) {
            if (libevdev_has_event_code(device_, EV_ABS, code) != 0) {
                events.push_back(absoluteEvent(
                    code, libevdev_get_slot_value(device_, static_cast<unsigned>(slot), code)));
            }
        }
    }
    // Selects the device's own slot again. After a pass over five slots, slot 4 would stay
    // selected, and if the device is at slot 1, its next change, sent without ABS_MT_SLOT, would
    // be taken for slot 4.
    if (slotCount > 0) {
        events.push_back(absoluteEvent(ABS_MT_SLOT, libevdev_get_current_slot(device_)));
    }
    for (const unsigned int code : kPadCodes) {
        if (libevdev_has_event_code(device_, EV_ABS, code) != 0) {
            events.push_back(absoluteEvent(code, libevdev_get_event_value(device_, EV_ABS, code)));
        }
    }
    if (libevdev_has_event_code(device_, EV_KEY, BTN_TOUCH) != 0) {
        events.push_back(
            {EV_KEY, BTN_TOUCH, libevdev_get_event_value(device_, EV_KEY, BTN_TOUCH), 0});
    }
    return events;
}

// `event` is written only when the result is ReadResult::event; the other results leave it as it
// was.
EvdevTouchpad::ReadResult EvdevTouchpad::read(InputEvent& event) {
    input_event raw{};
    const int status = libevdev_next_event(device_, LIBEVDEV_READ_FLAG_NORMAL, &raw);
    if (status == LIBEVDEV_READ_STATUS_SUCCESS) {
        event = inputEvent(raw);
        return ReadResult::event;
    }
    // libevdev has met SYN_DROPPED. If the caller went on with normal reads, libevdev would update
    // its own state but not deliver the differences, and the reader's state would stay behind.
    if (status == LIBEVDEV_READ_STATUS_SYNC) {
        return ReadResult::dropped;
    }
    // -EAGAIN only says that the queue is empty; any other status means reading has failed.
    return status == -EAGAIN ? ReadResult::drained : ReadResult::failed;
}

std::vector<InputEvent> EvdevTouchpad::readResyncEvents() {
    std::vector<InputEvent> events;
    input_event raw{};
    // In sync mode libevdev hands out the differences one at a time, each with the SYNC status,
    // and returns -EAGAIN after the last, which ends the loop.
    while (libevdev_next_event(device_, LIBEVDEV_READ_FLAG_SYNC, &raw) ==
           LIBEVDEV_READ_STATUS_SYNC) {
        events.push_back(inputEvent(raw));
    }
    return events;
}

}  // namespace quorelle::multitouch
