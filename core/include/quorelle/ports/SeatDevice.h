#pragma once

namespace quorelle {

// A device that the helper holds by the permission of the user at the seat, as a uinput device
// that udev's "uaccess" tag lets the active session open. The kernel checks that permission
// only when the device is opened: a descriptor kept open goes on working after the seat has
// passed to another user, and what is sent through it reaches that user's session. So the
// helper holds such a device only while its own login session is the active one.
class SeatDevice {
  public:
    virtual ~SeatDevice() = default;

    // Takes the device up: opens it now, or as soon as it is wanted. Called when the helper
    // starts and whenever its session becomes active again.
    virtual void open() = 0;
    // Closes the device and keeps it closed, whatever asks for it, until the next open().
    virtual void close() = 0;
};

}  // namespace quorelle
