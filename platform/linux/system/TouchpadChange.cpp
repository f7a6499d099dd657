#include "TouchpadChange.h"

#include <string_view>

#include "TouchpadCopyMark.h"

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

bool TouchpadChanges::followEvent(const DeviceProperties& properties, std::string_view phys) {
    if (!isTouchpadChange(properties)) {
        return false;
    }
    const std::string path(property(properties, "DEVPATH"));
    if (property(properties, "ACTION") == "add" && multitouch::isTouchpadCopy(phys)) {
        copies_.insert(path);
        return false;
    }
    return copies_.erase(path) == 0;
}

}  // namespace quorelle
