#pragma once

#include <optional>
#include <string>

#include "quorelle/ports/ActionKindCase.h"

namespace quorelle {

// Whether the desktop the programs run on gives a way to perform each kind of action. Some
// desktops have none for some kinds (one that tells no program which application is in front
// cannot switch back to the previous one); such an action is refused up front, the user is
// told why, and the picker shows it. Main thread only.
class DesktopChannels {
  public:
    virtual ~DesktopChannels() = default;

    // Why actions of this kind cannot work on this desktop, in words for the user ("sway has no
    // application switcher on Alt+Tab"); none when they can.
    virtual std::optional<std::string> missingChannel(ActionKindCase kind) = 0;
};

}  // namespace quorelle
