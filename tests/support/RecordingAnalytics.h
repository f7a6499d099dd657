#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/config/ConfigurationStore.h"

namespace quorelle::test {

// Keeps what a screen reports, with the stored configuration at that moment when a store is
// given: the one the application would attach to the event.
class RecordingAnalytics {
  public:
    struct Tracked {
        AnalyticsEvent event;
        std::optional<AppConfiguration> configuration;
    };

    explicit RecordingAnalytics(const ConfigurationStore* store = nullptr) : store_(store) {}

    AnalyticsSink sink() {
        return [this](const AnalyticsEvent& event) {
            tracked.push_back(
                {event, store_ ? std::optional(store_->configuration()) : std::nullopt});
        };
    }

    std::vector<AnalyticsEvent> events() const {
        std::vector<AnalyticsEvent> result;
        for (const Tracked& entry : tracked) {
            result.push_back(entry.event);
        }
        return result;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Tracked& entry : tracked) {
            result.push_back(entry.event.name);
        }
        return result;
    }

    std::vector<Tracked> tracked;

  private:
    const ConfigurationStore* store_;
};

}  // namespace quorelle::test
