/*
 * Checks when a double tap is reported: at once if the corner's policy does not wait for a triple
 * tap, otherwise after a delay in which a third tap can still turn it into one. Taps go in as
 * frames in virtual time, and the fixture collects each gesture with the time of its report. That
 * time can be later than the gesture's own timestamp, which is the end of its last tap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "MonitorFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DoubleTapReleaseTest : public MonitorFixture {
  protected:
    void SetUp() override { monitor->start(RecognizerConfiguration::standard()); }

    // The gesture carries the time at which the second finger is gone, firstDown + 0.4, so a
    // double tap begun at 1.0 is stamped 1.4.
    void doubleTap(TrackpadPoint at, double firstDown) {
        tap(1, at, firstDown, firstDown + 0.1);
        tap(2, at, firstDown + 0.3, firstDown + 0.4);
    }
};

TEST_F(DoubleTapReleaseTest, CornerWithoutTripleTapGetsItsDoubleTapInTheFrameThatEndsIt) {
    std::vector<TrackpadCorner> asked;
    monitor->setShouldWaitForTripleTap([&](TrackpadCorner corner) {
        asked.push_back(corner);
        return corner == TrackpadCorner::topLeft;
    });

    doubleTap(kBottomRight, 1.0);

    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].gesture, doubleTapAt(TrackpadCorner::bottomRight, 1.4));
    EXPECT_NEAR(reported[0].reportedAt, 1.4, 1e-6);
    // The policy is asked once, for the tapped corner only, and without a wait no release stays
    // scheduled.
    EXPECT_THAT(asked, ElementsAre(TrackpadCorner::bottomRight));
    EXPECT_EQ(queue.scheduledCount(), 0u);
    EXPECT_EQ(monitor->lastGesture(), doubleTapAt(TrackpadCorner::bottomRight, 1.4));
    EXPECT_EQ(monitor->statusMessage(), "Bottom Right Double Tap");
}

// Reporting at once ends the tap sequence, so quick taps pair up instead of adding up.
TEST_F(DoubleTapReleaseTest, QuickTapsPairUpWhenTheCornerDoesNotWait) {
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    // If taps were only counted up, this one would make a triple tap at 1.5. Instead it opens a
    // new pair, which the fourth tap completes at 1.7.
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

class WaitingDoubleTapTest : public DoubleTapReleaseTest,
                             public ::testing::WithParamInterface<WaitingPolicy> {
  protected:
    void SetUp() override {
        DoubleTapReleaseTest::SetUp();
        if (const auto answer = GetParam().answer) {
            monitor->setShouldWaitForTripleTap([answer](TrackpadCorner) { return *answer; });
        }
    }
};

// The release follows the last frame by the delay, unless a frame at least the triple-tap
// window after the second tap releases it first.
TEST_P(WaitingDoubleTapTest, IsReleasedAfterTheLastFrameOrByALateEnoughFrame) {
    struct Case {
        std::vector<double> laterFrames;
        double releasedAt;
    };
    double offset = 0;
    // The second tap ends at 1.4 and the release is due 0.2 later, at 1.6. A frame at 1.5 moves it
    // to 1.7. A further frame at 1.62 comes 0.22 after the tap, which is past the window, and
    // releases it on the spot.
    for (const Case& c : {Case{{}, 1.6}, Case{{1.5}, 1.7}, Case{{1.5, 1.62}, 1.62}}) {
        SCOPED_TRACE(testing::PrintToString(c.laterFrames));
        reported.clear();
        doubleTap(kTopLeft, 1.0 + offset);
        for (const double t : c.laterFrames) {
            // The finger is in the middle of the pad, so it adds no third tap in the corner.
            deliver(frameAt(t + offset, {fingertip(9, kMiddle, 4)}));
        }
        advanceTo(offset + 5);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].gesture, doubleTapAt(TrackpadCorner::topLeft, 1.4 + offset));
        EXPECT_NEAR(reported[0].reportedAt, c.releasedAt + offset, 1e-6);
        EXPECT_EQ(queue.scheduledCount(), 0u);
        // The virtual clock cannot go back, so each case starts ten seconds after the one before,
        // beyond the advance to offset + 5.
        offset += 10;
    }
}

TEST_P(WaitingDoubleTapTest, ThirdTapInTimeTurnsItIntoATripleTap) {
    doubleTap(kTopLeft, 1.0);
    // Ends at 1.5, before the release that was due at 1.6. Running on to 5.0 shows that the double
    // tap does not follow the triple tap as a second report.
    tap(3, kTopLeft, 1.45, 1.5);
    advanceTo(5.0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].gesture, tripleTapAt(TrackpadCorner::topLeft, 1.5));
    EXPECT_NEAR(reported[0].reportedAt, 1.5, 1e-6);
    EXPECT_EQ(monitor->statusMessage(), "Top Left Triple Tap");
}

INSTANTIATE_TEST_SUITE_P(Policies, WaitingDoubleTapTest,
                         ::testing::Values(WaitingPolicy{"NoPolicy", std::nullopt},
                                           WaitingPolicy{"CornerWaits", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DoubleTapReleaseTest, HeldBackDoubleTapIsDroppedByStop) {
    doubleTap(kTopLeft, 1.0);
    monitor->stop();
    EXPECT_EQ(queue.scheduledCount(), 0u);
    advanceTo(3.0);
    EXPECT_THAT(reported, IsEmpty());
}

// The application saves on every change of a setting and the helper applies each save; a
// gesture the user is making meanwhile must not be lost to it.
TEST_F(DoubleTapReleaseTest, GestureInFlightSurvivesANewTuning) {
    RecognizerConfiguration retuned = RecognizerConfiguration::standard();
    retuned.cornerZone = 0.35;
    retuned.tripleTapWindow = 0.25;

    tap(1, kTopLeft, 1.0, 1.1);
    // The two updates hit different stages: this one falls between the taps, the next one while
    // the finished double tap waits for its release.
    monitor->update(retuned);
    tap(2, kTopLeft, 1.3, 1.4);
    monitor->update(RecognizerConfiguration::standard());
    advanceTo(3.0);

    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4)));
}

// Observers that only look at lastGesture would miss the second of two equal gestures.
TEST_F(DoubleTapReleaseTest, EqualGesturesInARowAreTwoEvents) {
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    const Uuid initialID = monitor->gestureEventID();
    std::vector<Uuid> eventIDs;
    auto subscription =
        monitor->observeGestureEventID([&](const Uuid& id) { eventIDs.push_back(id); });

    doubleTap(kTopLeft, 1.0);
    monitor->update(RecognizerConfiguration::standard());
    // The frame timestamps repeat while the virtual clock stays at 1.4, because advanceTo never
    // goes back. That makes the two gestures equal, timestamp included.
    doubleTap(kTopLeft, 1.0);

    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4),
                                                doubleTapAt(TrackpadCorner::topLeft, 1.4)));
    // Two IDs for two gestures: subscribing does not itself deliver the current ID.
    ASSERT_EQ(eventIDs.size(), 2u);
    EXPECT_NE(eventIDs[0], eventIDs[1]);
    EXPECT_NE(eventIDs[0], initialID);
    EXPECT_EQ(monitor->gestureEventID(), eventIDs[1]);
}

}  // namespace
}  // namespace quorelle::test
