#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "quorelle/analytics/AnalyticsRecorder.h"
#include "quorelle/config/AppConfiguration.h"
#include "quorelle/ports/UserDefaults.h"

namespace quorelle {

// What the events say about the running program and system.
struct AnalyticsPlatform {
    std::string appVersion;
    std::string buildNumber;
    std::string osName;
    std::int64_t osMajor = 0;
    std::string interfaceName;
};

// Usage analytics are off unless the build carries a project key and the user has not asked
// programs not to track them (DO_NOT_TRACK set to anything but "0").
bool analyticsAllowed(std::string_view projectKey, const char* doNotTrack);

// The screens' single entry point for usage analytics. Until start() has created the
// recorder, and for good when there is no recorder to create, every event and user-property
// update is dropped. Main thread only.
class AnalyticsClient {
  public:
    static constexpr const char* kHasOpenedAppKey = "analytics.hasOpenedApp";
    using RecorderFactory = std::function<std::unique_ptr<AnalyticsRecorder>()>;

    // An empty factory means analytics are off: nothing is ever recorded.
    AnalyticsClient(AnalyticsPlatform platform, UserDefaults& userDefaults,
                    RecorderFactory makeRecorder);

    // Creates the recorder once per process and reports the opening; later calls only
    // refresh the user properties.
    void start(const AppConfiguration& configuration, bool loginItemEnabled,
               bool launchedAsLoginItem);
    void updateUserProperties(const AppConfiguration& configuration, bool loginItemEnabled);
    // `configuration` is the one in force when the event happens: before a change is stored.
    void track(const AnalyticsEvent& event, const AppConfiguration& configuration);

    AnalyticsProperties commonProperties(const AppConfiguration& configuration) const;

  private:
    AnalyticsPlatform platform_;
    UserDefaults& userDefaults_;
    RecorderFactory makeRecorder_;
    std::unique_ptr<AnalyticsRecorder> recorder_;
};

}  // namespace quorelle
