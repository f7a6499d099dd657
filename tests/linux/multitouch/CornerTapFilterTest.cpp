#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FilteredPad.h"

namespace quorelle::multitouch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kStart = 1'000'000;
constexpr std::int64_t kMs = kMillisecond;
constexpr TrackpadPoint kTopLeft{0.1, 0.9};
constexpr TrackpadPoint kTopRight{0.9, 0.9};
constexpr TrackpadPoint kBottomRight{0.9, 0.1};
constexpr TrackpadPoint kMiddle{0.5, 0.5};

constexpr CornerTapTuning::Patterns kNone{false, false};
constexpr CornerTapTuning::Patterns kDouble{true, false};
constexpr CornerTapTuning::Patterns kTriple{false, true};
constexpr CornerTapTuning::Patterns kBoth{true, true};

CornerTapTuning topLeft(CornerTapTuning::Patterns patterns) {
    return standardTuning({patterns, kNone, kNone, kNone});
}

// Taps of 60 ms, 60 ms apart, the pace of a quick hand.
void taps(FilteredPad& pad, int count, TrackpadPoint at, std::int64_t from, int firstID = 1) {
    for (int index = 0; index < count; ++index) {
        pad.tap(firstID + index, at, from + index * 120 * kMs);
    }
}

// A normalized distance along the X axis of the pad, in millimetres.
double millimetresAcross(const FilteredPad& pad, double millimetres) {
    const AxisRange& x = *pad.description().positionX;
    return millimetres * pad.description().unitsPerMillimetreX() / (x.maximum - x.minimum);
}

int shownX(const FilteredPad::Written& written) {
    return written.frame.state.slotValue(0, ABS_MT_POSITION_X);
}

int xOf(const FilteredPad& pad, TrackpadPoint at) {
    const AxisRange& x = *pad.description().positionX;
    return x.minimum + static_cast<int>(std::lround(at.x * (x.maximum - x.minimum)));
}

struct GestureCase {
    const char* name;
    CornerTapTuning::Patterns patterns;
    int taps;
};

class GestureWithActionTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureWithActionTest, NeverReachesTheCopyWhileATapElsewhereRightAfterDoes) {
    FilteredPad pad(topLeft(GetParam().patterns));
    taps(pad, GetParam().taps, kTopLeft, kStart);
    pad.tap(10, kMiddle, kStart + 800 * kMs);
    pad.advanceTo(kStart + 3000 * kMs);

    EXPECT_THAT(pad.story(kStart), ElementsAre("800 down 10", "860 up 10"));
}

INSTANTIATE_TEST_SUITE_P(Corners, GestureWithActionTest,
                         ::testing::Values(GestureCase{"DoubleTapAction", kDouble, 2},
                                           GestureCase{"DoubleTapWhileATripleTapWaits", kBoth, 2},
                                           GestureCase{"TripleTapAction", kTriple, 3},
                                           GestureCase{"TripleTapBesideADoubleTap", kBoth, 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CornerTapFilterTest, ShowsALoneCornerTapOnceTheDoubleTapWindowHasPassedAsLongAsItWas) {
    FilteredPad pad(topLeft(kDouble));
    pad.tap(1, kTopLeft, kStart, 70 * kMs);
    pad.advanceTo(kStart + 2000 * kMs);

    // The tap ended at 70; a second one would have had to end by 70 + 450.
    EXPECT_THAT(pad.story(kStart), ElementsAre("520 down 1", "590 up 1"));
}

TEST(CornerTapFilterTest, ShowsADoubleTapWithoutActionAtItsOwnPaceOnceNoThirdTapCame) {
    FilteredPad pad(topLeft(kTriple));
    taps(pad, 2, kTopLeft, kStart);
    pad.advanceTo(kStart + 2000 * kMs);

    EXPECT_THAT(pad.story(kStart), ElementsAre("380 down 1", "440 up 1", "500 down 2", "560 up 2"));
}

TEST(CornerTapFilterTest, PassesTapsInCornersWithoutActionsAndOutsideTheCornersAtOnce) {
    FilteredPad pad(topLeft(kBoth));
    pad.tap(1, kBottomRight, kStart);
    pad.tap(2, kMiddle, kStart + 200 * kMs);

    EXPECT_THAT(pad.story(kStart), ElementsAre("0 down 1", "60 up 1", "200 down 2", "260 up 2"));
    EXPECT_EQ(pad.filter().nextWakeUp(), std::nullopt);
}

TEST(CornerTapFilterTest, ShowsTheHeldTapBeforeATouchElsewhereWhichWaitsAsLongAsADragWouldNeed) {
    FilteredPad pad(topLeft(kDouble));
    pad.tap(1, kTopLeft, kStart);
    pad.touch(0, 2, kMiddle).report(kStart + 300 * kMs);
    pad.lift(0).report(kStart + 500 * kMs);
    pad.advanceTo(kStart + 2000 * kMs);

    // The touch came 240 ms after the tap: shown 200 ms after the shown tap, so that the
    // desktop does not take it for the drag that follows a tap within 180 ms.
    EXPECT_THAT(pad.story(kStart), ElementsAre("300 down 1", "360 up 1", "560 down 2", "760 up 2"));
}

TEST(CornerTapFilterTest, ShowsTheHeldTapWhenTheNextTapIsInAnotherCornerWithAnAction) {
    FilteredPad pad(standardTuning({kDouble, kDouble, kNone, kNone}));
    pad.tap(1, kTopLeft, kStart);
    taps(pad, 2, kTopRight, kStart + 150 * kMs, 2);
    pad.advanceTo(kStart + 2000 * kMs);

    EXPECT_THAT(pad.story(kStart), ElementsAre("150 down 1", "210 up 1"));
}

TEST(CornerTapFilterTest, ShowsMotionThatBeginsInACornerWhereItBeganOnceItHasMovedTwoMillimetres) {
    FilteredPad pad(topLeft(kDouble));
    const double step = millimetresAcross(pad, 0.5);
    const auto at = [&](int frame) { return TrackpadPoint{kTopLeft.x + frame * step, kTopLeft.y}; };
    pad.touch(0, 1, at(0)).report(kStart);
    for (int frame = 1; frame <= 8; ++frame) {
        pad.move(0, at(frame)).report(kStart + frame * 8 * kMs);
    }

    // Past 2 mm at the fifth frame: shown then, where it began, so that the desktop sees the
    // way it came; from the next frame on every frame goes out as it comes.
    const auto& written = pad.written();
    ASSERT_EQ(written.size(), 4U);
    EXPECT_EQ(written[0].at, kStart + 40 * kMs);
    EXPECT_EQ(shownX(written[0]), xOf(pad, at(0)));
    for (int index = 1; index < 4; ++index) {
        EXPECT_EQ(written[static_cast<std::size_t>(index)].at, kStart + (index + 5) * 8 * kMs);
        EXPECT_EQ(shownX(written[static_cast<std::size_t>(index)]), xOf(pad, at(index + 5)));
    }
}

TEST(CornerTapFilterTest, ShowsARestingCornerTouchAfter200MillisecondsAndKeepsItShown200) {
    FilteredPad pad(topLeft(kDouble));
    pad.touch(0, 1, kTopLeft).report(kStart);
    pad.advanceTo(kStart + 200 * kMs);
    pad.lift(0).report(kStart + 250 * kMs);
    pad.advanceTo(kStart + 1000 * kMs);

    // The touch lasted 250 ms, too long for a tap; shown 200 ms, it is still too long.
    EXPECT_THAT(pad.story(kStart), ElementsAre("200 down 1", "400 up 1"));
}

TEST(CornerTapFilterTest, ShowsAHeldTouchAtOnceWhenASecondFingerJoinsItForATwoFingerTap) {
    FilteredPad pad(topLeft(kDouble));
    pad.touch(0, 1, kTopLeft).report(kStart);
    pad.touch(1, 2, kMiddle).report(kStart + 20 * kMs);
    pad.lift(0).report(kStart + 80 * kMs);
    pad.lift(1).report(kStart + 90 * kMs);
    pad.advanceTo(kStart + 1000 * kMs);

    // The first finger is shown as long as it lasted, so both lift within the tap timeout.
    EXPECT_THAT(pad.story(kStart), ElementsAre("20 down 1", "20 down 2", "100 up 1", "110 up 2"));
}

TEST(CornerTapFilterTest, ShowsAHeldTouchWithItsPhysicalClickAtOnce) {
    FilteredPad pad(topLeft(kDouble));
    pad.touch(0, 1, kTopLeft).report(kStart);
    pad.press(BTN_LEFT, true).report(kStart + 30 * kMs);
    pad.press(BTN_LEFT, false).report(kStart + 130 * kMs);
    pad.lift(0).report(kStart + 150 * kMs);
    pad.advanceTo(kStart + 1000 * kMs);

    EXPECT_THAT(pad.story(kStart),
                ElementsAre("30 down 1", "30 BTN_LEFT 1", "130 BTN_LEFT 0", "180 up 1"));
}

TEST(CornerTapFilterTest, ShowsHeldTapsWhenAPalmLandsInACornerAndHoldsNoTapSoonAfterIt) {
    FilteredPad pad(topLeft(kDouble));
    pad.tap(1, kTopLeft, kStart);
    constexpr int kPalmTouch = 1020;
    pad.touch(0, 2, kBottomRight, kPalmTouch).report(kStart + 100 * kMs);
    pad.lift(0).report(kStart + 300 * kMs);
    pad.tap(3, kTopLeft, kStart + 320 * kMs);
    pad.advanceTo(kStart + 2000 * kMs);

    // The recognizer drops its taps at a palm in a corner zone and counts none until 250 ms
    // after it: the held tap is shown, and so is the tap right after the palm, without waiting.
    EXPECT_THAT(pad.story(kStart), ElementsAre("100 down 1", "160 up 1", "200 down 2", "400 up 2",
                                               "420 down 3", "480 up 3"));
}

// A tap top left, then a finger that lands in the middle 300 ms after it and rests there,
// reported every 8 ms until `until` ms after kStart, and moved by `tremor` every other time.
void tapThenRestInMiddle(FilteredPad& pad, std::int64_t until, double tremor) {
    pad.tap(1, kTopLeft, kStart);
    pad.touch(0, 2, kMiddle).report(kStart + 300 * kMs);
    for (std::int64_t at = 308; at < until; at += 8) {
        pad.move(0, {kMiddle.x + (at % 16 == 0 ? tremor : 0.0), kMiddle.y})
            .report(kStart + at * kMs);
    }
}

TEST(CornerTapFilterTest, CatchesUpWithAShownLateTouchWhileItRests) {
    FilteredPad pad(topLeft(kDouble));
    tapThenRestInMiddle(pad, 708, 0.0001);
    pad.move(0, {0.6, 0.5}).report(kStart + 708 * kMs);

    // Shown 260 ms late at first; the rest of a resting finger is skipped, so that its first
    // motion goes out as it comes.
    EXPECT_THAT(pad.story(kStart), ElementsAre("300 down 1", "360 up 1", "560 down 2"));
    EXPECT_EQ(pad.written().back().at, kStart + 708 * kMs);
    EXPECT_EQ(shownX(pad.written().back()), xOf(pad, {0.6, 0.5}));
}

TEST(CornerTapFilterTest, KeepsALateTouchShownAsLongAsItRestedBeforeTheNextFingerCame) {
    FilteredPad pad(topLeft(kDouble));
    tapThenRestInMiddle(pad, 700, 0.0);
    pad.touch(1, 3, {0.6, 0.5}).report(kStart + 700 * kMs);
    pad.lift(0).lift(1).report(kStart + 760 * kMs);
    pad.advanceTo(kStart + 2000 * kMs);

    // The first finger rested 400 ms before the second came, too long for a two-finger tap.
    // Catching up while it rests, the copy still shows it 200 ms before the second finger.
    EXPECT_THAT(pad.story(kStart), ElementsAre("300 down 1", "360 up 1", "560 down 2", "760 down 3",
                                               "820 up 2", "820 up 3"));
}

TEST(CornerTapFilterTest, ShowsHeldTapsWhenTheTuningChanges) {
    FilteredPad pad(topLeft(kDouble));
    pad.tap(1, kTopLeft, kStart);
    pad.report(kStart + 100 * kMs);
    pad.retune(topLeft(kNone), kStart + 100 * kMs);
    pad.advanceTo(kStart + 2000 * kMs);

    EXPECT_THAT(pad.story(kStart), ElementsAre("100 down 1", "160 up 1"));
}

TEST(CornerTapFilterTest, HoldsTheTapsOfAPadWithoutSlotsToo) {
    FilteredPad pad(topLeft(kDouble), synapticsSingleTouch());
    taps(pad, 2, kTopLeft, kStart);
    pad.tap(3, kTopLeft, kStart + 1000 * kMs);
    pad.advanceTo(kStart + 3000 * kMs);

    EXPECT_THAT(pad.story(kStart), ElementsAre("1510 down 0", "1570 up 0"));
}

}  // namespace
}  // namespace quorelle::multitouch::test
