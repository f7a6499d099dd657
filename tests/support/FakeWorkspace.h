#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quorelle/ports/Workspace.h"

namespace quorelle::test {

// A desktop with installable applications, a front application and a list of running ones.
// Opens are recorded; opening an application does not bring it to the front. Applications
// listed in `failingLaunches` cannot be launched.
class FakeWorkspace : public Workspace {
  public:
    // Installed applications live under /apps/<identifier>.app.
    static std::filesystem::path locationOf(const std::string& bundleIdentifier) {
        return "/apps/" + bundleIdentifier + ".app";
    }

    void install(const std::string& bundleIdentifier) {
        installed[bundleIdentifier] = locationOf(bundleIdentifier);
    }

    // Brings the application to the front and tells the observer, as the system would.
    void activate(const std::optional<std::string>& bundleIdentifier) {
        frontmost = bundleIdentifier;
        for (const ActivationHandler& handler : activationHandlers) {
            handler(bundleIdentifier);
        }
    }

    std::optional<std::filesystem::path> applicationLocation(
        const std::string& bundleIdentifier) override {
        const auto found = installed.find(bundleIdentifier);
        return found == installed.end() ? std::nullopt : std::optional(found->second);
    }
    bool openApplication(const std::filesystem::path& location) override {
        if (failingLaunches.contains(location)) {
            return false;
        }
        openedApplications.push_back(location);
        return true;
    }
    bool openURL(const std::string& text) override {
        openURLRequests.push_back(text);
        // Stands in for a strict parser: a URL has a scheme and no spaces.
        const bool parsed = text.find(' ') == std::string::npos && text.find(':') != 0 &&
                            text.find(':') != std::string::npos;
        if (parsed) {
            openedURLs.push_back(text);
        }
        return parsed;
    }
    bool canOpenScheme(const std::string& scheme) override {
        return openableSchemes.contains(scheme);
    }
    std::optional<std::string> frontmostApplicationIdentifier() override { return frontmost; }
    ApplicationKind frontmostApplicationKind() override { return frontmostKind; }
    std::vector<RunningApplication> runningApplications() override { return running; }
    void observeActivations(ActivationHandler handler) override {
        ++observeCount;
        activationHandlers.push_back(std::move(handler));
    }

    std::map<std::string, std::filesystem::path> installed;
    std::set<std::string> openableSchemes{"http", "https", "mailto", "tel"};
    std::optional<std::string> frontmost;
    ApplicationKind frontmostKind = ApplicationKind::ordinary;
    std::vector<RunningApplication> running;
    std::set<std::filesystem::path> failingLaunches;
    std::vector<std::filesystem::path> openedApplications;
    std::vector<std::string> openURLRequests;
    std::vector<std::string> openedURLs;
    std::vector<ActivationHandler> activationHandlers;
    int observeCount = 0;
};

}  // namespace quorelle::test
