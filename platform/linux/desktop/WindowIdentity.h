#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quorelle {

// What a top-level window says about the program that owns it (ICCCM WM_CLASS and the EWMH
// process id), which is all the display server offers to tell applications apart.
struct WindowIdentity {
    std::string instanceName;
    std::string className;
    std::optional<long> processIdentifier;
    bool operator==(const WindowIdentity&) const = default;
};

// The desktop-entry id (without ".desktop") of the application that owns a window; none when
// no installed application matches it.
using WindowResolver = std::function<std::optional<std::string>(const WindowIdentity&)>;

}  // namespace quorelle
