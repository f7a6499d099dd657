#pragma once

#include "ActiveApplicationTracker.h"

namespace quorelle {

// For sessions whose display server tells nobody which application is in front (Wayland):
// no application is ever frontmost or known to run, no activation is ever reported, and no
// window can be brought forward, so opening an application always launches it.
class NoActiveApplicationTracker : public ActiveApplicationTracker {
  public:
    std::optional<std::string> frontmostApplicationIdentifier() override { return std::nullopt; }
    ApplicationKind frontmostApplicationKind() override { return ApplicationKind::ordinary; }
    std::vector<RunningApplication> runningApplications() override { return {}; }
    void observeActivations(Workspace::ActivationHandler) override {}
    bool activate(const std::string&) override { return false; }
};

}  // namespace quorelle
