#pragma once

#include "ActiveApplicationTracker.h"
#include "ApplicationWindows.h"

namespace quorelle {

// A tracker of a desktop shell that lists its windows: what it answers comes from the window
// list by the rules of ApplicationWindows; the shell's adapter keeps the list current and
// activates windows.
class WindowListTracker : public ActiveApplicationTracker {
  public:
    std::optional<std::string> frontmostApplicationIdentifier() override {
        return windows_.frontmostApplication();
    }
    ApplicationKind frontmostApplicationKind() override {
        return windows_.frontmostApplicationKind();
    }
    std::vector<RunningApplication> runningApplications() override {
        return windows_.runningApplications();
    }
    void observeActivations(Workspace::ActivationHandler handler) override {
        windows_.observeActivations(std::move(handler));
    }

  protected:
    ApplicationWindows windows_;
};

}  // namespace quorelle
