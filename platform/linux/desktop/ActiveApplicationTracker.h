#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The half of the workspace that only the display server knows: which application is in
// front, which run, when another one comes to the front, and bringing one forward.
// Identifiers are desktop-entry ids without ".desktop". Main thread only.
class ActiveApplicationTracker {
  public:
    virtual ~ActiveApplicationTracker() = default;

    virtual std::optional<std::string> frontmostApplicationIdentifier() = 0;
    virtual ApplicationKind frontmostApplicationKind() = 0;
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // Every handler is kept and called, in the order of registration.
    virtual void observeActivations(Workspace::ActivationHandler handler) = 0;
    // Asks the desktop to bring the window of the application that was used last to the front,
    // as a taskbar does when it is clicked, and returns without waiting. False when no window
    // of the application is known, which leaves launching it to the caller.
    virtual bool activate(const std::string& identifier) = 0;
};

}  // namespace quorelle
