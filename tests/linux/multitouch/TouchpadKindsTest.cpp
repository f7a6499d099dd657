#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <string>
#include <vector>

#include "ContactAssembler.h"
#include "PadCase.h"
#include "TouchpadFixtures.h"

namespace quorelle::multitouch::test {
namespace {

using ::testing::Each;
using ::testing::Field;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Lt;
using ::testing::SizeIs;

// One finger pressing at a fraction of the pad's width and height (from its top-left, as the
// kernel counts), with the pad's size values.
EventScript& press(EventScript& script, const TouchpadDescription& pad, int trackingID,
                   double across, double down, const SizeReading& reading) {
    const AxisRange& x = *pad.positionX;
    const AxisRange& y = *pad.positionY;
    const int padX = x.minimum + static_cast<int>(across * (x.maximum - x.minimum));
    const int padY = y.minimum + static_cast<int>(down * (y.maximum - y.minimum));
    if (pad.reporting == ContactReporting::singleTouch) {
        script.set(ABS_X, padX).set(ABS_Y, padY).key(BTN_TOUCH, 1);
    } else {
        script.slot(0).touch(trackingID, padX, padY);
    }
    if (pad.touchMajor) {
        script.set(ABS_MT_TOUCH_MAJOR, reading.touchMajor);
    }
    if (pad.pressure) {
        script.set(ABS_MT_PRESSURE, reading.pressure);
    }
    if (pad.padPressure) {
        script.set(ABS_PRESSURE, reading.padPressure);
    }
    if (pad.toolWidth) {
        script.set(ABS_TOOL_WIDTH, reading.toolWidth);
    }
    return script;
}

EventScript& lift(EventScript& script, const TouchpadDescription& pad) {
    if (pad.reporting == ContactReporting::singleTouch) {
        script.key(BTN_TOUCH, 0);
    } else {
        script.slot(0).lift();
    }
    if (pad.padPressure) {
        script.set(ABS_PRESSURE, 0);
    }
    if (pad.toolWidth) {
        script.set(ABS_TOOL_WIDTH, 0);
    }
    return script;
}

// Two taps of 60 ms, 300 ms apart, in the top-right corner.
EventScript doubleTap(const TouchpadDescription& pad, const SizeReading& reading) {
    EventScript script;
    for (int tap = 0; tap < 2; ++tap) {
        const double start = 1.0 + 0.3 * tap;
        press(script, pad, 10 + tap, 0.95, 0.05, reading).report(start);
        script.report(start + 0.03);
        lift(script, pad).report(start + 0.06);
    }
    return script;
}

std::vector<double> contactSizes(const std::vector<ContactFrame>& frames) {
    std::vector<double> sizes;
    for (const ContactFrame& frame : frames) {
        for (const TrackpadContact& contact : frame.contacts) {
            sizes.push_back(contact.size);
        }
    }
    return sizes;
}

class TouchpadKindTest : public ::testing::TestWithParam<PadCase> {
  protected:
    std::vector<ContactFrame> framesOfDoubleTap(const SizeReading& reading) const {
        ContactAssembler assembler(1, GetParam().description);
        return framesOf(assembler, doubleTap(GetParam().description, reading));
    }
};

// A firm press keeps a margin below the palm size 2.5, so that a pad that reads a little
// higher than these still does not take it for a palm.
constexpr double kFirmPressCeiling = 2.2;
constexpr double kPalmSize = 2.5;

TEST_P(TouchpadKindTest, FingertipsAndFirmPressesTapWhilePalmsAreRejected) {
    const auto fingertip = framesOfDoubleTap(GetParam().fingertip);
    const auto firmPress = framesOfDoubleTap(GetParam().firmPress);
    const auto palm = framesOfDoubleTap(GetParam().palm);

    EXPECT_THAT(contactSizes(fingertip), Each(::testing::DoubleNear(1.0, 0.25)));
    EXPECT_THAT(contactSizes(firmPress), Each(Lt(kFirmPressCeiling)));
    EXPECT_THAT(contactSizes(palm), Each(Ge(kPalmSize)));

    const auto topRightDoubleTap = ::testing::ElementsAre(
        ::testing::AllOf(Field(&TrackpadGesture::corner, TrackpadCorner::topRight),
                         Field(&TrackpadGesture::pattern, TapPattern::doubleTap)));
    EXPECT_THAT(gesturesOf(fingertip), topRightDoubleTap);
    EXPECT_THAT(gesturesOf(firmPress), topRightDoubleTap);
    EXPECT_THAT(gesturesOf(palm), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pads, TouchpadKindTest, ::testing::ValuesIn(slotAndSingleTouchPads()),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Two fingers, at the top right and the bottom left, tapped twice together: the pad reports
// the corners of their box, top left and bottom right, where no finger is.
TEST(SemiMultitouchTest, TheBoxAroundTwoFingersBeginsNoTap) {
    const TouchpadDescription pad = synapticsSemiMultitouch();
    ContactAssembler assembler(1, pad);
    EventScript script;
    for (int tap = 0; tap < 2; ++tap) {
        const double start = 1.0 + 0.3 * tap;
        script.slot(0).touch(20 + 2 * tap, 1600, 1500).slot(1).touch(21 + 2 * tap, 5600, 4650);
        script.set(ABS_PRESSURE, 50).set(ABS_TOOL_WIDTH, 5).report(start);
        script.report(start + 0.03);
        script.slot(0).lift().slot(1).lift().set(ABS_PRESSURE, 0).report(start + 0.06);
    }

    const auto frames = framesOf(assembler, script);

    ASSERT_THAT(frames, SizeIs(6));
    EXPECT_THAT(frames[0].contacts, SizeIs(2));
    EXPECT_THAT(gesturesOf(frames), IsEmpty());
}

// One protocol A report: every finger down, each with its position, width and pressure.
struct ReportedFinger {
    int x;
    int y;
    int width;
    int pressure;
};

EventScript& reportFingers(EventScript& script, const std::vector<ReportedFinger>& fingers,
                           double time) {
    for (const ReportedFinger& finger : fingers) {
        script.set(ABS_MT_POSITION_X, finger.x)
            .set(ABS_MT_POSITION_Y, finger.y)
            .set(ABS_MT_TOUCH_MAJOR, finger.width)
            .set(ABS_MT_PRESSURE, finger.pressure)
            .fingerDone();
    }
    if (fingers.empty()) {
        script.fingerDone();
    }
    return script.key(BTN_TOUCH, fingers.empty() ? 0 : 1).report(time);
}

// A palm rests in the middle of the pad while a fingertip taps the bottom-left corner twice;
// the fingers come in a different order in each report, as such pads send them.
TEST(ProtocolATest, FollowsEachFingerAcrossReports) {
    ContactAssembler assembler(1, elantechProtocolA());
    // Touch widths at 12 units per millimetre: 8 mm, and 21 mm.
    const ReportedFinger palm{576, 384, 255, 230};
    const ReportedFinger fingertip{30, 740, 96, 50};
    EventScript script;
    reportFingers(script, {palm}, 1.0);
    reportFingers(script, {fingertip, palm}, 1.1);
    reportFingers(script, {palm, fingertip}, 1.13);
    reportFingers(script, {palm}, 1.16);
    reportFingers(script, {palm, fingertip}, 1.4);
    reportFingers(script, {palm}, 1.46);
    reportFingers(script, {}, 1.5);

    const auto frames = framesOf(assembler, script);

    ASSERT_THAT(frames, SizeIs(7));
    EXPECT_THAT(frames[1].contacts, SizeIs(2));
    EXPECT_THAT(frames.back().contacts, IsEmpty());
    // The palm keeps its identity and reads as a palm; each press of the fingertip is a new
    // touch that reads as a fingertip at the pad's corner.
    std::vector<std::int32_t> fingertipIDs;
    for (const ContactFrame& frame : frames) {
        for (const TrackpadContact& contact : frame.contacts) {
            if (contact.normalizedPosition.x < 0.5) {
                EXPECT_NEAR(contact.size, 1.0, 0.25);
                EXPECT_LT(contact.normalizedPosition.y, 0.05);
                fingertipIDs.push_back(contact.identifier);
            } else {
                EXPECT_EQ(contact.identifier, frames[0].contacts.at(0).identifier);
                EXPECT_GE(contact.size, 2.5);
            }
        }
    }
    ASSERT_THAT(fingertipIDs, SizeIs(3));
    EXPECT_EQ(fingertipIDs[0], fingertipIDs[1]);
    EXPECT_NE(fingertipIDs[1], fingertipIDs[2]);
    EXPECT_THAT(gesturesOf(frames), ::testing::ElementsAre(Field(&TrackpadGesture::corner,
                                                                 TrackpadCorner::bottomLeft)));
}

}  // namespace
}  // namespace quorelle::multitouch::test
