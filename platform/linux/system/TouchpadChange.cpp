/*
 * Decides from a udev event's properties alone whether a touchpad's event node came or went.
 */
#include "TouchpadChange.h"

#include <string_view>

namespace quorelle {
namespace {

// A missing property reads as empty and so fails the comparisons below. The view points into
// `properties` and must not outlive it.
std::string_view property(const DeviceProperties& properties, const std::string& key) {
    const auto found = properties.find(key);
    return found == properties.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace

bool isTouchpadChange(const DeviceProperties& properties) {
    const std::string_view action = property(properties, "ACTION");
    return (action == "add" || action == "remove") &&
           property(properties, "SUBSYSTEM") == "input" &&
           property(properties, "ID_INPUT_TOUCHPAD") == "1" &&
           property(properties, "DEVNAME").starts_with("/dev/input/event");
}

}  // namespace quorelle
