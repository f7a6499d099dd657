/*
 * Pins the names and properties of the analytics events that the application builds for its
 * screens and settings. A table pairs the event a builder returns with the event expected, and one
 * parameterized body compares the two. The events about slots are worked out from a configuration
 * as it was before the change, those about calibration from recognizer settings sorted into
 * buckets. Two separate tests cover what the table cannot hold: a change that yields no event, and
 * one call that yields a list of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quorelle/analytics/AnalyticsEvents.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

AssignedAction action(ActionKind kind) {
    return AssignedAction::make(std::move(kind));
}

// Top-left double tap opens a web address, bottom-right triple tap pastes a snippet.
AppConfiguration twoAssignedSlots() {
    // The counts expected in the table rely on the default configuration having no assigned slots,
    // so that the two updates below make exactly two. A default that came with an action would
    // shift each of those counts.
    AppConfiguration configuration = AppConfiguration::makeDefault();
    // An update carries the corner, then its double tap action, then its triple tap action. The
    // empty braces leave the top-left triple tap free, which the key combination case later fills.
    configuration.update(
        {TrackpadCorner::topLeft, action(ActionKind::openURL("https://example.org")), {}});
    // Here the double tap is the empty one. Removing the triple tap action therefore leaves one
    // assigned slot in the whole configuration.
    configuration.update(
        {TrackpadCorner::bottomRight, {}, action(ActionKind::textSnippet("kind regards"))});
    return configuration;
}

RecognizerSettings withCornerZone(double cornerZone) {
    // The other settings keep their defaults, so any difference an event reports comes from the
    // corner zone alone.
    RecognizerSettings settings;
    settings.cornerZone = cornerZone;
    return settings;
}

// One row of the table. Both events are built while the parameters are generated, before a test
// body runs, so the body has nothing left to do but compare.
struct ScreenMoment {
    // Shown by PrintTo when a row fails; it plays no part in the comparison.
    const char* moment;
    // What the builder under test returned. slotResult may return nothing, so rows that
    // dereference it must describe a change that does produce an event.
    AnalyticsEvent produced;
    AnalyticsEvent expected;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// ScreenMoment. Without it a failing row would be described by its raw bytes instead of its label.
void PrintTo(const ScreenMoment& moment, std::ostream* out) {
    *out << moment.moment;
}

class ScreenMomentTest : public testing::TestWithParam<ScreenMoment> {};

TEST_P(ScreenMomentTest, NamesTheEventAndItsOwnPropertiesExactly) {
    // The name is compared apart from the properties so that a failure shows which of the two is
    // wrong.
    EXPECT_EQ(GetParam().produced.name, GetParam().expected.name);
    // The whole set is compared, so a property too many fails just as a missing one does. This is
    // what keeps an address, a snippet or pressed keys from slipping into an event unnoticed.
    EXPECT_EQ(GetParam().produced.properties, GetParam().expected.properties);
}

// Serves both as the action already in a slot, in the type picked row, and as the new action that
// replaces another.
const AssignedAction kSwitchApps = action(ActionKind::switchApps());
using Props = AnalyticsProperties;
using std::int64_t;
using namespace AnalyticsEvents;

// The slot counts start from two assigned slots: a new action gives 3, a replacement stays at 2
// and a removal gives 1. Whether the slot was filled decides between "edit" and "add", and between
// "replace" and "new". In the calibration rows a corner zone of 0.3004 still falls in the
// "default" bucket, yet changed_from_default is true, so the flag is stricter than the buckets.
// The flag also covers settings without a bucket: moving the tap duration from 0.28 to 0.3 sets it
// while the three buckets stay "default".
INSTANTIATE_TEST_SUITE_P(
    EveryScreen, ScreenMomentTest,
    testing::Values(
        ScreenMoment{"first login-item launch",
                     appOpen(true, true),
                     {"App Open", Props{{"launch_context", "login_item"}, {"is_first_run", true}}}},
        ScreenMoment{"later normal launch",
                     appOpen(false, false),
                     {"App Open", Props{{"launch_context", "normal"}, {"is_first_run", false}}}},
        ScreenMoment{"main window",
                     mainScreenViewed(),
                     {"Main Screen Viewed", Props{{"source_screen", "main"}}}},
        ScreenMoment{"corner chosen in the table",
                     cornerSelected(TrackpadCorner::bottomLeft, CornerSelectionSource::cornerTable),
                     {"Corner Selected",
                      Props{{"corner", "bottom_left"}, {"selection_source", "corner_table"}}}},
        ScreenMoment{"corner chosen on the map",
                     cornerSelected(TrackpadCorner::topRight, CornerSelectionSource::trackpadMap),
                     {"Corner Selected",
                      Props{{"corner", "top_right"}, {"selection_source", "trackpad_map"}}}},
        ScreenMoment{"picker opened on an empty slot",
                     actionPickerOpened(TrackpadCorner::bottomRight, TapPattern::tripleTap, {}),
                     {"Action Picker Opened", Props{{"corner", "bottom_right"},
                                                    {"tap_pattern", "triple_tap"},
                                                    {"action_type", "none"},
                                                    {"picker_mode", "add"},
                                                    {"existing_action_type", "none"}}}},
        ScreenMoment{"picker opened on an assigned slot",
                     actionPickerOpened(TrackpadCorner::topLeft, TapPattern::doubleTap,
                                        action(ActionKind::mute())),
                     {"Action Picker Opened", Props{{"corner", "top_left"},
                                                    {"tap_pattern", "double_tap"},
                                                    {"action_type", "media"},
                                                    {"picker_mode", "edit"},
                                                    {"existing_action_type", "media"}}}},
        ScreenMoment{"type picked for an assigned slot",
                     actionTypeSelected(TrackpadCorner::topLeft, TapPattern::doubleTap, kSwitchApps,
                                        ActionKind::runShortcut("Morning")),
                     {"Action Type Selected", Props{{"corner", "top_left"},
                                                    {"tap_pattern", "double_tap"},
                                                    {"action_type", "run_shortcut"},
                                                    {"picker_mode", "edit"}}}},
        ScreenMoment{"new action in an empty slot",
                     *slotResult(twoAssignedSlots(), TrackpadCorner::topRight,
                                 TapPattern::doubleTap, action(ActionKind::openApp("Mail", {}))),
                     {"Action Assigned", Props{{"corner", "top_right"},
                                               {"tap_pattern", "double_tap"},
                                               {"action_type", "open_app"},
                                               {"assignment_mode", "new"},
                                               {"previous_action_type", "none"},
                                               {"assigned_slots_count_after", int64_t{3}}}}},
        ScreenMoment{"action replaced",
                     *slotResult(twoAssignedSlots(), TrackpadCorner::topLeft, TapPattern::doubleTap,
                                 kSwitchApps),
                     {"Action Assigned", Props{{"corner", "top_left"},
                                               {"tap_pattern", "double_tap"},
                                               {"action_type", "switch_apps"},
                                               {"assignment_mode", "replace"},
                                               {"previous_action_type", "open_url"},
                                               {"assigned_slots_count_after", int64_t{2}}}}},
        // What a person presses is theirs: the type goes out, the keys do not.
        ScreenMoment{"key combination assigned",
                     *slotResult(twoAssignedSlots(), TrackpadCorner::topLeft, TapPattern::tripleTap,
                                 action(ActionKind::pressKeys(
                                     *KeyCombination::make({KeyModifier::control}, "KEY_W")))),
                     {"Action Assigned", Props{{"corner", "top_left"},
                                               {"tap_pattern", "triple_tap"},
                                               {"action_type", "press_keys"},
                                               {"assignment_mode", "new"},
                                               {"previous_action_type", "none"},
                                               {"assigned_slots_count_after", int64_t{3}}}}},
        ScreenMoment{"action removed",
                     *slotResult(twoAssignedSlots(), TrackpadCorner::bottomRight,
                                 TapPattern::tripleTap, std::nullopt),
                     {"Action Removed", Props{{"corner", "bottom_right"},
                                              {"tap_pattern", "triple_tap"},
                                              {"action_type", "text_snippet"},
                                              {"previous_action_type", "text_snippet"},
                                              {"assigned_slots_count_after", int64_t{1}}}}},
        ScreenMoment{"calibration opened on a corner zone within the tolerance",
                     calibrationScreenViewed(withCornerZone(0.3004)),
                     {"Calibration Screen Viewed", Props{{"corner_zone_bucket", "default"},
                                                         {"double_tap_window_bucket", "default"},
                                                         {"triple_tap_window_bucket", "default"},
                                                         {"changed_from_default", true}}}},
        ScreenMoment{"calibration saved with every window moved",
                     calibrationSaved({0.2, 0.6, 0.1, 0.28, 0.08}),
                     {"Calibration Saved", Props{{"corner_zone_bucket", "small"},
                                                 {"double_tap_window_bucket", "slow"},
                                                 {"triple_tap_window_bucket", "fast"},
                                                 {"changed_from_default", true}}}},
        ScreenMoment{"calibration saved after only the tap duration moved",
                     calibrationSaved({0.3, 0.45, 0.2, 0.3, 0.08}),
                     {"Calibration Saved", Props{{"corner_zone_bucket", "default"},
                                                 {"double_tap_window_bucket", "default"},
                                                 {"triple_tap_window_bucket", "default"},
                                                 {"changed_from_default", true}}}},
        ScreenMoment{"calibration reset from changed settings",
                     calibrationReset(withCornerZone(0.4)),
                     {"Calibration Reset", Props{{"changed_from_default_before", true}}}},
        ScreenMoment{"calibration reset from the defaults",
                     calibrationReset({}),
                     {"Calibration Reset", Props{{"changed_from_default_before", false}}}},
        ScreenMoment{"settings sheet",
                     settingsScreenViewed(true, false),
                     {"Settings Screen Viewed", Props{{"source_screen", "settings"},
                                                      {"login_item_enabled", true},
                                                      {"corner_shortcuts_enabled", false}}}},
        ScreenMoment{"settings option update",
                     settingsOptionClicked(SettingsOption::updateApp),
                     {"Settings Option Clicked",
                      Props{{"source_screen", "settings"}, {"settings_option", "update_app"}}}},
        ScreenMoment{"settings option login item",
                     settingsOptionClicked(SettingsOption::loginItem),
                     {"Settings Option Clicked",
                      Props{{"source_screen", "settings"}, {"settings_option", "login_item"}}}},
        ScreenMoment{"share",
                     shareStarted(),
                     {"Share Started", Props{{"source_screen", "settings"}}}},
        ScreenMoment{"feedback",
                     feedbackStarted(),
                     {"Feedback Started", Props{{"source_screen", "settings"}}}},
        ScreenMoment{"update check",
                     updateCheckStarted(),
                     {"Update Check Started", Props{{"source_screen", "settings"}}}},
        ScreenMoment{"login item switched on",
                     loginItemChanged(true, false, true),
                     {"Login Item Changed",
                      Props{{"enabled", true}, {"needs_user_review", false}, {"had_error", true}}}},
        ScreenMoment{"corner gestures switched off",
                     cornerShortcutsEnabledChanged(false),
                     {"Corner Shortcuts Enabled Changed", Props{{"enabled", false}}}}));

// The picker was closed without an action on a slot that had none, so there is neither an
// assignment nor a removal to report. Callers must expect an empty result here; the table rows can
// dereference theirs because each of them changes a slot.
TEST(SlotResultTest, ClosingThePickerOnAnEmptySlotSendsNothing) {
    EXPECT_EQ(slotResult(twoAssignedSlots(), TrackpadCorner::topRight, TapPattern::tripleTap,
                         std::nullopt),
              std::nullopt);
}

// Compares two sets of settings and expects a list, in contrast to calibrationSaved, which sums up
// the result in one event.
TEST(CalibrationSettingChangesTest, OneEventForEachMovedSettingWithBothBuckets) {
    // The values are, in order, corner zone, double tap window, triple tap window, tap duration
    // and travel. The buckets of the first three are all "default", which is why that is the
    // previous bucket throughout.
    const RecognizerSettings before{0.3, 0.45, 0.2, 0.28, 0.08};

    // Equal settings must give an empty list, so saving without moving anything reports no change.
    EXPECT_THAT(calibrationSettingChanges(before, before), IsEmpty());
    // Duration and travel have no bucket and send nothing of their own.
    EXPECT_THAT(calibrationSettingChanges(before, {0.3, 0.45, 0.2, 0.35, 0.1}), IsEmpty());
    // The corner zone goes from 0.3 to 0.35 and becomes "large", the triple tap window from 0.2 to
    // 0.15 and becomes "fast". The double tap window stays at 0.45 and is left out. The events
    // come in the order of the settings, which ElementsAre checks too.
    EXPECT_THAT(calibrationSettingChanges(before, {0.35, 0.45, 0.15, 0.28, 0.08}),
                ElementsAre(AnalyticsEvent{"Calibration Setting Changed",
                                           {{"setting_name", "corner_zone"},
                                            {"value_bucket", "large"},
                                            {"previous_value_bucket", "default"}}},
                            AnalyticsEvent{"Calibration Setting Changed",
                                           {{"setting_name", "triple_tap_window"},
                                            {"value_bucket", "fast"},
                                            {"previous_value_bucket", "default"}}}));
    // A move inside the tolerance is still a change, reported with unchanged buckets.
    EXPECT_THAT(calibrationSettingChanges(before, {0.3, 0.4505, 0.2, 0.28, 0.08}),
                ElementsAre(AnalyticsEvent{"Calibration Setting Changed",
                                           {{"setting_name", "double_tap_window"},
                                            {"value_bucket", "default"},
                                            {"previous_value_bucket", "default"}}}));
}

}  // namespace
}  // namespace quorelle
