#pragma once

#include "ActiveApplicationTracker.h"
#include "StartupNotifier.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Applications are desktop entries found and launched through GIO; web addresses go to the
// desktop's default handler of their scheme. What is in front, and what runs, only the
// display server knows: the tracker answers that, and brings running applications forward.
// Every launch goes through the startup notifier, and every failure to launch is logged.
class GioWorkspace : public Workspace {
  public:
    GioWorkspace(ActiveApplicationTracker& tracker, StartupNotifier& startups, Logger& logger)
        : tracker_(tracker), startups_(startups), logger_(logger, "Quorelle", "Workspace") {}

    // The desktop entry GIO finds for the identifier plus ".desktop".
    std::optional<std::filesystem::path> applicationLocation(
        const std::string& bundleIdentifier) override;
    // Brings the application's last used window to the front; launches the desktop entry
    // without files only when the tracker knows no window of it.
    bool openApplication(const std::filesystem::path& location) override;
    // Accepts only an absolute URI (one with a scheme) by GLib's strict parser.
    bool openURL(const std::string& text) override;
    // Whether the desktop names a default handler of the scheme.
    bool canOpenScheme(const std::string& scheme) override;
    std::optional<std::string> frontmostApplicationIdentifier() override;
    ApplicationKind frontmostApplicationKind() override;
    std::vector<RunningApplication> runningApplications() override;
    void observeActivations(ActivationHandler handler) override;

  private:
    bool bringToFront(const std::filesystem::path& location);

    ActiveApplicationTracker& tracker_;
    StartupNotifier& startups_;
    CategoryLogger logger_;
};

}  // namespace quorelle
