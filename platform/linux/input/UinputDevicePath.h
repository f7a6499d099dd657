#pragma once

namespace quorelle {

// The kernel's device for creating virtual input devices.
inline constexpr const char* kUinputDevicePath = "/dev/uinput";

}  // namespace quorelle
