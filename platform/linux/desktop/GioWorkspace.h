#pragma once

#include "ActiveApplicationTracker.h"
#include "LaunchTokens.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Applications are desktop entries found and launched through GIO; web addresses go to the
// desktop's default handler of their scheme. What is in front, and what runs, only the
// display server knows: the tracker answers that. Every launch carries a token of the
// desktop's, when it grants one, so that the launched window may take the focus.
class GioWorkspace : public Workspace {
  public:
    GioWorkspace(ActiveApplicationTracker& tracker, LaunchTokens& tokens)
        : tracker_(tracker), tokens_(tokens) {}

    // The desktop entry GIO finds for the identifier plus ".desktop".
    std::optional<std::filesystem::path> applicationLocation(
        const std::string& bundleIdentifier) override;
    // Launches the desktop entry without files; an application that allows only one instance
    // brings its running window to the front itself.
    void openApplication(const std::filesystem::path& location) override;
    // Accepts only an absolute URI (one with a scheme) by GLib's strict parser.
    bool openURL(const std::string& text) override;
    // Whether the desktop names a default handler of the scheme.
    bool canOpenScheme(const std::string& scheme) override;
    std::optional<std::string> frontmostApplicationIdentifier() override;
    std::vector<RunningApplication> runningApplications() override;
    void observeActivations(ActivationHandler handler) override;

  private:
    ActiveApplicationTracker& tracker_;
    LaunchTokens& tokens_;
};

}  // namespace quorelle
