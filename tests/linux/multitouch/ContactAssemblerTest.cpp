/*
 * Feeds scripted evdev events to a ContactAssembler and checks the contact frames that come out.
 * An EventScript is a chain of slot, axis and key changes closed by reports; framesOf runs it
 * through an assembler and collects the frames, while resync takes the events of a dropped stretch
 * and gives back at most one frame. The assembler keeps slots, axis values and the frame count
 * between calls, so later scripts in a test build on earlier ones. Parameterized suites cover
 * positions, touch measures and resyncs on different pads, and the last tests carry frames on into
 * gesture recognition and convert a kernel event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "ContactAssembler.h"
#include "TouchpadFixtures.h"

namespace quorelle::multitouch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int32_t kDeviceID = 7;
// Expected values in the tables are rounded to about three decimals, so they are compared within
// this margin.
constexpr double kTolerance = 1e-3;

// The parts of a contact that say which touch it is and where it stands in its life.
struct TouchIdentity {
    // The kernel's tracking ID, as given to touch() or ABS_MT_TRACKING_ID.
    std::int32_t identifier;
    // 3 in the first frame of a touch and 4 in the frames after it. A lifted touch has no closing
    // state; it is just missing from the next frame.
    std::int32_t state;
    std::int32_t slot;

    bool operator==(const TouchIdentity&) const = default;
};

// Keeps the order of the frame's contacts, which the tests expect to be by slot. The slot number
// is carried in the contact's raw2.
std::vector<TouchIdentity> identities(const ContactFrame& frame) {
    std::vector<TouchIdentity> result;
    for (const TrackpadContact& contact : frame.contacts) {
        result.push_back({contact.identifier, contact.state, contact.raw2});
    }
    return result;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TouchIdentity; without it a failed match would print raw bytes.
void PrintTo(const TouchIdentity& touch, std::ostream* out) {
    *out << "{id " << touch.identifier << ", state " << touch.state << ", slot " << touch.slot
         << "}";
}

// The one assembler lives for a whole test, so a second feed() continues with the slot, the axis
// values and the frame number that the first one left.
class ContactAssemblerTest : public ::testing::Test {
  protected:
    std::vector<ContactFrame> feed(const EventScript& script) {
        return framesOf(assembler_, script);
    }

    ContactAssembler assembler_{kDeviceID, appleMagicTrackpad2()};
};

TEST_F(ContactAssemblerTest, FollowsATouchFromItsFirstFrameToTheEmptyFrameAfterItLifts) {
    const auto frames = feed(EventScript()
                                 .slot(0)
                                 .touch(100, 0, 0)
                                 .report(5.25)
                                 .set(ABS_MT_POSITION_X, 40)
                                 .report(5.2625)
                                 .lift()
                                 .report(5.275)
                                 // The pad is untouched: a click or a hovering report is no frame.
                                 .key(BTN_LEFT, 1)
                                 .report(5.3)
                                 .key(BTN_LEFT, 0)
                                 .report(5.4));

    // Five reports give three frames: touch down, move, and one empty frame for the lift. The two
    // click reports come while no finger is down and add none.
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_THAT(identities(frames[0]), ElementsAre(TouchIdentity{100, 3, 0}));
    EXPECT_THAT(identities(frames[1]), ElementsAre(TouchIdentity{100, 4, 0}));
    EXPECT_THAT(frames[2].contacts, IsEmpty());
    for (std::size_t index = 0; index < frames.size(); ++index) {
        EXPECT_EQ(frames[index].deviceID, kDeviceID);
        // Frame numbers start at 1 and count delivered frames, not reports.
        EXPECT_EQ(frames[index].frame, static_cast<std::int32_t>(index + 1));
    }
    EXPECT_DOUBLE_EQ(frames[0].timestamp, 5.25);
    EXPECT_DOUBLE_EQ(frames[1].timestamp, 5.2625);
    EXPECT_DOUBLE_EQ(frames[2].timestamp, 5.275);
    EXPECT_GT(frames[1].contacts[0].normalizedPosition.x,
              frames[0].contacts[0].normalizedPosition.x);

    // The script names no slot: slot 0 is still selected from the first script. The new frame is
    // number 4, directly after the empty frame 3, because the click reports used up no numbers.
    const auto next = feed(EventScript().touch(101, 0, 0).report(6.0));
    ASSERT_EQ(next.size(), 1U);
    EXPECT_THAT(identities(next[0]), ElementsAre(TouchIdentity{101, 3, 0}));
    EXPECT_EQ(next[0].frame, 4);
}

TEST_F(ContactAssemblerTest, KeepsFingersApartBySlotAndDropsTheOneThatLifts) {
    // The second lift() names no slot and so ends touch 21, as slot 1 was selected last. The lift
    // of touch 20 shares a report with a move of touch 21, so that frame holds touch 21 alone, and
    // an empty frame comes only once the last finger is gone.
    const auto frames = feed(EventScript()
                                 .slot(0)
                                 .touch(20, -1000, -1000)
                                 .report(1.0)
                                 .slot(1)
                                 .touch(21, 1000, 1000)
                                 .report(1.01)
                                 .slot(0)
                                 .lift()
                                 .slot(1)
                                 .set(ABS_MT_POSITION_X, 1100)
                                 .report(1.02)
                                 .lift()
                                 .report(1.03));

    ASSERT_EQ(frames.size(), 4U);
    EXPECT_THAT(identities(frames[0]), ElementsAre(TouchIdentity{20, 3, 0}));
    EXPECT_THAT(identities(frames[1]),
                ElementsAre(TouchIdentity{20, 4, 0}, TouchIdentity{21, 3, 1}));
    EXPECT_THAT(identities(frames[2]), ElementsAre(TouchIdentity{21, 4, 1}));
    EXPECT_THAT(frames[3].contacts, IsEmpty());
}

// The kernel sends only the values that changed, also when a new touch begins in a slot.
TEST_F(ContactAssemblerTest, ANewTouchInASlotStartsFromTheValuesItsPredecessorLeft) {
    // Touch 31 begins with a bare tracking ID, as touch() would also write a position and hide
    // what is tested. X stays 3934, the right edge, so x is 1.0. The new Y, -2478, is the top
    // edge, so y is 1.0. The touch length stays 376 units, 376 / 47 = 8 mm, which is size 1.0.
    const auto frames = feed(EventScript()
                                 .slot(2)
                                 .touch(30, 3934, 2587)
                                 .set(ABS_MT_TOUCH_MAJOR, 376)
                                 .report(2.0)
                                 .lift()
                                 .report(2.01)
                                 .set(ABS_MT_TRACKING_ID, 31)
                                 .set(ABS_MT_POSITION_Y, -2478)
                                 .report(2.5));

    ASSERT_EQ(frames.size(), 3U);
    const TrackpadContact& contact = frames[2].contacts.at(0);
    EXPECT_EQ(contact.identifier, 31);
    EXPECT_DOUBLE_EQ(contact.normalizedPosition.x, 1.0);
    EXPECT_DOUBLE_EQ(contact.normalizedPosition.y, 1.0);
    EXPECT_NEAR(contact.size, 1.0, kTolerance);
}

TEST_F(ContactAssemblerTest, IgnoresSlotsTheDeviceDidNotDeclare) {
    // This pad accepts slot 15 as its last, so 16 and -1 lie just outside on either side. Touches
    // 40 and 41 must not end up in whichever slot was valid before; the report at 3.0 therefore
    // finds the pad untouched and gives no frame, and the only frame is that of touch 42.
    const auto frames = feed(EventScript()
                                 .slot(16)
                                 .touch(40, 0, 0)
                                 .slot(-1)
                                 .touch(41, 0, 0)
                                 .report(3.0)
                                 .slot(15)
                                 .touch(42, 0, 0)
                                 .report(3.01));

    ASSERT_EQ(frames.size(), 1U);
    EXPECT_THAT(identities(frames[0]), ElementsAre(TouchIdentity{42, 3, 15}));
}

// Device coordinates go in and two expected points come out: normalized runs from 0 to 1 on both
// axes, millimetres from 0 to the size of the pad.
struct PositionCase {
    std::string name;
    TouchpadDescription description;
    int x;
    int y;
    TrackpadPoint normalized;
    TrackpadPoint millimetres;
};

class ContactPositionTest : public ::testing::TestWithParam<PositionCase> {};

// Device Y grows downwards, while both results count upwards from the bottom. For the reading 0, 0
// on the Magic Trackpad 2, x is (0 + 3678) / 7612 = 0.48319 and y is (2587 - 0) / 5065 = 0.51076;
// in millimetres that is 3678 / 47 = 78.255 and 2587 / 44 = 58.795.
TEST_P(ContactPositionTest, NormalizesWithYUpAndMeasuresMillimetresFromTheBottomLeft) {
    const PositionCase& position = GetParam();
    // The pad differs from case to case, so the assembler is made here and not in a fixture.
    ContactAssembler assembler(kDeviceID, position.description);

    const auto frames =
        framesOf(assembler, EventScript().slot(0).touch(1, position.x, position.y).report(1));

    ASSERT_EQ(frames.size(), 1U);
    const TrackpadContact& contact = frames[0].contacts.at(0);
    EXPECT_NEAR(contact.normalizedPosition.x, position.normalized.x, kTolerance);
    EXPECT_NEAR(contact.normalizedPosition.y, position.normalized.y, kTolerance);
    EXPECT_NEAR(contact.absolutePosition.x, position.millimetres.x, kTolerance);
    EXPECT_NEAR(contact.absolutePosition.y, position.millimetres.y, kTolerance);
}

// The Magic Trackpad 2 measures 7612 / 47 = 161.957 by 5065 / 44 = 115.114 mm, the Synaptics
// pad 98.0 by 53.853 mm; the Elan pad, without resolution, is taken to be 100 by 70 mm.
INSTANTIATE_TEST_SUITE_P(
    Touchpads, ContactPositionTest,
    ::testing::Values(
        PositionCase{
            "MagicTrackpadTopLeft", appleMagicTrackpad2(), -3678, -2478, {0, 1}, {0, 115.114}},
        PositionCase{
            "MagicTrackpadBottomRight", appleMagicTrackpad2(), 3934, 2587, {1, 0}, {161.957, 0}},
        PositionCase{"MagicTrackpadOrigin",
                     appleMagicTrackpad2(),
                     0,
                     0,
                     {0.48319, 0.51076},
                     {78.255, 58.795}},
        PositionCase{"SynapticsTopLeft", synapticsPs2(), 1266, 1096, {0, 1}, {0, 53.853}},
        PositionCase{"SynapticsBottomRight", synapticsPs2(), 5676, 4758, {1, 0}, {98.0, 0}},
        // Readings past the declared range are the edge they passed, in both measures.
        PositionCase{
            "PastTheRightAndBottomEdges", synapticsPastItsRange(), 5626, 4469, {1, 0}, {95.238, 0}},
        PositionCase{
            "PastTheLeftAndTopEdges", synapticsPastItsRange(), 1300, 1197, {0, 1}, {0, 44.706}},
        PositionCase{"ElanTopLeft", elanWithoutResolution(), 0, 0, {0, 1}, {0, 70}},
        PositionCase{"ElanInside", elanWithoutResolution(), 304, 600, {0.25, 0.25}, {25, 17.5}}),
    [](const auto& testInfo) { return testInfo.param.name; });

// What a device reports about one contact besides its position, and what the contact
// record says of it.
struct MeasureCase {
    // The cases use designated initializers, which must follow the order of these members. A field
    // that a case leaves out keeps its default, so an unnamed expectation is still checked,
    // against 0.
    std::string name;
    TouchpadDescription description;
    int touchMajor = 0;
    int touchMinor = 0;
    int pressure = 0;
    int orientation = 0;
    int toolType = MT_TOOL_FINGER;

    // Taken from the major touch length where the pad reports one, otherwise from pressure, and
    // 1.0 where it reports neither. A palm tool lifts the size to at least 3: a fingertip-sized
    // palm gives 3.0, while the hard-pressed Synaptics palm keeps its larger 3.667.
    double size = 0;
    double majorAxis = 0;
    // Equals the major axis on a pad that reports only one touch length, as the Elan cases show.
    double minorAxis = 0;
    // Radians, with the sign of the reported orientation. On the Magic Trackpad 2 a reading of 32
    // is a quarter turn, so -16 is an eighth of a turn the other way.
    double angle = 0;
    // Pressure as a share of the pad's range: 51 of 255 is 0.2, and 253 on the Magic Trackpad 2 is
    // 1.0.
    double raw3 = 0;
};

class ContactMeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(ContactMeasureTest, MeasuresSizeInTheScaleOfThePalmRules) {
    const MeasureCase& measure = GetParam();
    ContactAssembler assembler(kDeviceID, measure.description);

    // The measures are set before touch() begins the contact and still have to count for it. Every
    // case sends all five values, also on pads that do not declare the axis: the Synaptics pad
    // without pressure gets 200 and must still report size 1.0 and raw3 0.
    const auto frames = framesOf(assembler, EventScript()
                                                .slot(0)
                                                .set(ABS_MT_TOOL_TYPE, measure.toolType)
                                                .set(ABS_MT_TOUCH_MAJOR, measure.touchMajor)
                                                .set(ABS_MT_TOUCH_MINOR, measure.touchMinor)
                                                .set(ABS_MT_PRESSURE, measure.pressure)
                                                .set(ABS_MT_ORIENTATION, measure.orientation)
                                                .touch(1, 2000, 2000)
                                                .report(1));

    ASSERT_EQ(frames.size(), 1U);
    const TrackpadContact& contact = frames[0].contacts.at(0);
    EXPECT_NEAR(contact.size, measure.size, kTolerance);
    EXPECT_NEAR(contact.majorAxis, measure.majorAxis, kTolerance);
    EXPECT_NEAR(contact.minorAxis, measure.minorAxis, kTolerance);
    EXPECT_NEAR(contact.angle, measure.angle, kTolerance);
    EXPECT_NEAR(contact.raw3, measure.raw3, kTolerance);
    // The tool type is passed through unchanged, so a palm stays recognizable apart from its size.
    EXPECT_EQ(contact.raw1, measure.toolType);
}

// A resolution on the touch axes takes precedence over that of the X axis: 96 / 12 = 8 mm gives
// 1.0 and 84 / 12 = 7 mm gives 0.875. With the X resolution of 47, 96 units would be about 2 mm
// and a size near 0.26.
TouchpadDescription magicTrackpadWithTouchResolution() {
    TouchpadDescription description = appleMagicTrackpad2();
    description.touchMajor->resolution = 12;
    description.touchMinor->resolution = 12;
    return description;
}

// Leaves the pad with nothing to derive a size from, which is what the fallback of 1.0 is for.
TouchpadDescription synapticsWithoutPressure() {
    TouchpadDescription description = synapticsPs2();
    description.pressure.reset();
    return description;
}

constexpr double kQuarterTurn = std::numbers::pi / 2;

// Touch lengths are millimetres / 8: the Magic Trackpad 2 measures them with its X
// resolution of 47 units/mm, the Elan pad with 1216 units / 100 mm.
INSTANTIATE_TEST_SUITE_P(Contacts, ContactMeasureTest,
                         ::testing::Values(MeasureCase{.name = "MagicTrackpadFingertip",
                                                       .description = appleMagicTrackpad2(),
                                                       .touchMajor = 376,
                                                       .touchMinor = 329,
                                                       .pressure = 253,
                                                       .orientation = 32,
                                                       .size = 1.0,
                                                       .majorAxis = 1.0,
                                                       .minorAxis = 0.875,
                                                       .angle = kQuarterTurn,
                                                       .raw3 = 1.0},
                                           MeasureCase{.name = "MagicTrackpadPalm",
                                                       .description = appleMagicTrackpad2(),
                                                       .touchMajor = 1000,
                                                       .touchMinor = 900,
                                                       .orientation = -16,
                                                       .size = 2.660,
                                                       .majorAxis = 2.660,
                                                       .minorAxis = 2.394,
                                                       .angle = -kQuarterTurn / 2},
                                           MeasureCase{.name = "MagicTrackpadPalmTool",
                                                       .description = appleMagicTrackpad2(),
                                                       .touchMajor = 376,
                                                       .touchMinor = 329,
                                                       .toolType = MT_TOOL_PALM,
                                                       .size = 3.0,
                                                       .majorAxis = 1.0,
                                                       .minorAxis = 0.875},
                                           MeasureCase{
                                               .name = "TouchAxesWithTheirOwnResolution",
                                               .description = magicTrackpadWithTouchResolution(),
                                               .touchMajor = 96,
                                               .touchMinor = 84,
                                               .size = 1.0,
                                               .majorAxis = 1.0,
                                               .minorAxis = 0.875},
                                           MeasureCase{.name = "ElanFingertipIsRound",
                                                       .description = elanWithoutResolution(),
                                                       .touchMajor = 97,
                                                       .pressure = 51,
                                                       .size = 0.997,
                                                       .majorAxis = 0.997,
                                                       .minorAxis = 0.997,
                                                       .raw3 = 0.2},
                                           MeasureCase{.name = "ElanPalm",
                                                       .description = elanWithoutResolution(),
                                                       .touchMajor = 255,
                                                       .size = 2.621,
                                                       .majorAxis = 2.621,
                                                       .minorAxis = 2.621},
                                           MeasureCase{.name = "SynapticsFingertipByPressure",
                                                       .description = synapticsPs2(),
                                                       .pressure = 51,
                                                       .size = 1.0,
                                                       .raw3 = 0.2},
                                           MeasureCase{.name = "SynapticsPalmToolPressingHard",
                                                       .description = synapticsPs2(),
                                                       .pressure = 255,
                                                       .toolType = MT_TOOL_PALM,
                                                       .size = 1 + 0.8 * 1.5 / 0.45,
                                                       .raw3 = 1.0},
                                           MeasureCase{.name = "NeitherTouchSizeNorPressure",
                                                       .description = synapticsWithoutPressure(),
                                                       .pressure = 200,
                                                       .size = 1.0}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Before the drop: slot 0 holds touch 10, slot 1 touch 11.
class ContactResyncTest : public ContactAssemblerTest {
  protected:
    // Both touches go down within one report, so exactly one frame, number 1 at time 1.0, precedes
    // the resync. The cases below rely on that number and on these two touches.
    void SetUp() override {
        const auto frames =
            feed(EventScript().slot(0).touch(10, 0, 0).slot(1).touch(11, 1000, 1000).report(1.0));
        ASSERT_EQ(frames.size(), 1U);
    }
};

struct ResyncCase {
    std::string name;
    // The events libevdev delivers in sync mode, SYN_REPORTs included.
    EventScript events;
    // The contacts expected in the resynced frame, in slot order: a touch replaced in slot 0 is
    // listed before the surviving one in slot 1.
    std::vector<TouchIdentity> touches;
};

// ContactResyncTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ContactResyncCaseTest : public ContactResyncTest,
                              public ::testing::WithParamInterface<ResyncCase> {};

TEST_P(ContactResyncCaseTest, DeliversTheResyncedStateAsOneFrame) {
    const ResyncCase& resync = GetParam();

    const auto frame = assembler_.resync(resync.events.events());

    ASSERT_TRUE(frame.has_value());
    EXPECT_THAT(identities(*frame), ::testing::ElementsAreArray(resync.touches));
    EXPECT_DOUBLE_EQ(frame->timestamp, 1.5);
    // The resync takes one number however many SYN_REPORTs it held: frame 2 follows the frame from
    // SetUp.
    EXPECT_EQ(frame->frame, 2);

    // Afterwards every surviving touch is simply touching.
    const auto next = feed(EventScript().report(1.51));
    // With no finger left the pad is untouched, and a bare report gives no frame, as outside a
    // resync.
    if (resync.touches.empty()) {
        EXPECT_THAT(next, IsEmpty());
        return;
    }
    ASSERT_EQ(next.size(), 1U);
    // A touch that began during the drop had state 3 in the resynced frame. State 4 here shows
    // that its beginning was told there once and is not repeated.
    for (const TouchIdentity& touch : identities(next[0])) {
        EXPECT_EQ(touch.state, 4);
    }
}

// libevdev ends the touches that went away with a frame of their own, then reports the new
// state; both frames together make the one resynced frame.
INSTANTIATE_TEST_SUITE_P(
    Drops, ContactResyncCaseTest,
    ::testing::Values(
        ResyncCase{"OneLiftedOneMovedOneNew",
                   EventScript()
                       .slot(0)
                       .lift()
                       .report(1.5)
                       .slot(1)
                       .set(ABS_MT_POSITION_X, 1200)
                       .slot(2)
                       .touch(12, 500, 500)
                       .report(1.5),
                   {{11, 4, 1}, {12, 3, 2}}},
        ResyncCase{"TouchReplacedInItsSlot",
                   EventScript().slot(0).lift().report(1.5).slot(0).touch(13, 0, 0).report(1.5),
                   {{13, 3, 0}, {11, 4, 1}}},
        ResyncCase{
            "EveryTouchLifted", EventScript().slot(0).lift().slot(1).lift().report(1.5), {}}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Only slot 1 is mentioned in the resync. Touch 10 is neither moved nor lifted and must stay in
// the frame, so touch 11 is contacts[1]; its X of 3934 is the right edge of the pad, hence 1.0.
TEST_F(ContactResyncTest, MovedTouchesKeepTheirPositionFromTheResync) {
    const auto frame =
        assembler_.resync(EventScript().slot(1).set(ABS_MT_POSITION_X, 3934).report(1.5).events());

    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->contacts.size(), 2U);
    EXPECT_DOUBLE_EQ(frame->contacts[1].normalizedPosition.x, 1.0);
}

// A single-touch pad says by a key whether its finger is down.
TEST(SingleTouchResyncTest, AFingerLiftedDuringTheDropIsGone) {
    ContactAssembler assembler(kDeviceID, synapticsSingleTouch());
    // The pad has no slots or tracking IDs, so the finger is made of ABS_X, ABS_Y and BTN_TOUCH.
    // The assertion makes sure that it was seen as down before the drop; otherwise the resync
    // would have nothing to lift.
    ASSERT_EQ(
        framesOf(assembler,
                 EventScript().set(ABS_X, 2000).set(ABS_Y, 2000).key(BTN_TOUCH, 1).report(1.0))
            .size(),
        1U);

    // The key alone ends the touch, and the frame that tells of it is an empty one, not a missing
    // one.
    const auto frame = assembler.resync(EventScript().key(BTN_TOUCH, 0).report(1.5).events());

    ASSERT_TRUE(frame.has_value());
    EXPECT_THAT(frame->contacts, IsEmpty());
}

// Neither a bare report nor an empty list of events gives a frame when no touch was there before
// and none is there after.
TEST_F(ContactAssemblerTest, AResyncOfAnUntouchedPadDeliversNothing) {
    EXPECT_FALSE(assembler_.resync(EventScript().report(1.0).events()).has_value());
    EXPECT_FALSE(assembler_.resync({}).has_value());
}

// A finger in the bottom-left corner of this pad reads past the range on both axes.
TEST(ContactAssemblerEdgeTest, ADoubleTapPastThePadsEdgeIsSeenInItsCorner) {
    ContactAssembler assembler(kDeviceID, synapticsPastItsRange());
    EventScript script;
    // Two taps of 80 ms each with 220 ms between them, 20 units apart in X and 6 in Y. Touch 2
    // names no slot and lands in slot 0 again.
    script.slot(0).touch(1, 1400, 4469).report(1.0).lift().report(1.08);
    script.touch(2, 1420, 4475).report(1.3).lift().report(1.38);

    // Both taps clamp to the pad's edges, so the recognizer sees them in the corner and not
    // outside the pad.
    const auto gestures = gesturesOf(framesOf(assembler, script));

    ASSERT_EQ(gestures.size(), 1U);
    EXPECT_EQ(gestures[0].corner, TrackpadCorner::bottomLeft);
    EXPECT_EQ(gestures[0].pattern, TapPattern::doubleTap);
}

TEST(InputEventTest, TakesTheKernelTimeInSeconds) {
    input_event event{};
    // The input_event_sec and input_event_usec macros of linux/input.h name the right fields
    // whatever the width of the platform's time type. Here 12 s and 345678 µs make 12.345678.
    event.input_event_sec = 12;
    event.input_event_usec = 345678;
    event.type = EV_SYN;
    event.code = SYN_REPORT;

    const InputEvent converted = inputEvent(event);

    EXPECT_DOUBLE_EQ(converted.time, 12.345678);
    EXPECT_EQ(converted.type, EV_SYN);
    EXPECT_EQ(converted.code, SYN_REPORT);
}

}  // namespace
}  // namespace quorelle::multitouch::test
