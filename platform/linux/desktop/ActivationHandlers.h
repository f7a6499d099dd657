#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The handlers that hear which application came to the front, told of each change once. Header
// only: the X11 and GNOME trackers share it without linking the GIO library beside it.
class ActivationHandlers {
  public:
    void add(Workspace::ActivationHandler handler) { handlers_.push_back(std::move(handler)); }

    // The application in front as the handlers start out from; they are not told of it.
    void startFrom(std::optional<std::string> application) {
        lastReported_ = std::move(application);
    }

    // Tells every handler of `application` when it is another than the last; a moment without
    // an application in front is remembered, but not told.
    void report(std::optional<std::string> application) {
        if (application == lastReported_) {
            return;
        }
        lastReported_ = std::move(application);
        if (!lastReported_) {
            return;
        }
        // A handler may register another, which then hears the next activation.
        const std::vector<Workspace::ActivationHandler> handlers = handlers_;
        for (const Workspace::ActivationHandler& handler : handlers) {
            handler(lastReported_);
        }
    }

  private:
    std::vector<Workspace::ActivationHandler> handlers_;
    std::optional<std::string> lastReported_;
};

}  // namespace quorelle
