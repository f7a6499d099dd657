#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorelle {

struct RunningApplication {
    std::optional<std::string> bundleIdentifier;
    // Shown like a dock application, as opposed to accessory and background-only ones.
    bool isRegular = false;

    bool operator==(const RunningApplication&) const = default;
};

// The desktop's applications: where they are, which one is in front, opening them and
// opening web addresses. Main thread only.
class Workspace {
  public:
    using ActivationHandler =
        std::function<void(const std::optional<std::string>& bundleIdentifier)>;

    virtual ~Workspace() = default;

    // Location of the installed application with this identifier, if the system knows one.
    virtual std::optional<std::filesystem::path> applicationLocation(
        const std::string& bundleIdentifier) = 0;
    // Launches the application at the location, or brings it to the front; does not wait.
    virtual void openApplication(const std::filesystem::path& location) = 0;
    // Parses the text with the platform's strict URL parser and hands it to the default handler;
    // false when the text is not a URL. Whether the handler succeeds is not reported.
    virtual bool openURL(const std::string& text) = 0;
    // Whether the desktop has a handler for addresses with this scheme ("mailto", "tel", ...).
    virtual bool canOpenScheme(const std::string& scheme) = 0;
    virtual std::optional<std::string> frontmostApplicationIdentifier() = 0;
    // The running applications in the order the system lists them.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // Calls `handler` on the main thread whenever an application becomes active, for as long as
    // the workspace lives.
    virtual void observeActivations(ActivationHandler handler) = 0;
};

}  // namespace quorelle
