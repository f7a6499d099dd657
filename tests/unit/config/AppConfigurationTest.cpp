/*
 * Tests the configuration as a plain value: its defaults, the conversion of its tuning into what
 * the recognizer uses, and the questions asked of its list of corner assignments. The list is free
 * in form, since a corner may be missing, repeated or out of order. Looking up or updating a
 * corner works on its first element, while the counters and the accessibility check go through
 * every element. The small helpers below build such lists on top of the default configuration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quorelle/config/AppConfiguration.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Relies on new actions being enabled from the start; it exists so that the tables below read as
// pairs of enabled and disabled.
AssignedAction enabled(ActionKind kind) {
    return AssignedAction::make(std::move(kind));
}

AssignedAction disabled(ActionKind kind) {
    auto action = AssignedAction::make(std::move(kind));
    action.isEnabled = false;
    return action;
}

// The two empty values are the double tap and the triple tap, in that order; the lists below use
// the same order.
CornerAssignment emptyCorner(TrackpadCorner corner) {
    return {corner, std::nullopt, std::nullopt};
}

// Replaces the default's four empty corners entirely and keeps its tuning. Nothing is merged or
// sorted, so a test gets exactly the list it passes.
AppConfiguration withAssignments(std::vector<CornerAssignment> assignments) {
    auto configuration = AppConfiguration::makeDefault();
    configuration.assignments = std::move(assignments);
    return configuration;
}

TEST(AppConfigurationTest, DefaultIsEnabledWithStandardTuningAndFourEmptyCorners) {
    const auto configuration = AppConfiguration::makeDefault();
    EXPECT_TRUE(configuration.isEnabled);
    // Exact comparison of doubles is fine here, because a stored literal equals the same literal
    // and nothing is computed.
    EXPECT_EQ(configuration.recognizer.cornerZone, 0.3);
    EXPECT_EQ(configuration.recognizer.doubleTapWindow, 0.45);
    EXPECT_EQ(configuration.recognizer.tripleTapWindow, 0.2);
    EXPECT_EQ(configuration.recognizer.maximumTapDuration, 0.28);
    EXPECT_EQ(configuration.recognizer.maximumTapTravel, 0.08);
    // ElementsAre checks order as well as content, so the four corners must come in this sequence.
    EXPECT_THAT(configuration.assignments, ElementsAre(emptyCorner(TrackpadCorner::topLeft),
                                                       emptyCorner(TrackpadCorner::topRight),
                                                       emptyCorner(TrackpadCorner::bottomLeft),
                                                       emptyCorner(TrackpadCorner::bottomRight)));
}

TEST(AppConfigurationTest, RecognizerConfigurationAddsFixedPalmRejection) {
    const RecognizerSettings settings{0.21, 0.5, 0.3, 0.2, 0.05};
    // The first five values are the settings unchanged. The last four are constants that the
    // settings do not carry, so no document can alter them through these fields.
    const RecognizerConfiguration expected{0.21, 0.5, 0.3, 0.2, 0.05, true, 2.5, 2.2, 0.25};
    EXPECT_EQ(settings.recognizerConfiguration(), expected);
}

// A hand edit may hold any finite number; the recognizer gets the nearest value that still
// makes sense, and values that already do pass unchanged.
TEST(AppConfigurationTest, RecognizerConfigurationTakesEachValueIntoItsSaneRange) {
    // Together the rows show the ranges: 0.05 to 0.5 for the corner zone, 0.05 to 2.0 for the two
    // windows and the duration, and 0.005 to 0.5 for the travel. Values are clamped one by one, so
    // a duration of -5 becomes 0.05. The bounds themselves belong to the range.
    const struct {
        const char* name;
        RecognizerSettings settings;
        RecognizerSettings applied;
    } cases[] = {
        {"huge", {1e308, 1e308, 1e308, 1e308, 1e308}, {0.5, 2.0, 2.0, 2.0, 0.5}},
        {"negative", {-1e308, -1, -0.2, -5, -0.01}, {0.05, 0.05, 0.05, 0.05, 0.005}},
        {"zero", {0, 0, 0, 0, 0}, {0.05, 0.05, 0.05, 0.05, 0.005}},
        {"at the bounds", {0.5, 2.0, 0.05, 2.0, 0.005}, {0.5, 2.0, 0.05, 2.0, 0.005}},
        {"ordinary", {0.21, 0.5, 0.3, 0.2, 0.05}, {0.21, 0.5, 0.3, 0.2, 0.05}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecognizerConfiguration configuration = c.settings.recognizerConfiguration();
        // The clamped settings and the recognizer's values must agree, so the conversion cannot
        // hand on a raw number.
        EXPECT_EQ(c.settings.withinSaneRanges(), c.applied);
        EXPECT_EQ(configuration.cornerZone, c.applied.cornerZone);
        EXPECT_EQ(configuration.doubleTapWindow, c.applied.doubleTapWindow);
        EXPECT_EQ(configuration.tripleTapWindow, c.applied.tripleTapWindow);
        EXPECT_EQ(configuration.maximumTapDuration, c.applied.maximumTapDuration);
        EXPECT_EQ(configuration.maximumTapTravel, c.applied.maximumTapTravel);
    }
}

// A hand-edited document may repeat and reorder corners and leave some out.
class IrregularListTest : public ::testing::Test {
  protected:
    // Declared before the configuration because members are initialised in order and its list
    // copies both actions.
    const AssignedAction first_ = enabled(ActionKind::switchApps());
    const AssignedAction second_ = enabled(ActionKind::nextInputSource());
    // The bottom right corner stands at index 0 and again at index 2, with different slots filled,
    // while the top right and bottom left are absent. Each test gets a fresh fixture, so an update
    // in one does not reach the next.
    AppConfiguration configuration_ =
        withAssignments({{TrackpadCorner::bottomRight, std::nullopt, first_},
                         {TrackpadCorner::topLeft, std::nullopt, std::nullopt},
                         {TrackpadCorner::bottomRight, second_, std::nullopt}});
};

TEST_F(IrregularListTest, AssignmentTakesTheFirstElementOfTheCorner) {
    // The later element also names this corner but has the other slot filled, so taking the last
    // one or merging the two would fail.
    EXPECT_EQ(configuration_.assignment(TrackpadCorner::bottomRight),
              configuration_.assignments[0]);
}

TEST_F(IrregularListTest, MissingCornerReadsAsEmptySlotsWithoutChangingTheList) {
    const auto before = configuration_;
    // The answer is made up for the caller; the lookup must not add it to the list.
    EXPECT_EQ(configuration_.assignment(TrackpadCorner::topRight),
              emptyCorner(TrackpadCorner::topRight));
    EXPECT_EQ(configuration_, before);
}

TEST_F(IrregularListTest, UpdateReplacesOnlyTheFirstElementOfTheCorner) {
    const CornerAssignment replacement{TrackpadCorner::bottomRight, second_, std::nullopt};
    const auto untouched = configuration_.assignments[2];
    configuration_.update(replacement);
    // The size stays at three, because a corner that is already present is replaced in place.
    ASSERT_EQ(configuration_.assignments.size(), 3U);
    EXPECT_EQ(configuration_.assignments[0], replacement);
    EXPECT_EQ(configuration_.assignments[2], untouched);
}

TEST_F(IrregularListTest, UpdateOfAMissingCornerAppendsIt) {
    // This is a copy of a corner that is not in the list, so a change to it has no effect until
    // update is called.
    auto assignment = configuration_.assignment(TrackpadCorner::topRight);
    configuration_.update(assignment);
    // Even an assignment with two empty slots is added; update does not drop it as meaningless.
    ASSERT_EQ(configuration_.assignments.size(), 4U);
    EXPECT_EQ(configuration_.assignments.back(), emptyCorner(TrackpadCorner::topRight));

    assignment.slot(TapPattern::tripleTap) = first_;
    configuration_.update(assignment);
    // The corner now exists, so the second update replaces the appended element and the list does
    // not grow to five.
    ASSERT_EQ(configuration_.assignments.size(), 4U);
    EXPECT_EQ(configuration_.assignments.back().tripleTap, first_);
}

TEST(AppConfigurationTest, AccessibilityIsNeededOnlyForEnabledInputSynthesizingActions) {
    // An action counts when it is enabled and its kind needs accessibility. The last row places
    // such an action in the second element of a repeated corner, which a lookup by corner would
    // pass over, so the check has to scan the whole list and both slots.
    const struct {
        const char* label;
        std::vector<CornerAssignment> assignments;
        bool expected;
    } cases[] = {
        {"empty list", {}, false},
        {"all slots empty", AppConfiguration::makeDefault().assignments, false},
        {"disabled snippet",
         {{TrackpadCorner::topLeft, disabled(ActionKind::textSnippet("hi")), std::nullopt}},
         false},
        {"enabled mute",
         {{TrackpadCorner::topLeft, enabled(ActionKind::mute()), std::nullopt}},
         true},
        {"only kinds without input events",
         {{TrackpadCorner::topLeft, enabled(ActionKind::openApp("Notes", std::nullopt)),
           enabled(ActionKind::openURL("example.com"))},
          {TrackpadCorner::topRight, enabled(ActionKind::switchApps()),
           enabled(ActionKind::nextInputSource())},
          {TrackpadCorner::bottomLeft, enabled(ActionKind::runShortcut("Go")),
           disabled(ActionKind::showAppSwitcher())}},
         false},
        {"triple tap of a repeated corner",
         {{TrackpadCorner::topLeft, enabled(ActionKind::switchApps()), std::nullopt},
          {TrackpadCorner::topLeft, std::nullopt, enabled(ActionKind::showSpotlightSearch())}},
         true},
    };
    for (const auto& [label, assignments, expected] : cases) {
        const auto configuration = withAssignments(assignments);
        EXPECT_EQ(configuration.hasEnabledAccessibilityAction(), expected) << label;
    }
}

TEST(AppConfigurationTest, CountersOfTheDefaultAreEmpty) {
    const auto configuration = AppConfiguration::makeDefault();
    EXPECT_EQ(configuration.assignedSlotsCount(), 0);
    EXPECT_EQ(configuration.enabledSlotsCount(), 0);
    EXPECT_FALSE(configuration.hasDoubleTapAssignment());
    EXPECT_FALSE(configuration.hasTripleTapAssignment());
    // No actions means an empty list of types, not a list with a blank entry.
    EXPECT_THAT(configuration.configuredActionTypes(), IsEmpty());
}

TEST(AppConfigurationTest, CountersCoverEveryElementAndDisabledActions) {
    // The top left corner appears twice and two of the actions are disabled, so a count by corner
    // or by enabled actions alone gives other numbers.
    const auto configuration = withAssignments({
        {TrackpadCorner::topLeft, enabled(ActionKind::textSnippet("a")), std::nullopt},
        {TrackpadCorner::topRight, std::nullopt, disabled(ActionKind::mute())},
        {TrackpadCorner::bottomLeft, enabled(ActionKind::media(MediaCommand::playPause)),
         enabled(ActionKind::openURL("example.com"))},
        {TrackpadCorner::topLeft, disabled(ActionKind::textSnippet("b")), std::nullopt},
    });
    // By element the filled slots are 1 + 1 + 2 + 1 = 5. Without the disabled mute and the
    // disabled second snippet, 3 are enabled.
    EXPECT_EQ(configuration.assignedSlotsCount(), 5);
    EXPECT_EQ(configuration.enabledSlotsCount(), 3);
    EXPECT_TRUE(configuration.hasDoubleTapAssignment());
    EXPECT_TRUE(configuration.hasTripleTapAssignment());
    // Types are listed once and in alphabetical order: mute and play/pause share "media", and the
    // two snippets share "text_snippet".
    EXPECT_THAT(configuration.configuredActionTypes(),
                ElementsAre("media", "open_url", "text_snippet"));
}

TEST(AppConfigurationTest, TapPatternFlagsAreIndependent) {
    const auto onlyTriple = withAssignments(
        {{TrackpadCorner::bottomRight, std::nullopt, disabled(ActionKind::runShortcut("Go"))}});
    EXPECT_FALSE(onlyTriple.hasDoubleTapAssignment());
    // The only action is disabled, yet the flag is true: it tells whether a slot is filled, not
    // whether it will fire.
    EXPECT_TRUE(onlyTriple.hasTripleTapAssignment());

    const auto onlyDouble = withAssignments(
        {{TrackpadCorner::bottomRight, enabled(ActionKind::switchApps()), std::nullopt}});
    EXPECT_TRUE(onlyDouble.hasDoubleTapAssignment());
    EXPECT_FALSE(onlyDouble.hasTripleTapAssignment());
}

}  // namespace
}  // namespace quorelle
