#pragma once

#include <string_view>

namespace quorelle::multitouch {

// The end of the physical path of the copy of a touchpad the desktop reads while the corner tap
// filter has the pad to itself. Readers of touchpads (ours, and udev watchers of ours) leave
// such a copy alone: it is the same pad once more.
inline constexpr std::string_view kTouchpadCopyPhysSuffix = "/quorelle-copy";

inline bool isTouchpadCopy(std::string_view phys) {
    return phys.ends_with(kTouchpadCopyPhysSuffix);
}

}  // namespace quorelle::multitouch
