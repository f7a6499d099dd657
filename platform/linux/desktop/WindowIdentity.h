#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quorelle/ports/ApplicationKind.h"

namespace quorelle {

// What a top-level window says about the program that owns it (ICCCM WM_CLASS and the EWMH
// process id), which is all the display server offers to tell applications apart.
struct WindowIdentity {
    std::string instanceName;
    std::string className;
    std::optional<long> processIdentifier;
    bool operator==(const WindowIdentity&) const = default;
};

// The application a window belongs to, as far as the desktop can tell.
struct WindowApplication {
    // The desktop-entry id without ".desktop"; none when no installed application matches.
    std::optional<std::string> identifier;
    ApplicationKind kind = ApplicationKind::ordinary;
    bool operator==(const WindowApplication&) const = default;
};

using WindowResolver = std::function<WindowApplication(const WindowIdentity&)>;

}  // namespace quorelle
