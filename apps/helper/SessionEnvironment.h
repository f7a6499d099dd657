#pragma once

#include <cstdlib>
#include <string_view>

namespace quorelle::SessionEnvironment {

inline bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// In a Wayland session the X server (XWayland) sees only the windows and layouts of X11
// programs, so what it says about the front application or the layout would be wrong.
inline bool isWaylandSession() {
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    return isSet("WAYLAND_DISPLAY") ||
           (sessionType != nullptr && std::string_view(sessionType) == "wayland");
}

}  // namespace quorelle::SessionEnvironment
