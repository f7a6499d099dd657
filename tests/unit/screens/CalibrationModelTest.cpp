/*
 * Checks the text, slider arithmetic and callout placement of the calibration screen with tables
 * of cases, then the screen's model as a whole. For the model, a fixture feeds contact frames into
 * a scripted framework library; a real monitor service turns them into gestures on a hand-driven
 * queue, and the model shows them as feedback. The callbacks handed to the model record what it
 * gives out: suppressions, saves, resets, dismissals and analytics. A fixture test has to call
 * open() before it touches the monitor or the model, and its frame times have to rise, because one
 * virtual clock runs through the whole test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quorelle/screens/CalibrationLayout.h"
#include "quorelle/screens/CalibrationModel.h"
#include "quorelle/screens/TrackpadMapLayout.h"
#include "support/FrameBuilder.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingLogger.h"
#include "support/scripted-framework/ScriptedFramework.h"

namespace quorelle {
namespace {

using testing::ElementsAre;

// These names depend on the order of the calibrationSettings table: zone, double-tap window,
// third-tap window. If the table is reordered, they silently refer to other settings.
constexpr const CalibrationSetting& kCornerZone = calibrationSettings[0];
constexpr const CalibrationSetting& kDoubleTapWindow = calibrationSettings[1];
constexpr const CalibrationSetting& kTripleTapWindow = calibrationSettings[2];

// Trackpad points are fractions of the pad with y growing upwards, so a high y is near the top.
// Drawing points in the layout test run the other way. Both points lie 0.1 from their edges, well
// inside the default 30% zone.
constexpr TrackpadPoint kTopLeft{0.1, 0.9};
constexpr TrackpadPoint kBottomRight{0.9, 0.1};

// The exact halves matter: 0.125 is 12.5 percent and must give 13, where rounding halves to even
// would give 12. The 0.0125 case makes the same point with 12.5 milliseconds.
TEST(CalibrationValueTextTest, RoundsToWholePercentOrMillisecondsHalvesAwayFromZero) {
    const struct {
        double value;
        ValueFormat format;
        const char* expected;
    } cases[] = {
        {0.3, ValueFormat::percent, "30%"},
        {0.125, ValueFormat::percent, "13%"},
        {0.4, ValueFormat::percent, "40%"},
        {0.45, ValueFormat::milliseconds, "450 ms"},
        {0.2049, ValueFormat::milliseconds, "205 ms"},
        {0.2, ValueFormat::milliseconds, "200 ms"},
        {0.0125, ValueFormat::milliseconds, "13 ms"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formattedValue(c.value, c.format), c.expected) << c.value;
    }
}

TEST(CalibrationSliderTest, FractionIsClampedAndZeroForAnEmptyRange) {
    const struct {
        SliderRange range;
        double value;
        double expected;
    } cases[] = {
        {{0.2, 0.4}, 0.3, 0.5},    {{0.2, 0.4}, 0.5, 1.0}, {{0.2, 0.4}, 0.1, 0.0},
        {{0.25, 0.65}, 0.45, 0.5}, {{0.3, 0.3}, 0.3, 0.0}, {{0.4, 0.2}, 0.3, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.range.fraction(c.value), c.expected)
            << c.range.lower << ".." << c.range.upper << " at " << c.value;
    }
}

// A pointer at 50 of 200 is a quarter of the way, so 0.1 + 0.25 * 0.2 = 0.15. The case with width
// 0 shows that a slider not yet laid out counts as one point wide: x 0.5 gives the middle, 0.2,
// instead of a division by zero.
TEST(CalibrationSliderTest, DraggingMapsThePointerLinearlyAndClampsIt) {
    const SliderRange range{0.1, 0.3};
    const struct {
        double x;
        double width;
        double expected;
    } cases[] = {
        {0, 200, 0.1},   {50, 200, 0.15}, {200, 200, 0.3}, {-30, 200, 0.1},
        {260, 200, 0.3}, {0.5, 0, 0.2},   {3, 0.5, 0.3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(range.valueAt(c.x, c.width), c.expected, 1e-12)
            << "x " << c.x << " of " << c.width;
    }
}

// The keys move the value onto a grid of hundredths (one percent, ten milliseconds), and never
// past the range's ends.
TEST(CalibrationSliderTest, KeyStepsMoveOntoTheGridOfHundredthsWithinTheRange) {
    // A value off the grid first moves to the next grid line in the direction of the key: 0.2049
    // goes up to 0.21 but down to 0.20, not 0.19. Clamping comes after the step, so 0.45 one down
    // is 0.44 and ends at 0.3, and 0.07 one up ends at 0.1.
    const SliderRange range{0.1, 0.3};
    const struct {
        double value;
        int steps;
        double expected;
    } cases[] = {
        {0.2, 1, 0.21}, {0.2, -1, 0.19}, {0.2049, 1, 0.21}, {0.2049, -1, 0.2},
        {0.2, 5, 0.25}, {0.2, -5, 0.15}, {0.29, 5, 0.3},    {0.12, -5, 0.1},
        {0.3, 1, 0.3},  {0.45, -1, 0.3}, {0.07, 1, 0.1},
    };
    for (const auto& c : cases) {
        // Hundredths have no exact binary form, so the results are compared with a tolerance.
        EXPECT_NEAR(range.stepped(c.value, c.steps), c.expected, 1e-12)
            << c.value << " by " << c.steps;
    }
}

// For the top left corner, x is half the zone's width, 315 * 0.3 / 2 = 47.25, and y is 226 * 0.3 +
// 24 = 91.8, measured downwards. The other corners mirror this: 315 - 47.25 = 267.75 and 226 -
// 91.8 = 134.2. On the 100 by 50 pad the same sum gives y = 44, which is held at 50 - 20 = 30.
TEST(CalibrationLayoutTest, CalloutSitsInsideTheZoneTowardsTheMiddle) {
    const Size pad{315, 226};
    const struct {
        TrackpadCorner corner;
        Size size;
        double cornerZone;
        Point expected;
    } cases[] = {
        {TrackpadCorner::topLeft, pad, 0.3, {47.25, 91.8}},
        {TrackpadCorner::topRight, pad, 0.3, {267.75, 91.8}},
        {TrackpadCorner::bottomLeft, pad, 0.3, {47.25, 134.2}},
        {TrackpadCorner::bottomRight, pad, 0.3, {267.75, 134.2}},
        // Drawn as 0.4, like the zones.
        {TrackpadCorner::bottomRight, pad, 0.5, {252, 111.6}},
        // A low drawing keeps the callout 20 points off the edges.
        {TrackpadCorner::topLeft, {100, 50}, 0.4, {20, 30}},
        {TrackpadCorner::bottomRight, {100, 50}, 0.4, {80, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << displayTitle(c.corner) << " zone " << c.cornerZone);
        const Point position = CalibrationLayout::calloutPosition(c.corner, c.size, c.cornerZone);
        EXPECT_NEAR(position.x, c.expected.x, 1e-9);
        EXPECT_NEAR(position.y, c.expected.y, 1e-9);
    }
}

// The model drives a monitor on the scripted framework library, in virtual time: frames travel
// through the library's thread onto the manual queue, as on a trackpad.
class CalibrationModelTest : public testing::Test {
  protected:
    // With no device the monitor does not start, so one is present by default. A test that wants
    // none has to set the count to 0 before open().
    CalibrationModelTest() { framework.setDeviceCount(1); }

    // The model goes first, while the monitor it refers to and the vectors its callbacks write to
    // still exist. Those vectors are declared after the model, so left to member destruction they
    // would be gone before a model still open reported the lifted suppression. The monitor is used
    // unchecked, so every test must have called open().
    ~CalibrationModelTest() override {
        model.reset();
        monitor->stop();
    }

    // Opens a fresh monitor and a fresh screen on it. A test that opens again has to destroy the
    // earlier model first, since the assignment below may drop the monitor that model still refers
    // to.
    void open(RecognizerSettings saved = {}, std::string frameworkPath = kFrameworkPath) {
        monitor =
            TrackpadMonitorService::create(std::move(frameworkPath), queue, clock, logger, nullptr);
        // Constructing the model is what opens the screen: it turns suppression on and starts the
        // monitor. The four callbacks are, in order, suppress, save, reset and dismiss; save and
        // reset both answer with saveFailure, so setting it makes both fail.
        model = std::make_unique<CalibrationModel>(
            saved, *monitor, queue, analytics.sink(),
            [this](bool on) { suppressions.push_back(on); },
            [this](const RecognizerSettings& settings) {
                saved_.push_back(settings);
                return saveFailure;
            },
            [this] {
                ++resetCount;
                return saveFailure;
            },
            [this] { ++dismissCount; });
        // Attached after construction, so changeCount leaves out whatever the model does while
        // opening.
        model->setOnChange([this] { ++changeCount; });
    }

    double now() const { return std::chrono::duration<double>(clock.now() - begin).count(); }

    // The time is absolute, counted from begin. One that has already passed advances the queue by
    // zero, as virtual time cannot go back.
    void advanceTo(double seconds) {
        queue.advance(MainQueue::Duration(std::max(0.0, seconds - now())));
    }

    // Time moves first, so that timers due before the frame run before it arrives. The frame then
    // crosses the library's thread, and runPending() handles what it posted to the queue. A failed
    // ASSERT here leaves this helper but not the test that called it.
    void deliver(const ContactFrame& frame) {
        advanceTo(frame.timestamp);
        ASSERT_TRUE(framework.deliver(frame));
        queue.runPending();
    }

    // Quick taps 0.15 s apart from `start`; the last one ends at start + 0.15 * (count-1) + 0.05.
    void taps(int count, TrackpadPoint at, double start) {
        // Each tap is a frame with one fingertip, under a new number, and an empty frame 0.05 s
        // later. Two taps from 1.0 touch at 1.0 and 1.15 and lift at 1.05 and 1.2.
        for (int index = 0; index < count; ++index) {
            const double down = start + 0.15 * index;
            deliver(test::frameAt(down, {test::fingertip(index + 1, at)}));
            deliver(test::frameAt(down + 0.05));
        }
    }

    static constexpr const char* kFrameworkPath = QUORELLE_SCRIPTED_FRAMEWORK_PATH;

    // The order of declaration matters here: begin reads the clock and the queue is built on it,
    // so the clock has to come first.
    test::ManualClock clock;
    const Clock::TimePoint begin = clock.now();
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    // Uses the same library path that open() gives the monitor by default, so frames delivered
    // here reach that monitor.
    test::ScriptedFramework framework{kFrameworkPath};
    std::shared_ptr<TrackpadMonitorService> monitor;
    std::unique_ptr<CalibrationModel> model;

    std::vector<bool> suppressions;
    // Holds every attempt to save, including those answered with a failure.
    std::vector<RecognizerSettings> saved_;
    // What the next save answers.
    std::optional<SaveFailure> saveFailure;
    int resetCount = 0;
    int dismissCount = 0;
    int changeCount = 0;
    test::RecordingAnalytics analytics;
};

TEST_F(CalibrationModelTest, OpeningSuppressesTheHelperAndRunsTheMonitorWaitingInEveryCorner) {
    // The values are in field order: corner zone, double-tap window, third-tap window, then two
    // that have no slider.
    const RecognizerSettings saved{0.25, 0.5, 0.15, 0.3, 0.1};
    open(saved);

    EXPECT_THAT(suppressions, ElementsAre(true));
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_EQ(model->draft(), saved);
    EXPECT_EQ(model->selectedCorner(), TrackpadCorner::topLeft);
    EXPECT_EQ(model->feedback(), std::nullopt);
    EXPECT_EQ(model->statusLine(), std::nullopt);
    for (TrackpadCorner corner : allTrackpadCorners) {
        // Waiting in every corner lets both gestures be tried anywhere. The price is that a double
        // tap is reported only once the third-tap window has run out.
        EXPECT_TRUE(monitor->shouldWaitForTripleTap()(corner)) << displayTitle(corner);
    }
    EXPECT_EQ(model->valueText(kCornerZone), "25%");
    EXPECT_EQ(model->valueText(kDoubleTapWindow), "500 ms");
    EXPECT_EQ(model->valueText(kTripleTapWindow), "150 ms");
}

// A hand-edited document keeps its numbers; the screen shows and tries what is applied.
TEST_F(CalibrationModelTest, ValuesOutOfEverySaneRangeShowAtTheirBounds) {
    // The bounds have to hold for absurd input as well: 1e308 times 1000 overflows a double to
    // infinity, so an unbounded value could not be shown as milliseconds.
    open({1e308, -1e308, 1e308, 0.28, 0.08});

    EXPECT_EQ(model->valueText(kCornerZone), "50%");
    EXPECT_EQ(model->valueText(kDoubleTapWindow), "50 ms");
    EXPECT_EQ(model->valueText(kTripleTapWindow), "2000 ms");
    EXPECT_TRUE(monitor->isRunning());
}

// The zone and the third-tap window show directly in what the monitor reports.
TEST_F(CalibrationModelTest, EveryDraftChangeReachesTheMonitorAtOnce) {
    open();
    const TrackpadPoint nearTopLeft{0.25, 0.75};  // in a 30% zone, not in a 20% one

    model->setValue(kCornerZone, 0.2);
    EXPECT_EQ(model->draft().cornerZone, 0.2);
    EXPECT_EQ(model->valueText(kCornerZone), "20%");
    EXPECT_GE(changeCount, 1);
    taps(2, nearTopLeft, 1.0);
    // Waits far past the third-tap window, which ends at 1.4, so that no gesture means the taps
    // were outside the zone and not merely held back.
    advanceTo(3.0);
    EXPECT_EQ(monitor->lastGesture(), std::nullopt);

    model->backToDefault();
    taps(2, nearTopLeft, 4.0);
    // The second tap lifts at 4.0 + 0.15 + 0.05 = 4.2, and the default third-tap window adds 0.2.
    // The gesture therefore appears at 4.4 but carries 4.2, the time of the tap.
    advanceTo(4.2 + 0.2 - 0.001);
    EXPECT_EQ(monitor->lastGesture(), std::nullopt) << "held back for the third-tap window";
    advanceTo(4.2 + 0.2);
    EXPECT_EQ(monitor->lastGesture(),
              (TrackpadGesture{TrackpadCorner::topLeft, TapPattern::doubleTap, 4.2}));

    // The taps end at 8.2, so the shorter window reports at 8.3, between the two checks. With the
    // former 0.2 it would come at 8.4 and the second check would fail. Until then lastGesture()
    // still holds the earlier one.
    model->setValue(kTripleTapWindow, 0.1);
    taps(2, kBottomRight, 8.0);
    advanceTo(8.29);
    EXPECT_EQ(monitor->lastGesture()->corner, TrackpadCorner::topLeft);
    advanceTo(8.31);
    EXPECT_EQ(monitor->lastGesture()->corner, TrackpadCorner::bottomRight);
}

TEST_F(CalibrationModelTest, AStoredZoneBeyondTheSliderIsDrawnSmallerButUsedAsStored) {
    // One stored value is treated in three ways: the slider stops at its end, the drawing is
    // capped at 0.4, and the text and the recognizer use 0.5.
    open({.cornerZone = 0.5});

    EXPECT_DOUBLE_EQ(kCornerZone.range.fraction(model->value(kCornerZone)), 1.0);
    EXPECT_DOUBLE_EQ(TrackpadMapLayout::zoneFactor(model->value(kCornerZone)), 0.4);
    EXPECT_EQ(model->valueText(kCornerZone), "50%");

    // The point is 0.45 from the left and 0.45 from the top, so it counts only if the full 0.5
    // zone is in use.
    taps(2, {0.45, 0.55}, 1.0);  // outside a 40% zone
    advanceTo(2.0);
    EXPECT_EQ(monitor->lastGesture(),
              (TrackpadGesture{TrackpadCorner::topLeft, TapPattern::doubleTap, 1.2}));
}

TEST_F(CalibrationModelTest, AGestureIsShownForOnePointSixSecondsUnlessANewerOneReplacesIt) {
    open();
    // Starts on a corner that neither gesture below uses, so each later selection has to come from
    // a gesture.
    model->selectCorner(TrackpadCorner::topRight);

    taps(2, kBottomRight, 1.0);
    advanceTo(1.4);  // the second tap ended at 1.2; the third-tap window is 0.2
    ASSERT_TRUE(model->feedback());
    const CalibrationGestureFeedback first = *model->feedback();
    EXPECT_EQ(first.corner, TrackpadCorner::bottomRight);
    EXPECT_EQ(first.pattern, TapPattern::doubleTap);
    EXPECT_EQ(model->selectedCorner(), TrackpadCorner::bottomRight);

    // The 1.6 seconds run from the report at 1.4, not from the last tap at 1.2, so the callout
    // goes at 3.0.
    advanceTo(1.4 + 1.6 - 0.001);
    EXPECT_EQ(model->feedback(), first);
    advanceTo(1.4 + 1.6);
    EXPECT_EQ(model->feedback(), std::nullopt);
    EXPECT_EQ(model->selectedCorner(), TrackpadCorner::bottomRight) << "the selection stays";

    // The same gesture again is a new callout; a triple tap within its time replaces it and
    // is shown for its own full time.
    taps(2, kBottomRight, 4.0);
    advanceTo(4.4);
    ASSERT_TRUE(model->feedback());
    const CalibrationGestureFeedback again = *model->feedback();
    // Corner and pattern are the same as before, so the id alone tells a repeated gesture from the
    // old one.
    EXPECT_NE(again.id, first.id);
    taps(3, kTopLeft, 5.0);  // reported as the third tap ends, at 5.35
    ASSERT_TRUE(model->feedback());
    EXPECT_NE(model->feedback()->id, again.id);
    EXPECT_EQ(model->feedback()->corner, TrackpadCorner::topLeft);
    EXPECT_EQ(model->feedback()->pattern, TapPattern::tripleTap);
    EXPECT_EQ(model->selectedCorner(), TrackpadCorner::topLeft);
    // At 6.0 the clearing of the replaced double tap would have been due. The triple tap came at
    // 5.35 and stays until 6.95.
    advanceTo(4.4 + 1.6);
    EXPECT_TRUE(model->feedback()) << "the replaced gesture's time does not clear the newer one";
    advanceTo(5.35 + 1.6);
    EXPECT_EQ(model->feedback(), std::nullopt);
}

TEST_F(CalibrationModelTest, EveryWayOfClosingLiftsTheSuppressionAndStopsTheMonitorOnce) {
    const struct {
        const char* name;
        // Takes the owning pointer by reference, so that one of the ways can destroy the model
        // itself.
        void (*closeIt)(std::unique_ptr<CalibrationModel>&);
        std::size_t saves;
        int dismisses;
    } ways[] = {
        {"Done", [](auto& screen) { screen->done(); }, 1, 1},
        {"Escape or the window closed", [](auto& screen) { screen->close(); }, 0, 0},
        {"destroyed while open", [](auto& screen) { screen.reset(); }, 0, 0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        suppressions.clear();
        saved_.clear();
        dismissCount = 0;
        open();
        // Leaves an unsaved change in the draft, so that a way of closing that wrongly saved would
        // show up in saved_.
        model->setValue(kDoubleTapWindow, 0.6);

        way.closeIt(model);
        EXPECT_THAT(suppressions, ElementsAre(true, false));
        EXPECT_FALSE(monitor->isRunning());
        EXPECT_EQ(monitor->statusMessage(), "Stopped");
        ASSERT_EQ(saved_.size(), way.saves);
        if (way.saves == 1) {
            EXPECT_EQ(saved_[0].doubleTapWindow, 0.6);
        }
        EXPECT_EQ(dismissCount, way.dismisses);
        EXPECT_EQ(resetCount, 0);

        // After done() or close() the object still exists. Its status line stays empty although
        // the monitor says "Stopped", and closing it again, finishing it again or destroying it
        // must add no callback.
        if (model) {
            EXPECT_FALSE(model->isOpen());
            EXPECT_EQ(model->statusLine(), std::nullopt);
            model->close();
            model->done();
            model.reset();
        }
        EXPECT_THAT(suppressions, ElementsAre(true, false)) << "closing happens once";
        EXPECT_EQ(saved_.size(), way.saves) << "a closed screen saves nothing";
    }
}

TEST_F(CalibrationModelTest, DoneSavesTheWholeDraftIncludingTheValuesWithoutSlider) {
    const RecognizerSettings stored{0.3, 0.45, 0.2, 0.35, 0.12};
    open(stored);
    model->setValue(kCornerZone, 0.37);
    // Rounding belongs to the text alone: the screen shows 205 ms, but 0.2049 is what gets saved.
    model->setValue(kTripleTapWindow, 0.2049);
    EXPECT_EQ(model->valueText(kTripleTapWindow), "205 ms");

    model->done();
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0], (RecognizerSettings{0.37, 0.45, 0.2049, 0.35, 0.12}));
}

// Closing on a failed save would hide what was not saved: the screen stays with its draft and
// says why, and Done tries again.
TEST_F(CalibrationModelTest, ADoneThatCouldNotSaveKeepsTheScreenOpenUntilOneDoes) {
    open();
    model->setValue(kCornerZone, 0.37);
    saveFailure =
        SaveFailure{std::make_error_code(std::errc::no_space_on_device), "No space left on device"};
    // Set to zero so that the change counted below comes from the failed Done and not from moving
    // the slider.
    changeCount = 0;

    model->done();

    EXPECT_TRUE(model->isOpen());
    EXPECT_EQ(dismissCount, 0);
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_THAT(suppressions, ElementsAre(true));
    EXPECT_EQ(model->draft().cornerZone, 0.37);
    EXPECT_EQ(model->saveFailureLine(), "Not saved: No space left on device. Done tries again.");
    EXPECT_GE(changeCount, 1);

    // The reset callback fails here too, and the draft returning to its defaults must not remove
    // the message while nothing has been written.
    model->backToDefault();
    EXPECT_EQ(model->saveFailureLine(), "Not saved: No space left on device. Done tries again.");

    saveFailure.reset();
    model->done();

    EXPECT_FALSE(model->isOpen());
    EXPECT_EQ(dismissCount, 1);
    // Both the refused and the accepted attempt are counted.
    EXPECT_EQ(saved_.size(), 2u);
    EXPECT_EQ(model->saveFailureLine(), std::nullopt);
}

TEST_F(CalibrationModelTest, BackToDefaultWritesTheDefaultsAtOnceAndClosingKeepsThem) {
    open({0.22, 0.6, 0.25, 0.3, 0.1});
    model->setValue(kCornerZone, 0.35);

    model->backToDefault();
    EXPECT_EQ(model->draft(), RecognizerSettings{});
    EXPECT_EQ(resetCount, 1);
    EXPECT_EQ(model->valueText(kCornerZone), "30%");

    // The reset has already been written, so closing has nothing left to do: no second reset and
    // no save.
    model->close();
    EXPECT_EQ(resetCount, 1);
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(dismissCount, 0);
}

// Events carry buckets and not the raw numbers, so a real move can have the same bucket on both
// sides, as 0.22 to 0.25 is "small" to "small".
AnalyticsEvent settingChanged(const char* setting, const char* bucket, const char* previous) {
    return {
        "Calibration Setting Changed",
        {{"setting_name", setting}, {"value_bucket", bucket}, {"previous_value_bucket", previous}}};
}

// The viewed and saved events share these properties. The last flag compares the values
// themselves, so it can be true while all three buckets say "default".
AnalyticsEvent withBuckets(const char* name, const char* zone, const char* doubleTap,
                           const char* tripleTap, bool changed) {
    return {name,
            {{"corner_zone_bucket", zone},
             {"double_tap_window_bucket", doubleTap},
             {"triple_tap_window_bucket", tripleTap},
             {"changed_from_default", changed}}};
}

// Every slider step that moves a value is reported at once, one event per moved setting,
// with the buckets of the new and the old value; 0.3004 is "default" yet still a change.
TEST_F(CalibrationModelTest, ViewingSlidingResettingAndSavingAreReported) {
    const struct {
        const char* name;
        RecognizerSettings stored;
        void (*steps)(CalibrationModel&);
        std::vector<AnalyticsEvent> expected;
    } cases[] = {
        {"a tuned draft dragged, reset, tuned again and saved",
         {0.22, 0.6, 0.25, 0.3, 0.1},
         [](CalibrationModel& calibration) {
             calibration.setValue(kCornerZone, 0.25);
             // Setting the value it already has moves nothing, so no event is expected for this
             // line.
             calibration.setValue(kCornerZone, 0.25);
             calibration.setValue(kCornerZone, 0.3004);
             calibration.setValue(kDoubleTapWindow, 0.5);
             // The reset event comes first and describes the draft before it. One change event
             // follows for each setting that moves: 0.3004 to 0.3, 0.5 to 0.45 and 0.25 to 0.2.
             calibration.backToDefault();
             calibration.setValue(kTripleTapWindow, 0.1);
             calibration.done();
         },
         {withBuckets("Calibration Screen Viewed", "small", "slow", "slow", true),
          settingChanged("corner_zone", "small", "small"),
          settingChanged("corner_zone", "default", "small"),
          settingChanged("double_tap_window", "slow", "slow"),
          {"Calibration Reset", {{"changed_from_default_before", true}}},
          settingChanged("corner_zone", "default", "default"),
          settingChanged("double_tap_window", "default", "slow"),
          settingChanged("triple_tap_window", "default", "slow"),
          settingChanged("triple_tap_window", "fast", "default"),
          withBuckets("Calibration Saved", "default", "default", "fast", true)}},
        {"defaults reset and saved untouched",
         {},
         [](CalibrationModel& calibration) {
             // Resetting an untouched draft is still reported as a reset, but no setting moves and
             // so no change event follows.
             calibration.backToDefault();
             calibration.done();
         },
         {withBuckets("Calibration Screen Viewed", "default", "default", "default", false),
          {"Calibration Reset", {{"changed_from_default_before", false}}},
          withBuckets("Calibration Saved", "default", "default", "default", false)}},
        {"closed without saving",
         {0.3004, 0.45, 0.2, 0.28, 0.08},
         [](CalibrationModel& calibration) { calibration.close(); },
         {withBuckets("Calibration Screen Viewed", "default", "default", "default", true)}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Closes the previous case's screen before the events are cleared, so nothing it reports
        // counts for the next case, and before open() replaces its monitor.
        model.reset();
        analytics.tracked.clear();
        open(testCase.stored);

        testCase.steps(*model);

        EXPECT_EQ(analytics.events(), testCase.expected);
    }
}

// The reset and the save go out before the configuration takes them in.
TEST_F(CalibrationModelTest, ResetAndSaveAreReportedBeforeTheyAreHandedOn) {
    open({0.22, 0.6, 0.25, 0.3, 0.1});
    std::vector<std::size_t> eventsWhenHandedOn;
    // open() was needed for its monitor; this model replaces the one it made, with callbacks that
    // note how many events were already out when they ran. For a moment both models share the
    // monitor, of which this test asks nothing more.
    model = std::make_unique<CalibrationModel>(
        RecognizerSettings{0.22, 0.6, 0.25, 0.3, 0.1}, *monitor, queue, analytics.sink(),
        [](bool) {},
        [&](const RecognizerSettings&) {
            eventsWhenHandedOn.push_back(analytics.tracked.size());
            return std::optional<SaveFailure>();
        },
        [&] {
            eventsWhenHandedOn.push_back(analytics.tracked.size());
            return std::optional<SaveFailure>();
        },
        [] {});
    // Drops the events from opening both screens, so that the counts start at the reset.
    analytics.tracked.clear();

    model->backToDefault();
    // Also closes the screen. That matters because the callbacks refer to a local vector that is
    // gone by the time the fixture destroys the model.
    model->done();

    EXPECT_EQ(analytics.names(),
              (std::vector<std::string>{"Calibration Reset", "Calibration Setting Changed",
                                        "Calibration Setting Changed",
                                        "Calibration Setting Changed", "Calibration Saved"}));
    // The reset event and three setting changes make 4 before the reset is handed on, and the
    // saved event is the fifth before the save is.
    EXPECT_EQ(eventsWhenHandedOn, (std::vector<std::size_t>{4, 5}));
}

TEST_F(CalibrationModelTest, ClosingWithoutDoneWritesNothing) {
    open();
    model->setValue(kCornerZone, 0.21);
    model->setValue(kDoubleTapWindow, 0.3);
    // Destroyed without close(), the least orderly way to leave, and the changed draft is simply
    // dropped.
    model.reset();
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(resetCount, 0);
}

// Destroying the model while a callout is up must leave nothing behind on the queue that
// would call into it.
TEST_F(CalibrationModelTest, DestructionCancelsThePendingClearing) {
    open();
    taps(2, kBottomRight, 1.0);
    advanceTo(1.4);
    ASSERT_TRUE(model->feedback());

    model.reset();
    // The clearing was due at 1.4 + 1.6 = 3.0. Advancing to 5.0 then passes that moment, where a
    // leftover task would call into the destroyed model.
    EXPECT_EQ(queue.scheduledCount(), 0u);
    advanceTo(5.0);
}

TEST_F(CalibrationModelTest, TheMonitorsStatusExplainsAStillDrawingUntilAGestureCame) {
    // A library that cannot be loaded leaves the monitor stopped, but the screen still opens and
    // shows the reason.
    open({}, "/nonexistent/libmultitouch.so");
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(model->statusLine(), "Could not load multitouch framework");
    model.reset();

    open();
    EXPECT_EQ(model->statusLine(), std::nullopt) << "running";
    // open() does not set the counter back, so the check compares against the count just before
    // the stop.
    const int changesBefore = changeCount;
    monitor->stop();
    EXPECT_EQ(model->statusLine(), "Stopped");
    EXPECT_GT(changeCount, changesBefore) << "the screen redraws with the status";
    model.reset();

    open();
    taps(2, kBottomRight, 1.0);
    advanceTo(1.4);
    monitor->stop();
    // Once a gesture has been seen the drawing needs no explanation, so the stopped monitor is not
    // mentioned.
    EXPECT_EQ(model->statusLine(), std::nullopt) << "a gesture came";
}

// The monitor cannot tell a missing touchpad from one it may not read; the helper can, and the
// screen then says what the main window says.
TEST_F(CalibrationModelTest, TheHelpersWordOnTheTouchpadExplainsItInTheMainWindowsWords) {
    // Overrides the fixture's single device and has to come before open(), which starts the
    // monitor.
    framework.setDeviceCount(0);
    open();
    ASSERT_FALSE(monitor->isRunning());
    EXPECT_EQ(model->statusLine(), "No multitouch devices found");

    // The helper's two bad answers replace the monitor's message with a more precise one. A
    // readable touchpad explains nothing, so the monitor's own words return.
    const struct {
        TouchpadAccess access;
        std::string expected;
    } cases[] = {
        {TouchpadAccess::notFound,
         "No touchpad found. Corner taps work as soon as one is connected."},
        {TouchpadAccess::notReadable,
         "Quorelle is not allowed to read your touchpad, so corner taps do nothing."},
        {TouchpadAccess::readable, "No multitouch devices found"},
    };
    for (const auto& example : cases) {
        const int changesBefore = changeCount;
        model->setTouchpadAccess(example.access);
        EXPECT_EQ(model->statusLine(), example.expected);
        EXPECT_GT(changeCount, changesBefore);
    }
}

}  // namespace
}  // namespace quorelle
