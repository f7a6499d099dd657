#pragma once

#include <optional>
#include <vector>

#include "quorelle/analytics/AnalyticsProperties.h"
#include "quorelle/config/AppConfiguration.h"

namespace quorelle {

enum class CornerSelectionSource { cornerTable, trackpadMap };
enum class SettingsOption { share, feedback, updateApp, loginItem };

// The usage events of the screens, one function per screen moment. Their properties name
// corners, action types, buckets and options only: nothing the user typed ever goes in.
namespace AnalyticsEvents {

AnalyticsEvent appOpen(bool launchedAsLoginItem, bool isFirstRun);
AnalyticsEvent mainScreenViewed();
AnalyticsEvent cornerSelected(TrackpadCorner corner, CornerSelectionSource source);

// `current` is what the slot holds when the picker opens.
AnalyticsEvent actionPickerOpened(TrackpadCorner corner, TapPattern pattern,
                                  const std::optional<AssignedAction>& current);
AnalyticsEvent actionTypeSelected(TrackpadCorner corner, TapPattern pattern,
                                  const std::optional<AssignedAction>& current,
                                  const ActionKind& picked);
// "Action Assigned" or "Action Removed" for the picker's result, judged against the
// configuration before the result is stored; nothing when an empty slot stays empty.
std::optional<AnalyticsEvent> slotResult(const AppConfiguration& before, TrackpadCorner corner,
                                         TapPattern pattern,
                                         const std::optional<AssignedAction>& result);

AnalyticsEvent calibrationScreenViewed(const RecognizerSettings& edited);
// One event for each bucketed setting whose value moved between the two edits.
std::vector<AnalyticsEvent> calibrationSettingChanges(const RecognizerSettings& previous,
                                                      const RecognizerSettings& current);
AnalyticsEvent calibrationSaved(const RecognizerSettings& saved);
AnalyticsEvent calibrationReset(const RecognizerSettings& beforeReset);

AnalyticsEvent settingsScreenViewed(bool loginItemEnabled, bool cornerShortcutsEnabled);
AnalyticsEvent settingsOptionClicked(SettingsOption option);
AnalyticsEvent shareStarted();
AnalyticsEvent feedbackStarted();
AnalyticsEvent updateCheckStarted();
// Sent before the change is made, with the status as it was.
AnalyticsEvent loginItemChanged(bool requestedEnabled, bool neededUserReview, bool hadError);
AnalyticsEvent cornerShortcutsEnabledChanged(bool enabled);

// True when any of the five tuning values is not exactly its default.
bool calibrationChangedFromDefault(const RecognizerSettings& settings);

}  // namespace AnalyticsEvents

}  // namespace quorelle
