#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

namespace quorelle {

// A GIO launch context that hands the token to the launched program the ways programs look for
// it: the environment variables XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID, and, for
// applications that D-Bus starts, the platform data GIO fills from the startup id.
GAppLaunchContext* newLaunchContext(const std::optional<std::string>& token);

}  // namespace quorelle
