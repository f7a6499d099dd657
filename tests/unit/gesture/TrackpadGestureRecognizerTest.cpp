/*
 * Feeds hand-built contact frames to TrackpadGestureRecognizer and checks the events and gestures
 * that come out. Each frame goes through ReportedFrames, which renders it as the chosen pad would
 * report it, and then into ingest; the fixture returns the events and also gathers them in `seen`.
 * Frame times are in seconds and must rise within a test. A touch ends with a frame of its pad
 * that no longer contains it, and a double tap stays pending until a later frame or a flush
 * releases it, so tests need that extra step to see it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "linux/multitouch/ContactSource.h"
#include "quorelle/gesture/TrackpadGestureRecognizer.h"
#include "support/FrameBuilder.h"
#include "support/GestureMatchers.h"

namespace quorelle {

namespace {

using multitouch::test::ContactSource;
using multitouch::test::ReportedFrames;
using test::ClockBase;
using test::fingertip;
using test::frameAt;
using test::IsGesture;
using test::kMicrosecond;
using Case = RecognizerEvent::Case;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

// The first two points lie well inside their corners, and the middle lies in none.
constexpr TrackpadPoint kTopLeft{0.1, 0.9};
constexpr TrackpadPoint kTopRight{0.9, 0.9};
constexpr TrackpadPoint kMiddle{0.5, 0.5};

// Keeps the order of the events, so ElementsAre on the result checks sequence and count together.
std::vector<Case> casesOf(const std::vector<RecognizerEvent>& events) {
    std::vector<Case> cases;
    for (const RecognizerEvent& event : events) {
        cases.push_back(event.eventCase());
    }
    return cases;
}

// The case is checked first because only a gesture event is asked for its trackpadGesture().
std::vector<TrackpadGesture> gesturesOf(const std::vector<RecognizerEvent>& events) {
    std::vector<TrackpadGesture> gestures;
    for (const RecognizerEvent& event : events) {
        if (event.eventCase() == Case::gesture) {
            gestures.push_back(event.trackpadGesture());
        }
    }
    return gestures;
}

// A gesture carries the time at which its last tap ended, not the time at which it was released,
// so `t` is the `up` of that tap.
TrackpadGesture doubleTapAt(TrackpadCorner c, double t) {
    return {c, TapPattern::doubleTap, t};
}
TrackpadGesture tripleTapAt(TrackpadCorner c, double t) {
    return {c, TapPattern::tripleTap, t};
}

const std::vector<ContactSource> kEveryPad = multitouch::test::contactSources();
// For the test that needs a palm and a finger in the same frame.
const std::vector<ContactSource> kTwoFingerPads = multitouch::test::contactSources(true);

std::string sourceName(const ::testing::TestParamInfo<ContactSource>& instance) {
    return instance.param.name;
}

// Common ground of the recognizer tests. Replacing `recognizer` in a test drops its touches and
// tap sequence, but leaves `seen` and the chosen pad as they were.
class TrackpadGestureRecognizerTest : public ::testing::Test {
  protected:
    // Also records the events in `seen`, so a test may ignore the return value of a tap and still
    // check at the end that no gesture slipped out on the way.
    std::vector<RecognizerEvent> feed(const ContactFrame& frame) {
        auto events = recognizer.ingest(reported.of(frame));
        seen.insert(seen.end(), events.begin(), events.end());
        return events;
    }

    // From now on the test's frames reach the recognizer as `source` reports them.
    void reportOn(const ContactSource& source) { reported = ReportedFrames(source); }

    // A touch that goes down at `down`, is seen once more halfway (at `through`, if given),
    // and is gone in an empty frame at `up`. Returns the events of all three frames.
    std::vector<RecognizerEvent> touch(std::int32_t id, TrackpadPoint at, double down, double up,
                                       TrackpadPoint through) {
        // fingertip() gives state 3 unless told otherwise, which starts a touch. The middle frame
        // uses 4, a contact already down, which can continue a touch but not start one.
        std::vector<RecognizerEvent> events = feed(frameAt(down, {fingertip(id, at)}));
        append(events, feed(frameAt((down + up) / 2, {fingertip(id, through, 4)})));
        append(events, feed(frameAt(up)));
        return events;
    }

    // A touch that does not move, so only its duration and corner decide whether it counts as a
    // tap.
    std::vector<RecognizerEvent> tap(std::int32_t id, TrackpadPoint at, double down, double up) {
        return touch(id, at, down, up, at);
    }

    // The standard tuning with other tap windows, from now on.
    void retuneWindows(double doubleTapWindow, double tripleTapWindow) {
        RecognizerConfiguration configuration = RecognizerConfiguration::standard();
        configuration.doubleTapWindow = doubleTapWindow;
        configuration.tripleTapWindow = tripleTapWindow;
        // Reconfigures the existing recognizer instead of building a new one, so the tests cover a
        // change of tuning in place.
        recognizer.reconfigure(configuration);
    }

    static void append(std::vector<RecognizerEvent>& to, const std::vector<RecognizerEvent>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    TrackpadGestureRecognizer recognizer{RecognizerConfiguration::standard()};
    // Events since the start of the test, in order; tests that loop over cases clear it
    // themselves.
    std::vector<RecognizerEvent> seen;

  private:
    // Starts with a default source, which leaves the points normalised; only reportOn changes it.
    ReportedFrames reported{ContactSource{}};
};

// The tests of taps and palms, once on normalised points and once on every real pad.
class TapTest : public TrackpadGestureRecognizerTest,
                public ::testing::WithParamInterface<ContactSource> {
  protected:
    // Runs before the test body, so even the first frame is reported as the pad under test would.
    TapTest() { reportOn(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(EveryPad, TapTest, ::testing::ValuesIn(kEveryPad), sourceName);

// Inherits the pad selection of TapTest, but is instantiated with a narrower list of pads.
class TwoFingerTapTest : public TapTest {};

INSTANTIATE_TEST_SUITE_P(TwoFingerPads, TwoFingerTapTest, ::testing::ValuesIn(kTwoFingerPads),
                         sourceName);

// The second tap ends at 1.4 and the standard triple-tap window is 0.2 s, so the double tap is due
// at 1.6: the frame at 1.59 yields nothing and the one at 1.61 yields the gesture, still stamped
// 1.4. The frame at 3.0 shows that it is released once only.
TEST_P(TapTest, DoubleTapIsHeldBackUntilTheTripleTapWindowHasPassed) {
    EXPECT_THAT(casesOf(tap(1, kTopLeft, 1.0, 1.1)),
                ElementsAre(Case::touchBegan, Case::touchEnded));
    EXPECT_THAT(casesOf(tap(2, kTopLeft, 1.3, 1.4)),
                ElementsAre(Case::touchBegan, Case::touchEnded));
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 1.4));

    EXPECT_THAT(feed(frameAt(1.59)), IsEmpty());
    EXPECT_THAT(gesturesOf(feed(frameAt(1.61))),
                ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4)));
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt);
    EXPECT_THAT(gesturesOf(feed(frameAt(3.0))), IsEmpty());
}

// The flag decides between waiting and releasing at once. At 1.5 the double tap of 1.4 is not yet
// due, so only the forced call returns it; that call also clears it, and a second forced call
// finds nothing. The later pair ends at 2.4 and is due at 2.6, so a plain flush at 2.61 is enough.
TEST_P(TapTest, FlushReleasesAHeldDoubleTapWhenForcedOrLateEnough) {
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    EXPECT_THAT(recognizer.flushPendingDoubleTap(1.5, false), IsEmpty());
    EXPECT_THAT(recognizer.flush(1.5), IsEmpty());
    EXPECT_THAT(recognizer.flushPendingDoubleTap(1.5, true),
                ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4)));
    EXPECT_THAT(recognizer.flushPendingDoubleTap(9.0, true), IsEmpty());

    tap(3, kTopLeft, 2.0, 2.1);
    tap(4, kTopLeft, 2.3, 2.4);
    EXPECT_THAT(recognizer.flush(2.61), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 2.4)));
}

// The third tap ends 0.15 s after the second, inside the 0.2 s window. The triple tap follows the
// touchEnded of its last tap and takes the place of the pending double tap, which neither a much
// later frame nor a forced flush brings back.
TEST_P(TapTest, ThirdTapInTimeIsATripleTapAndTheDoubleIsNeverReleased) {
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    const auto third = tap(3, kTopLeft, 1.45, 1.55);
    EXPECT_THAT(casesOf(third), ElementsAre(Case::touchBegan, Case::touchEnded, Case::gesture));
    EXPECT_THAT(gesturesOf(third), ElementsAre(tripleTapAt(TrackpadCorner::topLeft, 1.55)));

    feed(frameAt(5.0));
    EXPECT_THAT(recognizer.flushPendingDoubleTap(5.0, true), IsEmpty());
    EXPECT_THAT(gesturesOf(seen), ElementsAre(tripleTapAt(TrackpadCorner::topLeft, 1.55)));
}

TEST_P(TapTest, TouchesThatAreNotTapsLeaveARunningSequenceAlone) {
    struct NonTap {
        const char* name;
        double duration;
        TrackpadPoint start;
        TrackpadPoint through;
    } const cases[] = {
        {"held too long", 0.29, kTopLeft, kTopLeft},
        {"travelled too far", 0.1, kTopLeft, {0.181, 0.9}},
        {"ended outside its corner", 0.1, {0.29, 0.71}, {0.31, 0.71}},
    };
    for (const NonTap& c : cases) {
        // The previous case ends with a double tap pending, which must not leak into this one.
        recognizer = TrackpadGestureRecognizer(RecognizerConfiguration::standard());
        tap(1, kTopLeft, 0.9, 1.0);
        const auto events = touch(2, c.start, 1.05, 1.05 + c.duration, c.through);
        EXPECT_THAT(casesOf(events), ElementsAre(Case::touchBegan, Case::touchEnded)) << c.name;
        EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt) << c.name;

        tap(3, kTopLeft, 1.35, 1.44);
        EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 1.44))
            << c.name;
    }
}

// On normalised points only: a travel of exactly the limit falls between a pad's units.
TEST_F(TrackpadGestureRecognizerTest, TapTravelLimitIsInclusive) {
    // The second touch moves from y 0.9 to 0.98, a travel of 0.08, and still completes the double
    // tap.
    tap(1, kTopLeft, 0.7, 0.8);
    touch(2, kTopLeft, 0.8, 0.9, {0.1, 0.98});
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 0.9));
}

// A new tuning's windows judge the taps that come after it.
TEST_P(TapTest, TapsAreJudgedByTheWindowsOfTheNewTuning) {
    // The second tap ends 0.3 s after the first and so starts a new sequence; the third ends 0.15
    // s after it and completes the double tap at 1.55. With the 0.1 s triple-tap window that is
    // due at 1.65, which the frame at 1.66 has passed.
    retuneWindows(0.2, 0.1);

    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.35, 1.4);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt) << "0.3 s is past 0.2 s";
    tap(3, kTopLeft, 1.5, 1.55);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 1.55));
    EXPECT_THAT(gesturesOf(feed(frameAt(1.66))),
                ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.55)));
}

// The windows are set apart: a triple-tap window longer than the double-tap window still
// gives the third tap all of it.
TEST_P(TapTest, ThirdTapHasTheWholeTripleTapWindowWhenItIsTheLonger) {
    // The third tap ends 0.4 s after the second: too late for the 0.3 s double-tap window, yet
    // inside the 0.5 s triple-tap window.
    retuneWindows(0.3, 0.5);

    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    EXPECT_THAT(gesturesOf(tap(3, kTopLeft, 1.75, 1.8)),
                ElementsAre(tripleTapAt(TrackpadCorner::topLeft, 1.8)));
}

TEST_P(TapTest, TapInAnotherCornerDropsTheHeldDoubleTap) {
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    tap(3, kTopRight, 1.45, 1.55);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt);
    // Well past 1.6, when the double tap would have come out had it been kept.
    feed(frameAt(3.0));
    EXPECT_THAT(gesturesOf(seen), IsEmpty());

    // Ends 1.65 s after the earlier top-right tap, far beyond the 0.45 s window.
    tap(4, kTopRight, 3.1, 3.2);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt)
        << "the tap in the other corner started its own sequence, long expired";
}

TEST_F(TrackpadGestureRecognizerTest, OnlyNewContactsInACornerAreFollowed) {
    // State 4 in a corner is a contact that was already down when first seen, so it is not picked
    // up.
    EXPECT_THAT(feed(frameAt(1.0, {fingertip(1, kTopLeft, 4)})), IsEmpty());
    EXPECT_THAT(feed(frameAt(1.1, {fingertip(2, kMiddle, 3)})), IsEmpty());
    for (std::int32_t state : {1, 2, 3}) {
        // Needed for each state, because while one touch is followed no other can begin.
        recognizer = TrackpadGestureRecognizer(RecognizerConfiguration::standard());
        EXPECT_THAT(casesOf(feed(frameAt(2.0, {fingertip(3, kTopLeft, state)}))),
                    ElementsAre(Case::touchBegan))
            << state;
    }
}

// The contact in the middle is listed first and is the largest, but it is no candidate because it
// lies in no corner. Among the corner contacts a size of NaN ranks as 0: it loses to 0.5, and
// against 0.0 it is a tie that the earlier contact wins.
TEST_F(TrackpadGestureRecognizerTest, LargestCandidatePicksTheTouchAndTheFirstWinsTies) {
    struct {
        double firstSize;
        double secondSize;
        std::int32_t followed;
    } const cases[] = {{1.0, 1.0, 1},
                       {1.0, 1.5, 2},
                       {1.5, 1.0, 1},
                       {std::numeric_limits<double>::quiet_NaN(), 0.5, 2},
                       // A size that is not a number ranks as 0, not below every size.
                       {std::numeric_limits<double>::quiet_NaN(), 0.0, 1}};
    for (const auto& c : cases) {
        recognizer = TrackpadGestureRecognizer(RecognizerConfiguration::standard());
        TrackpadContact first = fingertip(1, kTopLeft);
        TrackpadContact second = fingertip(2, kTopRight);
        TrackpadContact outside = fingertip(3, kMiddle);
        first.size = c.firstSize;
        second.size = c.secondSize;
        outside.size = 2.0;
        const auto events = feed(frameAt(1.0, {outside, first, second}));
        // Has to be an ASSERT, because the next line reads the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].snapshot().identifier, c.followed);
    }
}

// The total counts every contact in the frame, here 3. The valid count leaves out the one with
// state 0 and the one at x 1.2, beyond the pad's edge, which leaves 1.
TEST_F(TrackpadGestureRecognizerTest, SnapshotsCountValidAndAllContacts) {
    TrackpadContact lifted = fingertip(9, kMiddle);
    lifted.state = 0;
    const TrackpadContact offPad = fingertip(8, {1.2, 0.5});
    const auto began = feed(frameAt(1.0, {lifted, fingertip(1, kTopLeft), offPad}, 7));
    ASSERT_EQ(began.size(), 1u);
    const TouchSnapshot& snapshot = began[0].snapshot();
    EXPECT_EQ(snapshot.deviceID, 7);
    EXPECT_EQ(snapshot.identifier, 1);
    EXPECT_EQ(snapshot.state, 3);
    EXPECT_EQ(snapshot.position, kTopLeft);
    EXPECT_EQ(snapshot.corner, TrackpadCorner::topLeft);
    EXPECT_EQ(snapshot.validContactCount, 1);
    EXPECT_EQ(snapshot.totalContactCount, 3);

    const auto sample = feed(frameAt(1.3, {fingertip(1, kMiddle, 4)}, 7));
    ASSERT_THAT(casesOf(sample), ElementsAre(Case::touchSample));
    // The touch is still followed after leaving its corner; a sample gives the corner of its
    // present position, here none.
    EXPECT_EQ(sample[0].snapshot().corner, std::nullopt);
}

// Measured from the last sample, a fifth of a second counts: a pad that reports every 25 ms
// gives a sample every eighth frame.
TEST_F(TrackpadGestureRecognizerTest, SamplesOfAHeldTouchAreAFifthOfASecondApart) {
    // The touch begins at 1.0, so frame 8 at 1.2 is the first sample and frame 16 at 1.4 the next.
    // Frame 48 would be the sixth, but the loop ends at 44.
    std::vector<int> sampledFrames;
    feed(frameAt(1.0, {fingertip(1, kTopLeft)}));
    for (int i = 1; i <= 44; ++i) {
        const auto events = feed(frameAt(1.0 + i * 0.025, {fingertip(1, kTopLeft, 4)}));
        if (!events.empty()) {
            EXPECT_THAT(casesOf(events), ElementsAre(Case::touchSample));
            sampledFrames.push_back(i);
        }
    }
    EXPECT_THAT(sampledFrames, ElementsAre(8, 16, 24, 32, 40));
}

// Every time rule at its limit and one microsecond either side of it, wherever the pad's clock
// stands: a gesture is judged by the time between its frames, not by the clock's reading.
class RecognizerTimeLimitTest
    : public TrackpadGestureRecognizerTest,
      public ::testing::WithParamInterface<std::tuple<ContactSource, ClockBase>> {
  protected:
    RecognizerTimeLimitTest() { reportOn(std::get<ContactSource>(GetParam())); }

    // `seconds` after the pad's clock base.
    static double at(double seconds) { return std::get<ClockBase>(GetParam()).seconds + seconds; }

    // Brings everything back to the start between offsets. The frame reporting is rebuilt too, so
    // a case begins without anything left from the one before.
    void restart() {
        recognizer = TrackpadGestureRecognizer(RecognizerConfiguration::standard());
        seen.clear();
        reportOn(std::get<ContactSource>(GetParam()));
    }
};

auto isDoubleTapAt(double timestamp) {
    return IsGesture(TrackpadCorner::topLeft, TapPattern::doubleTap, timestamp);
}
auto isTripleTapAt(double timestamp) {
    return IsGesture(TrackpadCorner::topLeft, TapPattern::tripleTap, timestamp);
}

// How far from a rule's limit a case lies, and whether the rule still holds there.
struct Offset {
    // Signed distance from the limit; negative is earlier.
    double seconds;
    // What "holds" means depends on the rule under test: the tap counts, the double tap is
    // released, the sample is sent or the cooldown is over.
    bool holds;
};

std::string describe(const Offset& offset) {
    // Rounded because the division may land just beside a whole number.
    return std::to_string(std::lround(offset.seconds / kMicrosecond)) + " us from the limit";
}

// Up to and including the limit, as for the double-tap window and the tap duration.
const Offset kUpToTheLimit[] = {{-kMicrosecond, true}, {0, true}, {kMicrosecond, false}};
// From the limit on, as for releasing a held double tap, sampling and the end of a cooldown.
const Offset kFromTheLimit[] = {{-kMicrosecond, false}, {0, true}, {kMicrosecond, true}};

// The window runs from the end of one tap to the end of the next, so the limit is 1.1 + 0.45 =
// 1.55. The second touch starts at 1.45 and lasts about 0.1 s, well below the duration limit, so
// only the window can decide.
TEST_P(RecognizerTimeLimitTest, SecondTapCountsUpToTheDoubleTapWindow) {
    for (const Offset& offset : kUpToTheLimit) {
        SCOPED_TRACE(describe(offset));
        restart();
        tap(1, kTopLeft, at(1.0), at(1.1));
        tap(2, kTopLeft, at(1.45), at(1.1 + 0.45 + offset.seconds));
        EXPECT_EQ(recognizer.pendingDoubleTapGesture().has_value(), offset.holds);
    }
}

// The second touch may last from 1.2 to 1.48. That is 0.38 s after the first tap, inside the
// double-tap window, so only the duration can decide.
TEST_P(RecognizerTimeLimitTest, TouchIsATapUpToTheMaximumDuration) {
    for (const Offset& offset : kUpToTheLimit) {
        SCOPED_TRACE(describe(offset));
        restart();
        tap(1, kTopLeft, at(1.0), at(1.1));
        tap(2, kTopLeft, at(1.2), at(1.2 + 0.28 + offset.seconds));
        EXPECT_EQ(recognizer.pendingDoubleTapGesture().has_value(), offset.holds);
    }
}

// The release comes before the frame's own step, so a third tap that ends as the window closes
// is too late: the double tap goes out and the third tap begins a new sequence.
TEST_P(RecognizerTimeLimitTest, ThirdTapEndingAsTheTripleTapWindowClosesIsTooLate) {
    for (const Offset& offset : kFromTheLimit) {
        SCOPED_TRACE(describe(offset));
        restart();
        tap(1, kTopLeft, at(1.0), at(1.1));
        tap(2, kTopLeft, at(1.3), at(1.4));
        // 1.6 s, give or take a microsecond. The middle frame of this touch falls near 1.55,
        // before the window closes, so it is the lifting frame that meets the limit.
        const double thirdEnd = at(1.4 + 0.2 + offset.seconds);
        const auto third = tap(3, kTopLeft, at(1.5), thirdEnd);
        if (offset.holds) {
            EXPECT_THAT(casesOf(third),
                        ElementsAre(Case::touchBegan, Case::gesture, Case::touchEnded));
            EXPECT_THAT(gesturesOf(third), ElementsAre(isDoubleTapAt(at(1.4))));
            // Ends about 0.4 s after the late third tap, within the double-tap window, so the two
            // pair up.
            tap(4, kTopLeft, at(1.9), at(2.0));
            EXPECT_THAT(recognizer.pendingDoubleTapGesture(), Optional(isDoubleTapAt(at(2.0))))
                << "the third and a fourth tap make the next double tap";
        } else {
            EXPECT_THAT(casesOf(third),
                        ElementsAre(Case::touchBegan, Case::touchEnded, Case::gesture));
            EXPECT_THAT(gesturesOf(third), ElementsAre(isTripleTapAt(thirdEnd)));
        }
    }
}

TEST_P(RecognizerTimeLimitTest, HeldDoubleTapIsReleasedFromTheTripleTapWindowOn) {
    for (const Offset& offset : kFromTheLimit) {
        SCOPED_TRACE(describe(offset));
        const double releaseAt = at(1.4 + 0.2 + offset.seconds);
        restart();
        tap(1, kTopLeft, at(1.0), at(1.1));
        tap(2, kTopLeft, at(1.3), at(1.4));
        // The finger in the middle starts no touch; the frame matters only for its time.
        EXPECT_EQ(gesturesOf(feed(frameAt(releaseAt, {fingertip(9, kMiddle)}))).size(),
                  offset.holds ? 1u : 0u)
            << "by a frame";

        restart();
        tap(1, kTopLeft, at(1.0), at(1.1));
        tap(2, kTopLeft, at(1.3), at(1.4));
        // A flush must agree with a frame on the limit, even though no contact data arrives with
        // it.
        EXPECT_EQ(recognizer.flush(releaseAt).size(), offset.holds ? 1u : 0u) << "by a flush";
    }
}

// The frame that begins the touch starts the interval, so the first sample is due at 1.2.
TEST_P(RecognizerTimeLimitTest, HeldTouchIsSampledFromAFifthOfASecondOn) {
    for (const Offset& offset : kFromTheLimit) {
        SCOPED_TRACE(describe(offset));
        restart();
        feed(frameAt(at(1.0), {fingertip(1, kTopLeft)}));
        const auto events =
            feed(frameAt(at(1.0 + 0.2 + offset.seconds), {fingertip(1, kTopLeft, 4)}));
        EXPECT_EQ(events.size(), offset.holds ? 1u : 0u);
    }
}

// The palm is seen once at 1.0 and the cooldown lasts 0.25 s. A new finger one microsecond before
// 1.25 is swallowed, while one at 1.25 begins a touch.
TEST_P(RecognizerTimeLimitTest, PalmSuppressesRecognitionUntilItsCooldownHasPassed) {
    for (const Offset& offset : kFromTheLimit) {
        SCOPED_TRACE(describe(offset));
        restart();
        feed(frameAt(at(1.0), {test::palm(1, kTopLeft)}));
        const auto events =
            feed(frameAt(at(1.0 + 0.25 + offset.seconds), {fingertip(2, kTopLeft)}));
        EXPECT_EQ(events.size(), offset.holds ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPadAndClockBase, RecognizerTimeLimitTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPad),
                                            ::testing::ValuesIn(test::kClockBases)),
                         [](const auto& instance) {
                             // Both parts go into the name, because a pad's name alone would
                             // repeat for each clock base.
                             return std::get<ContactSource>(instance.param).name +
                                    test::clockBaseName(std::get<ClockBase>(instance.param));
                         });

// A laptop pad and an external one feed the same recognizer and number their contacts
// independently, so the second pad's frames interleave with the first pad's touches.
class TwoPadTest : public TrackpadGestureRecognizerTest {
  protected:
    // Device identifiers passed to frameAt, which keep equal contact identifiers on the two pads
    // apart.
    static constexpr std::int32_t kPadA = 1;
    static constexpr std::int32_t kPadB = 2;

    // A finger on pad A from `down` to `up`, reported every 0.1 s; pad B sends `padB` 0.05 s
    // after each of pad A's frames. Returns only the touchEnded of pad A's finger.
    TouchEnd pressOnPadA(std::int32_t id, double down, double up,
                         const std::vector<TrackpadContact>& padB) {
        // Repeated additions of 0.1 pick up rounding errors. Without the margin, `t` could stay
        // just below `up` and send one more pressed frame at the moment of lifting.
        for (double t = down; t < up - 1e-9; t += 0.1) {
            // The exact comparison holds in the first round, where `t` is still a copy of `down`;
            // only that frame starts the touch.
            const std::int32_t state = t == down ? 3 : 4;
            feed(frameAt(t, {fingertip(id, kTopLeft, state)}, kPadA));
            feed(frameAt(t + 0.05, padB, kPadB));
        }
        for (const RecognizerEvent& event : feed(frameAt(up, {}, kPadA))) {
            if (event.eventCase() == Case::touchEnded) {
                return event.touchEnd();
            }
        }
        // Reports the failure and returns impossible values, so the checks in the calling test
        // fail as well.
        ADD_FAILURE() << "the finger lifted at " << up << " was no longer followed";
        return TouchEnd{id, -1, -1};
    }
};

// Both pads of one real kind.
class TwoPadTapTest : public TwoPadTest, public ::testing::WithParamInterface<ContactSource> {
  protected:
    TwoPadTapTest() { reportOn(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(EveryPad, TwoPadTapTest, ::testing::ValuesIn(kEveryPad), sourceName);

struct OtherPadFrames {
    const char* description;
    std::vector<TrackpadContact> contacts;
};

// Contacts have state 4, so pad B never begins a touch of its own. Identifier 1 is the one the
// tests use for pad A's finger, which catches a recognizer that matches contacts by identifier
// alone.
const std::vector<OtherPadFrames> kOtherPadFrames = {
    {"empty frames", {}},
    {"a resting finger elsewhere", {fingertip(7, kMiddle, 4)}},
    {"a resting finger with the same identifier", {fingertip(1, kMiddle, 4)}},
    {"a resting finger with the same identifier in a corner", {fingertip(1, kTopRight, 4)}},
};

TEST_P(TwoPadTapTest, SlowPressesOnOnePadStayPressesWhateverTheOtherPadSends) {
    for (const auto& [description, padB] : kOtherPadFrames) {
        SCOPED_TRACE(description);
        recognizer = TrackpadGestureRecognizer(RecognizerConfiguration::standard());
        seen.clear();

        // Cut short by the other pad, these would be two quick taps 0.4 s apart.
        const TouchEnd first = pressOnPadA(1, 1.0, 1.3, padB);
        const TouchEnd second = pressOnPadA(1, 1.4, 1.7, padB);
        // A press of 0.3 s is over the 0.28 s tap limit. The tolerance allows for 1.3 - 1.0 not
        // being exactly 0.3 in floating point.
        EXPECT_NEAR(first.duration, 0.3, 1e-9);
        EXPECT_NEAR(second.duration, 0.3, 1e-9);
        // Picking up pad B's contact of the same identifier in the middle would show here as
        // travel.
        EXPECT_EQ(first.travel, 0);
        EXPECT_EQ(second.travel, 0);

        EXPECT_THAT(recognizer.flushPendingDoubleTap(5.0, true), IsEmpty());
        EXPECT_THAT(gesturesOf(seen), IsEmpty());
    }
}

TEST_P(TwoPadTapTest, QuickDoubleTapOnOnePadIsRecognisedWhateverTheOtherPadSends) {
    for (const auto& [description, padB] : kOtherPadFrames) {
        SCOPED_TRACE(description);
        recognizer = TrackpadGestureRecognizer(RecognizerConfiguration::standard());
        seen.clear();

        // At 0.2 s each, both presses are taps, and they end 0.3 s apart, inside the double-tap
        // window.
        EXPECT_NEAR(pressOnPadA(1, 1.0, 1.2, padB).duration, 0.2, 1e-9);
        EXPECT_NEAR(pressOnPadA(1, 1.3, 1.5, padB).duration, 0.2, 1e-9);
        EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 1.5));

        // Pad A's double tap is due at 1.7, and a frame from pad B is enough to release it: time
        // passes for both pads together.
        feed(frameAt(1.75, padB, kPadB));
        EXPECT_THAT(gesturesOf(seen), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.5)));
    }
}

TEST_F(TwoPadTest, OnlyTheFollowedTouchsOwnPadMovesOrEndsIt) {
    EXPECT_THAT(casesOf(feed(frameAt(1.0, {fingertip(1, kTopLeft)}, kPadA))),
                ElementsAre(Case::touchBegan));
    EXPECT_THAT(feed(frameAt(1.05, {}, kPadB)), IsEmpty());
    EXPECT_THAT(feed(frameAt(1.1, {fingertip(1, kMiddle, 4)}, kPadB)), IsEmpty());
    EXPECT_THAT(feed(frameAt(1.15, {fingertip(5, kTopRight)}, kPadB)), IsEmpty())
        << "a new finger on the other pad waits until the followed touch has ended";

    // Comes 0.25 s after the touch began, so a sample is due; it must show pad A's contact, not
    // the one that pad B reported with the same identifier.
    const auto sample = feed(frameAt(1.25, {fingertip(1, kTopLeft, 4)}, kPadA));
    ASSERT_THAT(casesOf(sample), ElementsAre(Case::touchSample));
    EXPECT_EQ(sample[0].snapshot().deviceID, kPadA);
    EXPECT_EQ(sample[0].snapshot().position, kTopLeft);

    const auto end = feed(frameAt(1.5, {}, kPadA));
    ASSERT_THAT(casesOf(end), ElementsAre(Case::touchEnded));
    // The identifier, then the duration from 1.0 to 1.5, then the travel, which stays 0 despite
    // pad B's contact in the middle.
    EXPECT_EQ(end[0].touchEnd(), (TouchEnd{1, 0.5, 0}));

    // Once the touch is gone, the other pad's finger is followed the same way.
    EXPECT_THAT(casesOf(feed(frameAt(1.55, {fingertip(5, kTopRight)}, kPadB))),
                ElementsAre(Case::touchBegan));
    // The roles are now swapped: this frame of pad A lacks finger 5, but cannot end it, and its
    // own new finger is not picked up.
    EXPECT_THAT(feed(frameAt(1.6, {fingertip(1, kTopLeft)}, kPadA)), IsEmpty());
    EXPECT_THAT(casesOf(feed(frameAt(1.65, {}, kPadB))), ElementsAre(Case::touchEnded));
}

// A palm resting on either pad means hands on the keyboard or the pads, so it still holds off
// recognition everywhere.
TEST_P(TwoPadTapTest, PalmOnTheOtherPadStillDropsTheFollowedTouchAndTheHeldDoubleTap) {
    // Two quick taps leave a double tap that is pending from 1.3 and due at 1.5, and the next
    // touch begins at 1.4. The palm at 1.45 arrives before the release, so it meets both a held
    // gesture and a running touch.
    pressOnPadA(1, 1.0, 1.1, {});
    pressOnPadA(2, 1.2, 1.3, {});
    feed(frameAt(1.4, {fingertip(3, kTopLeft)}, kPadA));

    EXPECT_THAT(feed(frameAt(1.45, {test::palm(1, kTopLeft)}, kPadB)), IsEmpty());
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt);
    // The cooldown ends at 1.45 + 0.25 = 1.7, so it is not what keeps this frame quiet.
    EXPECT_THAT(feed(frameAt(1.75, {}, kPadA)), IsEmpty())
        << "after the cooldown the dropped touch does not end as a tap";
}

TEST_P(TwoFingerTapTest, PalmInACornerDropsEverythingUntilTheCooldownHasPassed) {
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    feed(frameAt(1.45, {fingertip(3, kTopLeft)}));

    // The palm lies in the bottom left and the finger in the top left, so a palm in one corner
    // also drops a touch in another. The double tap of 1.4 would be due at 1.6 and is still
    // pending here.
    EXPECT_THAT(feed(frameAt(1.5, {test::palm(4, {0.2, 0.2}), fingertip(3, kTopLeft, 4)})),
                IsEmpty());
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), std::nullopt);
    // Each palm frame renews the cooldown: it now lasts until 1.85 instead of 1.75.
    EXPECT_THAT(feed(frameAt(1.6, {test::palm(4, {0.2, 0.2})})), IsEmpty());

    // Taps inside the cooldown after the last palm frame are not seen at all.
    EXPECT_THAT(tap(5, kTopLeft, 1.7, 1.8), IsEmpty());
    // From 0.25 s after the last palm frame on, recognition is back.
    tap(6, kTopLeft, 1.85, 1.9);
    // Ends 0.2 s after tap 6, whose first frame at 1.85 falls exactly on the end of the cooldown.
    tap(7, kTopLeft, 2.0, 2.1);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 2.1));
    EXPECT_THAT(gesturesOf(seen), IsEmpty());
}

// If this palm counted, its cooldown would run until 1.45 and hide the second tap altogether.
TEST_P(TapTest, PalmOutsideTheCornersDoesNotSuppress) {
    tap(1, kTopLeft, 1.0, 1.1);
    feed(frameAt(1.2, {test::palm(2, kMiddle)}));
    tap(3, kTopLeft, 1.3, 1.4);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 1.4));
}

TEST_P(TapTest, WithPalmRejectionOffAPalmIsJustAnotherTouch) {
    RecognizerConfiguration configuration = RecognizerConfiguration::standard();
    configuration.isPalmRejectionEnabled = false;
    recognizer = TrackpadGestureRecognizer(configuration);
    TrackpadContact restingPalm = test::palm(1, kTopLeft);
    // Marks the palm as a contact that has just come down, since otherwise it might not begin a
    // touch whatever the setting.
    restingPalm.state = 3;
    EXPECT_THAT(casesOf(feed(frameAt(1.0, {restingPalm}))), ElementsAre(Case::touchBegan));
    tap(2, kTopLeft, 1.2, 1.3);
    tap(3, kTopLeft, 1.4, 1.5);
    EXPECT_EQ(recognizer.pendingDoubleTapGesture(), doubleTapAt(TrackpadCorner::topLeft, 1.5));
}

// The double tap of 1.4 has been due since 1.6, and the first frame after that also brings a new
// finger. The gesture comes first, so events stay in the order in which things happened.
TEST_P(TapTest, ReleasedDoubleTapComesBeforeTheFramesOwnEvent) {
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    const auto events = feed(frameAt(1.7, {fingertip(3, kTopRight)}));
    EXPECT_THAT(casesOf(events), ElementsAre(Case::gesture, Case::touchBegan));
}

}  // namespace
}  // namespace quorelle
