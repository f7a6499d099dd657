#pragma once

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <memory>
#include <string>

#include "TouchpadDescription.h"

namespace quorelle::kerneltest {

// Who a played touchpad claims to be: the name and ids its kernel driver gives it, and the fuzz
// it declares for positions.
struct TouchpadIdentity {
    std::string name;
    int busType = 0;
    int vendor = 0;
    int product = 0;
    int positionFuzz = 0;
};

// A touchpad the kernel believes in: a uinput device declaring the axes of `description`,
// plus what every touchpad declares and udev needs to call it one (ABS_X/ABS_Y, BTN_TOUCH,
// the finger-count tools, a button). Slotted pads also declare ABS_MT_TOOL_TYPE, so that a
// palm can be reported as one.
class UinputTouchpad {
  public:
    UinputTouchpad(const multitouch::TouchpadDescription& description,
                   const TouchpadIdentity& identity);

    // The /dev/input/eventN node the kernel created for it.
    std::string eventNode() const;
    const multitouch::TouchpadDescription& description() const { return description_; }
    bool reports(unsigned int type, unsigned int code) const;

    void emit(unsigned int type, unsigned int code, int value);
    void report();

  private:
    struct EvdevDeleter {
        void operator()(libevdev* device) const { libevdev_free(device); }
    };
    struct UinputDeleter {
        void operator()(libevdev_uinput* device) const { libevdev_uinput_destroy(device); }
    };

    multitouch::TouchpadDescription description_;
    std::unique_ptr<libevdev, EvdevDeleter> prototype_;
    std::unique_ptr<libevdev_uinput, UinputDeleter> device_;
};

}  // namespace quorelle::kerneltest
