/*
 * Keeps the registered handlers and calls them synchronously, in order of registration, when the
 * test fires.
 */
#pragma once

#include <string>
#include <vector>

#include "quorelle/ports/SystemNotifications.h"

namespace quorelle::test {

// System notifications that arrive when the test fires them.
class FakeSystemNotifications : public SystemNotifications {
  public:
    void observe(Handler handler) override { handlers_.push_back(std::move(handler)); }
    void observeSessionActivity(ActivityHandler handler) override {
        activityHandlers_.push_back(std::move(handler));
    }

    void fire(const std::string& reason) {
        // A handler must not register another one during this loop, as growing the vector would
        // invalidate the iteration.
        for (const Handler& handler : handlers_) {
            handler(reason);
        }
    }
    void reportSessionActive(bool active) {
        for (const ActivityHandler& handler : activityHandlers_) {
            handler(active);
        }
    }

    // Handlers are never removed, so this counts all registrations so far.
    std::size_t observerCount() const { return handlers_.size(); }
    std::size_t activityObserverCount() const { return activityHandlers_.size(); }

  private:
    std::vector<Handler> handlers_;
    std::vector<ActivityHandler> activityHandlers_;
};

}  // namespace quorelle::test
