#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quorelle/ports/DeviceAccess.h"

namespace quorelle {

// Whether the helper keeps the corner gestures' taps from the desktop, which would click at
// them.
enum class CornerTapFilterState {
    // Not wanted: switched off, no corner with an action, or the touchpad is needed as it is.
    off,
    on,
    // Wanted, but the copy of the touchpad the desktop would read needs /dev/uinput.
    unavailable,
};

// What the running helper tells the application about itself through "helper-status.json".
// Whether a helper runs at all is the lock's to say: a helper that died leaves its last status
// behind.
struct HelperStatus {
    long long pid = 0;
    std::string monitorStatus;
    TouchpadAccess touchpad = TouchpadAccess::readable;
    VirtualKeyboardAccess virtualKeyboard = VirtualKeyboardAccess::ready;
    CornerTapFilterState cornerTapFilter = CornerTapFilterState::off;

    bool operator==(const HelperStatus&) const = default;
};

// The names the status file uses: "readable", "notFound", "ready", "missing" and so on.
const char* rawValue(TouchpadAccess access);
const char* rawValue(VirtualKeyboardAccess access);
const char* rawValue(CornerTapFilterState state);

std::string encodeHelperStatus(const HelperStatus& status);
// None for anything that is not a status document; members it does not know are ignored, and
// so is an access value it does not know, which then counts as no problem.
std::optional<HelperStatus> decodeHelperStatus(std::string_view document);

}  // namespace quorelle
