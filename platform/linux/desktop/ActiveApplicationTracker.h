#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The half of the workspace that only the display server knows: which application is in
// front, which run, and when another one comes to the front. Identifiers are desktop-entry
// ids without ".desktop". Main thread only.
class ActiveApplicationTracker {
  public:
    virtual ~ActiveApplicationTracker() = default;

    virtual std::optional<std::string> frontmostApplicationIdentifier() = 0;
    virtual std::vector<RunningApplication> runningApplications() = 0;
    virtual void observeActivations(Workspace::ActivationHandler handler) = 0;
    // Brings the most recently active window of the application to the front; false when no
    // window of it is known (then the caller launches it).
    virtual bool activate(const std::string& desktopId) = 0;
};

}  // namespace quorelle
