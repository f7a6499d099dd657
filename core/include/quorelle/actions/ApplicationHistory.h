#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/AlertSound.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The helper's own record of which applications the user worked in, most recent first, so
// that "switch apps" can return to the previous one. Lives only in memory. Main thread only.
class ApplicationHistory {
  public:
    static constexpr std::size_t kCapacity = 6;

    // `ownIdentifier` is the helper's: never recorded, never a switch target.
    ApplicationHistory(Workspace& workspace, AlertSound& sound, MainQueue& queue,
                       std::optional<std::string> ownIdentifier)
        : workspace_(workspace),
          sound_(sound),
          queue_(queue),
          ownIdentifier_(std::move(ownIdentifier)) {}

    // Records the frontmost application and follows activations from now on; only the first
    // call does anything.
    void startTrackingApplications();
    void recordActivation(const std::string& bundleIdentifier);
    // Records a switch made by the action so that the next one toggles back, even before the
    // system reports the activation.
    void recordShortcutSwitch(const std::string& from, const std::string& to);
    std::optional<std::string> previousApplicationBundleIdentifier();
    // Brings the application forward, launching it when it does not run. False when the system
    // knows no application with the identifier, or when launching it failed (which the alert
    // sound says).
    bool activateApplication(const std::string& bundleIdentifier);
    void activatePreviousApplication();

    const std::vector<std::string>& activationHistory() const { return activationHistory_; }

  private:
    bool isOwn(const std::optional<std::string>& bundleIdentifier) const;
    void pushFront(const std::string& bundleIdentifier);

    Workspace& workspace_;
    AlertSound& sound_;
    MainQueue& queue_;
    const std::optional<std::string> ownIdentifier_;
    std::vector<std::string> activationHistory_;
    bool isTracking_ = false;
};

}  // namespace quorelle
