#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "MonitorFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using multitouch::test::ContactSource;

const std::vector<ContactSource> kEveryPad = multitouch::test::contactSources();

// Once on normalised points and once on every real pad.
class DoubleTapReleaseTest : public MonitorFixture,
                             public ::testing::WithParamInterface<ContactSource> {
  protected:
    void SetUp() override {
        reportOn(GetParam());
        monitor->start(RecognizerConfiguration::standard());
    }
};

TEST_P(DoubleTapReleaseTest, CornerWithoutTripleTapGetsItsDoubleTapInTheFrameThatEndsIt) {
    std::vector<TrackpadCorner> asked;
    monitor->setShouldWaitForTripleTap([&](TrackpadCorner corner) {
        asked.push_back(corner);
        return corner == TrackpadCorner::topLeft;
    });

    doubleTap(kBottomRight, 1.0);

    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].gesture, doubleTapAt(TrackpadCorner::bottomRight, 1.4));
    EXPECT_NEAR(reported[0].reportedAt, 1.4, 1e-6);
    EXPECT_THAT(asked, ElementsAre(TrackpadCorner::bottomRight));
    EXPECT_EQ(queue.scheduledCount(), 0u);
    EXPECT_EQ(monitor->lastGesture(), doubleTapAt(TrackpadCorner::bottomRight, 1.4));
    EXPECT_EQ(monitor->statusMessage(), "Bottom Right Double Tap");
}

// Reporting at once ends the tap sequence, so quick taps pair up instead of adding up.
TEST_P(DoubleTapReleaseTest, QuickTapsPairUpWhenTheCornerDoesNotWait) {
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    tap(3, kTopLeft, 1.45, 1.5);
    tap(4, kTopLeft, 1.6, 1.7);
    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4),
                                                doubleTapAt(TrackpadCorner::topLeft, 1.7)));
}

struct WaitingPolicy {
    const char* name;
    // None: no policy set, which makes every double tap wait.
    std::optional<bool> answer;
};

void PrintTo(const WaitingPolicy& policy, std::ostream* out) {
    *out << policy.name;
}

INSTANTIATE_TEST_SUITE_P(EveryPad, DoubleTapReleaseTest, ::testing::ValuesIn(kEveryPad),
                         [](const auto& instance) { return instance.param.name; });

// Every double tap waits; the pad's clock stands at one of the clock bases.
class WaitingDoubleTapTest
    : public MonitorFixture,
      public ::testing::WithParamInterface<std::tuple<WaitingPolicy, ClockBase, ContactSource>> {
  protected:
    void SetUp() override {
        reportOn(std::get<ContactSource>(GetParam()));
        monitor->start(RecognizerConfiguration::standard());
        if (const auto answer = std::get<WaitingPolicy>(GetParam()).answer) {
            monitor->setShouldWaitForTripleTap([answer](TrackpadCorner) { return *answer; });
        }
    }

    // `seconds` after the pad's clock base.
    static double at(double seconds) { return std::get<ClockBase>(GetParam()).seconds + seconds; }

    static auto isTopLeftAt(TapPattern pattern, double timestamp) {
        return IsGesture(TrackpadCorner::topLeft, pattern, timestamp);
    }
};

// The release follows the last frame by the triple-tap window, unless a frame that comes the
// window after the second tap releases it first; the timer and that frame agree to the
// microsecond.
TEST_P(WaitingDoubleTapTest, IsReleasedAfterTheLastFrameOrByALateEnoughFrame) {
    struct Case {
        std::vector<double> laterFrames;
        double releasedAt;
    };
    const Case cases[] = {
        {{}, 1.6},
        {{1.5}, 1.7},
        {{1.5, 1.6 - kMicrosecond}, 1.8 - kMicrosecond},
        {{1.5, 1.6}, 1.6},
    };
    double start = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.laterFrames));
        reported.clear();
        doubleTap(kTopLeft, at(start + 1.0));
        for (const double t : c.laterFrames) {
            deliver(frameAt(at(start + t), {fingertip(9, kMiddle, 4)}));
        }
        advanceTo(at(start + 5));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_THAT(reported[0].gesture, isTopLeftAt(TapPattern::doubleTap, at(start + 1.4)));
        EXPECT_NEAR(reported[0].reportedAt, at(start + c.releasedAt), kMicrosecond / 10);
        EXPECT_EQ(queue.scheduledCount(), 0u);
        start += 10;
    }
}

// A third tap that ends as the window closes comes too late: the frame of its end reports the
// double tap, and the third tap begins a sequence of its own.
TEST_P(WaitingDoubleTapTest, ThirdTapMakesATripleTapOnlyBeforeTheWindowCloses) {
    double start = 0;
    for (const double thirdEnd : {1.6 - kMicrosecond, 1.6}) {
        SCOPED_TRACE(testing::PrintToString(thirdEnd));
        reported.clear();
        doubleTap(kTopLeft, at(start + 1.0));
        tap(3, kTopLeft, at(start + 1.5), at(start + thirdEnd));
        advanceTo(at(start + 5));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NEAR(reported[0].reportedAt, at(start + thirdEnd), kMicrosecond / 10);
        if (thirdEnd < 1.6) {
            EXPECT_THAT(reported[0].gesture,
                        isTopLeftAt(TapPattern::tripleTap, at(start + thirdEnd)));
            EXPECT_EQ(monitor->statusMessage(), "Top Left Triple Tap");
        } else {
            EXPECT_THAT(reported[0].gesture, isTopLeftAt(TapPattern::doubleTap, at(start + 1.4)));
            EXPECT_EQ(monitor->statusMessage(), "Top Left Double Tap");
        }
        start += 10;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PoliciesAndClockBases, WaitingDoubleTapTest,
    ::testing::Combine(::testing::Values(WaitingPolicy{"NoPolicy", std::nullopt},
                                         WaitingPolicy{"CornerWaits", true}),
                       ::testing::ValuesIn(kClockBases), ::testing::ValuesIn(kEveryPad)),
    [](const auto& instance) {
        return std::string(std::get<WaitingPolicy>(instance.param).name) +
               clockBaseName(std::get<ClockBase>(instance.param)) +
               std::get<ContactSource>(instance.param).name;
    });

TEST_P(DoubleTapReleaseTest, HeldBackDoubleTapIsDroppedByStop) {
    doubleTap(kTopLeft, 1.0);
    monitor->stop();
    EXPECT_EQ(queue.scheduledCount(), 0u);
    advanceTo(3.0);
    EXPECT_THAT(reported, IsEmpty());
}

// The application saves on every change of a setting and the helper applies each save; a
// gesture the user is making meanwhile must not be lost to it.
TEST_P(DoubleTapReleaseTest, GestureInFlightSurvivesANewTuning) {
    RecognizerConfiguration retuned = RecognizerConfiguration::standard();
    retuned.cornerZone = 0.35;
    retuned.tripleTapWindow = 0.25;

    tap(1, kTopLeft, 1.0, 1.1);
    monitor->update(retuned);
    tap(2, kTopLeft, 1.3, 1.4);
    monitor->update(RecognizerConfiguration::standard());
    advanceTo(3.0);

    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4)));
}

// Observers that only look at lastGesture would miss the second of two equal gestures.
TEST_P(DoubleTapReleaseTest, EqualGesturesInARowAreTwoEvents) {
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    const Uuid initialID = monitor->gestureEventID();
    std::vector<Uuid> eventIDs;
    auto subscription =
        monitor->observeGestureEventID([&](const Uuid& id) { eventIDs.push_back(id); });

    doubleTap(kTopLeft, 1.0);
    monitor->update(RecognizerConfiguration::standard());
    doubleTap(kTopLeft, 1.0);

    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4),
                                                doubleTapAt(TrackpadCorner::topLeft, 1.4)));
    ASSERT_EQ(eventIDs.size(), 2u);
    EXPECT_NE(eventIDs[0], eventIDs[1]);
    EXPECT_NE(eventIDs[0], initialID);
    EXPECT_EQ(monitor->gestureEventID(), eventIDs[1]);
}

}  // namespace
}  // namespace quorelle::test
