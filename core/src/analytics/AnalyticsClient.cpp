/*
 * Sends usage events and user properties to a recorder that is created only when start is called.
 * Until a recorder exists, tracking and property updates do nothing, so callers need not check
 * first. Each event is copied and filled up with common properties taken from the platform data
 * and the configuration passed in.
 */
#include "quorelle/analytics/AnalyticsClient.h"

#include "quorelle/analytics/AnalyticsEvents.h"

namespace quorelle {

// Needs a project key and no opt-out. An unset, empty or "0" doNotTrack value permits analytics;
// any other text, even "false", forbids it.
bool analyticsAllowed(std::string_view projectKey, const char* doNotTrack) {
    // A string_view must not be built from a null pointer, so an unset variable is read as empty
    // text.
    const std::string_view optOut = doNotTrack ? doNotTrack : "";
    return !projectKey.empty() && (optOut.empty() || optOut == "0");
}

AnalyticsClient::AnalyticsClient(AnalyticsPlatform platform, UserDefaults& userDefaults,
                                 RecorderFactory makeRecorder)
    : platform_(std::move(platform)),
      userDefaults_(userDefaults),
      makeRecorder_(std::move(makeRecorder)) {}

void AnalyticsClient::start(const AppConfiguration& configuration, bool loginItemEnabled,
                            bool launchedAsLoginItem) {
    // A repeated start only refreshes the user properties and sends no second App Open event.
    // Without a factory no recorder is ever made, and the update returns at once.
    if (recorder_ || !makeRecorder_) {
        updateUserProperties(configuration, loginItemEnabled);
        return;
    }
    recorder_ = makeRecorder_();
    updateUserProperties(configuration, loginItemEnabled);
    // The flag has to be read before it is set below, or no launch would ever be reported as the
    // first run.
    const bool hasOpenedApp = userDefaults_.boolValue(kHasOpenedAppKey);
    track(AnalyticsEvents::appOpen(launchedAsLoginItem, !hasOpenedApp), configuration);
    userDefaults_.setBoolValue(kHasOpenedAppKey, true);
}

void AnalyticsClient::updateUserProperties(const AppConfiguration& configuration,
                                           bool loginItemEnabled) {
    if (!recorder_) {
        return;
    }
    // The whole set is sent at each update, with no comparison against earlier values.
    recorder_->updateUserProperties(
        {.set = {{"current_app_version", platform_.appVersion},
                 {"os_name", platform_.osName},
                 {"os_major", platform_.osMajor},
                 {"login_item_enabled", loginItemEnabled},
                 {"corner_shortcuts_enabled", configuration.isEnabled},
                 {"assigned_slots_count", std::int64_t{configuration.assignedSlotsCount()}},
                 {"enabled_slots_count", std::int64_t{configuration.enabledSlotsCount()}},
                 {"has_double_tap_assignment", configuration.hasDoubleTapAssignment()},
                 {"has_triple_tap_assignment", configuration.hasTripleTapAssignment()},
                 {"configured_action_types", configuration.configuredActionTypes()},
                 {"calibration_changed_from_default",
                  AnalyticsEvents::calibrationChangedFromDefault(configuration.recognizer)}},
         .setOnce = {{"first_seen_app_version", platform_.appVersion}}});
}

// The event is const, so the common properties are merged into a copy.
void AnalyticsClient::track(const AnalyticsEvent& event, const AppConfiguration& configuration) {
    if (!recorder_) {
        return;
    }
    AnalyticsEvent merged{event.name, event.properties};
    merged.properties.merge(commonProperties(configuration));  // keeps the event's own values
    recorder_->capture(merged);
}

AnalyticsProperties AnalyticsClient::commonProperties(const AppConfiguration& configuration) const {
    // The slot counts describe the configuration the caller passes, so around a change the caller
    // decides whether they show the state before or after it.
    return {{"schema_version", std::int64_t{1}},
            {"app_version", platform_.appVersion},
            {"build_number", platform_.buildNumber},
            {"os_name", platform_.osName},
            {"os_major", platform_.osMajor},
            {"interface", platform_.interfaceName},
            {"assigned_slots_count", std::int64_t{configuration.assignedSlotsCount()}},
            {"enabled_slots_count", std::int64_t{configuration.enabledSlotsCount()}}};
}

}  // namespace quorelle
