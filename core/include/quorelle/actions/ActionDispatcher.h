#pragma once

#include <optional>
#include <string>

#include "quorelle/actions/ActionPorts.h"
#include "quorelle/actions/AppSwitcherHold.h"
#include "quorelle/actions/AppleShortcutCatalog.h"
#include "quorelle/actions/ApplicationHistory.h"
#include "quorelle/actions/InstalledAppCatalog.h"
#include "quorelle/actions/KeyboardActions.h"
#include "quorelle/actions/SnippetPaster.h"
#include "quorelle/config/AssignedAction.h"
#include "quorelle/gesture/TrackpadGesture.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"

namespace quorelle {

// Runs assigned actions in the helper. It reports nothing back: an action that cannot run
// plays the alert sound (an application that cannot be opened also logs why), and one that
// lacks the Accessibility permission also shows the system's prompt. An action for which the
// desktop has no channel at all plays the sound and says why in the log each time, rather than
// doing nothing or something else. Main thread only.
class ActionDispatcher {
  public:
    struct Settings {
        // The helper's own application identifier, if it has one.
        std::optional<std::string> ownIdentifier;
        std::string shortcutsToolPath;
        SearchApplication searchApplication;
    };

    ActionDispatcher(ActionPorts ports, MainQueue& queue, Logger& logger, Settings settings);

    // The gesture is passed along for the caller's convenience; routing reads only the kind.
    void run(const AssignedAction& action, const TrackpadGesture& gesture);
    void openURL(const std::string& urlString);
    void reportMissingAccessibility();
    void startTrackingApplications() { history_.startTrackingApplications(); }
    // A touch began somewhere on a trackpad: the person has made a choice in the application
    // switcher, if it is open.
    void touchBegan() { appSwitcher_.touchBegan(); }

    ApplicationHistory& history() { return history_; }
    const AppSwitcherHold& appSwitcher() const { return appSwitcher_; }

  private:
    void openApplication(const ActionKind::OpenApp& app);
    std::optional<std::filesystem::path> applicationLocation(const ActionKind::OpenApp& app);
    bool hasOwnScheme(const std::string& text) const;
    // Without the permission the action is dropped and the user is told.
    bool checkTrust();

    // False, after telling the user, when the desktop gives no way to perform the kind.
    bool checkChannel(const ActionKind& kind);

    ActionPorts ports_;
    CategoryLogger logger_;
    ApplicationHistory history_;
    KeyboardActions keyboard_;
    AppSwitcherHold appSwitcher_;
    SnippetPaster paster_;
    InstalledAppCatalog applications_;
    AppleShortcutCatalog shortcuts_;
};

}  // namespace quorelle
