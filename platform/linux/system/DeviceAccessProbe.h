#pragma once

#include <filesystem>
#include <vector>

#include "quorelle/helper/HelperStatus.h"

namespace quorelle {

// The event nodes udev marks as touchpads, as the multitouch library finds them. Empty without
// udev.
std::vector<std::filesystem::path> udevTouchpadNodes();

// Readable when any node opens for reading; not readable when none does and the system refused
// at least one for this account; otherwise (no nodes, or nodes that vanished) not found.
TouchpadAccess probeTouchpadAccess(const std::vector<std::filesystem::path>& nodes);

// Ready when `uinputNode` opens for writing; missing when there is no such device.
VirtualKeyboardAccess probeVirtualKeyboardAccess(const std::filesystem::path& uinputNode);

}  // namespace quorelle
