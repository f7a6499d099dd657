#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/ApplicationKind.h"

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
    // Brings the application at the location to the front, launching it when it does not run;
    // does not wait for it. False when it could not be launched, after logging why.
    virtual bool openApplication(const std::filesystem::path& location) = 0;
    // Parses the text with the platform's strict URL parser and hands it to the default handler;
    // false when the text is not a URL or no handler could be started (logged). Whether the
    // handler then manages to open the address is not reported.
    virtual bool openURL(const std::string& text) = 0;
    // Whether the desktop has a handler for addresses with this scheme ("mailto", "tel", ...).
    virtual bool canOpenScheme(const std::string& scheme) = 0;
    virtual std::optional<std::string> frontmostApplicationIdentifier() = 0;
    // The kind of the application in front; ordinary when none is or it is not known.
    virtual ApplicationKind frontmostApplicationKind() = 0;
    // The running applications in the order the system lists them.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // Calls `handler` on the main thread whenever an application becomes active, for as long as
    // the workspace lives. Every handler registered is called, in the order of registration.
    virtual void observeActivations(ActivationHandler handler) = 0;
};

}  // namespace quorelle
