#pragma once

#include <string>

#include "VirtualKeyboard.h"

struct libevdev_uinput;

namespace quorelle {

// A virtual keyboard made by the kernel's uinput node, announcing every key the key table can
// produce.
class UinputVirtualKeyboard : public VirtualKeyboard {
  public:
    // What the device calls itself, and the desktop calls it.
    static constexpr const char* kName = "Quorelle virtual keyboard";

    static VirtualKeyboardCreation create(const std::string& uinputPath);
    // Whether the node opens the way create() opens it, without making a device: a missing
    // uinput module, a node without write access or anything but a character device says no.
    static bool nodeOpens(const std::string& uinputPath);

    ~UinputVirtualKeyboard() override;
    UinputVirtualKeyboard(const UinputVirtualKeyboard&) = delete;
    UinputVirtualKeyboard& operator=(const UinputVirtualKeyboard&) = delete;

    int write(const EvdevKeyEvent& event) override;

  private:
    UinputVirtualKeyboard(int descriptor, libevdev_uinput* device)
        : descriptor_(descriptor), device_(device) {}

    int descriptor_;
    libevdev_uinput* device_;
};

}  // namespace quorelle
