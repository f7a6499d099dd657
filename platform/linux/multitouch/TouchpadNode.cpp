/*
 * Turns a udev device's node path and ID_INPUT_TOUCHPAD value into a TouchpadNode, or into nothing
 * when either does not fit.
 */
#include "TouchpadNode.h"

#include <charconv>
#include <limits>

namespace quorelle::multitouch {

namespace {

constexpr std::string_view kEventNodePrefix = "/dev/input/event";

std::optional<std::int32_t> eventNodeNumber(std::string_view devnode) {
    if (!devnode.starts_with(kEventNodePrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = devnode.substr(kEventNodePrefix.size());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is not a digit, so "event5x" yields 5 and only
    // the end check refuses it. "event-3" parses completely as -3, which the sign check catches.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        number < 0) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<TouchpadNode> touchpadNode(std::string_view devnode,
                                         std::string_view idInputTouchpad) {
    if (idInputTouchpad != "1") {
        return std::nullopt;
    }
    const auto number = eventNodeNumber(devnode);
    if (!number) {
        return std::nullopt;
    }
    return TouchpadNode{std::string(devnode), *number};
}

}  // namespace quorelle::multitouch
