#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ActivationHandlers.h"
#include "WindowIdentity.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The windows a desktop shell reports, each named by the application it belongs to, and the
// rules that turn them into what the workspace answers, the same for every shell:
//
// - the frontmost application owns the active window; none without one;
// - running applications follow the windows in the shell's order, one entry per application at
//   the place of its first window, regular when one of its windows is;
// - an activation is reported when a window of an application other than the one reported last
//   becomes active; focus moving within one application reports nothing; a window of no known
//   application is not reported but ends the previous application's turn; moments without an
//   active window change nothing;
// - the window to bring an application back with is the one of it that was active most
//   recently, or its newest one when none was active yet.
class ApplicationWindows {
  public:
    struct Window {
        std::string id;
        WindowApplication application;
        bool isRegular = true;
    };

    // Replaces the window of that id in its place, or adds it last.
    void put(Window window);
    // Replaces the whole list; windows keep what is known of their activations.
    void replaceAll(std::vector<Window> windows);
    void remove(const std::string& id);

    void noteActive(const std::string& id);
    void noteInactive(const std::string& id);

    std::optional<std::string> frontmostApplication() const;
    // Ordinary when no window is active.
    ApplicationKind frontmostApplicationKind() const;
    std::vector<RunningApplication> runningApplications() const;
    std::optional<std::string> windowToActivate(const std::string& application) const;

    // Reports activations from now on to this handler too, the application in front now
    // counting as reported; every handler is called, in the order of registration.
    void observeActivations(Workspace::ActivationHandler handler);

  private:
    struct Entry {
        Window window;
        // In the order of activations_; 0: never active.
        std::uint64_t lastActivation = 0;
    };

    Entry* find(const std::string& id);
    const Entry* find(const std::string& id) const;

    std::vector<Entry> entries_;
    std::optional<std::string> activeId_;
    std::uint64_t activations_ = 0;
    ActivationHandlers activationHandlers_;
};

}  // namespace quorelle
