#pragma once

#include <linux/input.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InputEvent.h"

struct libevdev;
struct libevdev_uinput;

namespace quorelle::multitouch {

// The copy of a touchpad that the desktop reads while the pad itself is grabbed: a uinput
// device that presents itself as the pad — its name, bus, vendor, product and version, its
// properties and every event code, each axis with its range, fuzz, flat and resolution — so
// that the desktop's quirks, settings and palm, thumb and typing rules apply to it as to the
// pad. Only its physical path says what it is (kTouchpadCopyPhysSuffix). Destroying it removes
// the device; so does the kernel when the process ends, whatever way.
class TouchpadCopy {
  public:
    // A copy of `pad`, or null with `error` set to the errno that explains why not. An axis in
    // `fuzz` gets that fuzz rather than the kernel's: libinput's udev rules leave the pad's own
    // in a udev property and zero in the kernel, and they do the same to the copy.
    static std::unique_ptr<TouchpadCopy> create(const libevdev* pad,
                                                const std::map<unsigned int, int>& fuzz,
                                                int& error);

    TouchpadCopy(const TouchpadCopy&) = delete;
    TouchpadCopy& operator=(const TouchpadCopy&) = delete;
    ~TouchpadCopy();

    // Writes the events as one batch; false when the copy cannot be written to any more.
    bool write(const std::vector<InputEvent>& events);
    // The /dev/input/eventN node of the copy, for messages.
    std::string node() const;

  private:
    TouchpadCopy(int fd, libevdev_uinput* device) : fd_(fd), device_(device) {}

    int fd_;
    libevdev_uinput* device_;
    std::vector<input_event> batch_;
};

}  // namespace quorelle::multitouch
