/*
 * Builds the analytics events, each a name with a set of properties, without sending them or
 * keeping any state. Helpers turn corners, tap patterns and actions into fixed text, so that
 * related events use the same keys and values. Recognizer settings are reported as coarse buckets
 * relative to the defaults and not as raw numbers.
 */
#include "quorelle/analytics/AnalyticsEvents.h"

#include <cmath>
#include <string_view>

namespace quorelle::AnalyticsEvents {

namespace {

// A default-constructed object is the baseline for the buckets and for the changed-from-default
// flag, so altering a default in RecognizerSettings shifts both.
const RecognizerSettings kDefaults;
// Absorbs small floating-point differences, so that a value set back to its default is still
// reported as "default".
constexpr double kBucketTolerance = 0.001;

std::string cornerName(TrackpadCorner corner) {
    switch (corner) {
        case TrackpadCorner::topLeft:
            return "top_left";
        case TrackpadCorner::topRight:
            return "top_right";
        case TrackpadCorner::bottomLeft:
            return "bottom_left";
        case TrackpadCorner::bottomRight:
            return "bottom_right";
    }
    // Only a value outside the enumerators gets here.
    return "top_left";
}

// Every pattern other than doubleTap is reported as "triple_tap", so a further pattern would need
// its own case.
std::string patternName(TapPattern pattern) {
    return pattern == TapPattern::doubleTap ? "double_tap" : "triple_tap";
}

// An empty slot is reported as "none", so the property is present in either case.
std::string typeName(const std::optional<AssignedAction>& action) {
    return action ? std::string(action->kind.actionTypeName()) : "none";
}

// The three properties shared by the slot events. The caller supplies the action type because its
// meaning varies: the current action, the picked one or the removed one.
AnalyticsProperties slotProperties(TrackpadCorner corner, TapPattern pattern,
                                   std::string actionType) {
    return {{"corner", cornerName(corner)},
            {"tap_pattern", patternName(pattern)},
            {"action_type", std::move(actionType)}};
}

std::string pickerMode(const std::optional<AssignedAction>& current) {
    return current ? "edit" : "add";
}

// With a default of 0.3, a value of 0.3005 is "default", 0.29 gives the lower label and 0.31 the
// upper one.
std::string bucket(double value, double defaultValue, const char* below, const char* above) {
    if (std::abs(value - defaultValue) <= kBucketTolerance) {
        return "default";
    }
    return value < defaultValue ? below : above;
}

// This and the next two functions share one signature, so that calibrationSettingChanges can keep
// them in its table.
std::string cornerZoneBucket(double value) {
    return bucket(value, kDefaults.cornerZone, "small", "large");
}
std::string doubleTapWindowBucket(double value) {
    return bucket(value, kDefaults.doubleTapWindow, "fast", "slow");
}
std::string tripleTapWindowBucket(double value) {
    return bucket(value, kDefaults.tripleTapWindow, "fast", "slow");
}

// The flag compares the settings directly, without the bucket tolerance. It can therefore be true
// while all three buckets say "default".
AnalyticsProperties calibrationBuckets(const RecognizerSettings& settings) {
    return {{"corner_zone_bucket", cornerZoneBucket(settings.cornerZone)},
            {"double_tap_window_bucket", doubleTapWindowBucket(settings.doubleTapWindow)},
            {"triple_tap_window_bucket", tripleTapWindowBucket(settings.tripleTapWindow)},
            {"changed_from_default", calibrationChangedFromDefault(settings)}};
}

// Starts an event with the source screen already set; callers may add further properties to the
// result.
AnalyticsEvent fromSettings(std::string name) {
    return {std::move(name), {{"source_screen", "settings"}}};
}

}  // namespace

AnalyticsEvent appOpen(bool launchedAsLoginItem, bool isFirstRun) {
    return {"App Open",
            {{"launch_context", launchedAsLoginItem ? "login_item" : "normal"},
             {"is_first_run", isFirstRun}}};
}

AnalyticsEvent mainScreenViewed() {
    return {"Main Screen Viewed", {{"source_screen", "main"}}};
}

AnalyticsEvent cornerSelected(TrackpadCorner corner, CornerSelectionSource source) {
    return {"Corner Selected",
            {{"corner", cornerName(corner)},
             {"selection_source",
              source == CornerSelectionSource::cornerTable ? "corner_table" : "trackpad_map"}}};
}

// Both action_type and existing_action_type describe the current action here, because nothing has
// been picked yet. For an empty slot both are "none" and the mode is "add".
AnalyticsEvent actionPickerOpened(TrackpadCorner corner, TapPattern pattern,
                                  const std::optional<AssignedAction>& current) {
    AnalyticsEvent event{"Action Picker Opened",
                         slotProperties(corner, pattern, typeName(current))};
    event.properties["picker_mode"] = pickerMode(current);
    event.properties["existing_action_type"] = typeName(current);
    return event;
}

AnalyticsEvent actionTypeSelected(TrackpadCorner corner, TapPattern pattern,
                                  const std::optional<AssignedAction>& current,
                                  const ActionKind& picked) {
    // Here action_type is the newly picked kind, while picker_mode still depends on what the slot
    // held before.
    AnalyticsEvent event{"Action Type Selected",
                         slotProperties(corner, pattern, std::string(picked.actionTypeName()))};
    event.properties["picker_mode"] = pickerMode(current);
    return event;
}

// Describes the outcome of editing one slot. The configuration must be the one from before the
// edit, since the previous action and the starting count are read from it.
std::optional<AnalyticsEvent> slotResult(const AppConfiguration& before, TrackpadCorner corner,
                                         TapPattern pattern,
                                         const std::optional<AssignedAction>& result) {
    const std::optional<AssignedAction> previous = before.assignment(corner).slot(pattern);
    // An empty slot that stays empty is no change, so there is no event.
    if (!previous && !result) {
        return std::nullopt;
    }
    // Computes the new count from the old one. From 3 assigned slots, filling an empty one gives 3
    // - 0 + 1 = 4, replacing gives 3 - 1 + 1 = 3 and removing gives 3 - 1 + 0 = 2.
    const std::int64_t countAfter =
        before.assignedSlotsCount() - (previous ? 1 : 0) + (result ? 1 : 0);
    // A removal has no new action, so action_type names the one that was taken away.
    AnalyticsEvent event{result ? "Action Assigned" : "Action Removed",
                         slotProperties(corner, pattern, typeName(result ? result : previous))};
    if (result) {
        // Any earlier action makes this "replace", even if the same action was chosen again.
        event.properties["assignment_mode"] = previous ? "replace" : "new";
    }
    event.properties["previous_action_type"] = typeName(previous);
    event.properties["assigned_slots_count_after"] = countAfter;
    return event;
}

AnalyticsEvent calibrationScreenViewed(const RecognizerSettings& edited) {
    return {"Calibration Screen Viewed", calibrationBuckets(edited)};
}

// Gives one event per changed setting, in table order, and an empty list when none of the three
// differs.
std::vector<AnalyticsEvent> calibrationSettingChanges(const RecognizerSettings& previous,
                                                      const RecognizerSettings& current) {
    struct Setting {
        const char* name;
        // A pointer to member lets the loop read the same field from both the previous and the
        // current settings.
        double RecognizerSettings::*value;
        std::string (*bucketOf)(double);
    };
    static constexpr Setting kBucketedSettings[] = {
        {"corner_zone", &RecognizerSettings::cornerZone, cornerZoneBucket},
        {"double_tap_window", &RecognizerSettings::doubleTapWindow, doubleTapWindowBucket},
        {"triple_tap_window", &RecognizerSettings::tripleTapWindow, tripleTapWindowBucket},
    };
    std::vector<AnalyticsEvent> events;
    for (const Setting& setting : kBucketedSettings) {
        const double before = previous.*setting.value;
        const double after = current.*setting.value;
        // The raw values are compared, not the buckets, so a change within one bucket still
        // produces an event whose two bucket properties are equal.
        if (before != after) {
            events.push_back({"Calibration Setting Changed",
                              {{"setting_name", setting.name},
                               {"value_bucket", setting.bucketOf(after)},
                               {"previous_value_bucket", setting.bucketOf(before)}}});
        }
    }
    return events;
}

AnalyticsEvent calibrationSaved(const RecognizerSettings& saved) {
    return {"Calibration Saved", calibrationBuckets(saved)};
}

// Takes the settings as they were before the reset; with those from after it, the flag could no
// longer show whether anything had been changed.
AnalyticsEvent calibrationReset(const RecognizerSettings& beforeReset) {
    return {"Calibration Reset",
            {{"changed_from_default_before", calibrationChangedFromDefault(beforeReset)}}};
}

AnalyticsEvent settingsScreenViewed(bool loginItemEnabled, bool cornerShortcutsEnabled) {
    AnalyticsEvent event = fromSettings("Settings Screen Viewed");
    event.properties["login_item_enabled"] = loginItemEnabled;
    event.properties["corner_shortcuts_enabled"] = cornerShortcutsEnabled;
    return event;
}

AnalyticsEvent settingsOptionClicked(SettingsOption option) {
    // Indexed by the option's numeric value, so the names must stay in the order of the
    // SettingsOption enumerators, and a new option needs its name at the matching position.
    static constexpr const char* kOptionNames[] = {"share", "feedback", "update_app", "login_item"};
    AnalyticsEvent event = fromSettings("Settings Option Clicked");
    event.properties["settings_option"] = kOptionNames[static_cast<int>(option)];
    return event;
}

AnalyticsEvent shareStarted() {
    return fromSettings("Share Started");
}

AnalyticsEvent feedbackStarted() {
    return fromSettings("Feedback Started");
}

AnalyticsEvent updateCheckStarted() {
    return fromSettings("Update Check Started");
}

// The enabled property is the state that was asked for. Whether it took effect has to be judged
// from the other two properties.
AnalyticsEvent loginItemChanged(bool requestedEnabled, bool neededUserReview, bool hadError) {
    return {"Login Item Changed",
            {{"enabled", requestedEnabled},
             {"needs_user_review", neededUserReview},
             {"had_error", hadError}}};
}

AnalyticsEvent cornerShortcutsEnabledChanged(bool enabled) {
    return {"Corner Shortcuts Enabled Changed", {{"enabled", enabled}}};
}

bool calibrationChangedFromDefault(const RecognizerSettings& settings) {
    return settings != kDefaults;
}

}  // namespace quorelle::AnalyticsEvents
