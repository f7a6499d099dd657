#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorelle::multitouch {

// An event node that udev calls a touchpad. Its number serves as the device id of the
// frame callback: small, and stable while the device stays plugged in.
struct TouchpadNode {
    std::string path;
    std::int32_t deviceID = 0;

    bool operator==(const TouchpadNode&) const = default;
};

// The node of a udev input device when it is a touchpad's event node ("/dev/input/eventN"
// with ID_INPUT_TOUCHPAD "1"); none for its mouse and joystick nodes, for the parent
// device without a node, and for every other input device.
std::optional<TouchpadNode> touchpadNode(std::string_view devnode,
                                         std::string_view idInputTouchpad);

}  // namespace quorelle::multitouch
