/*
 * Checks which events a CloneWriter produces to bring a copy of a touchpad up to date with the
 * pad. The fixture applies pad events to a running state and wraps each result in a frame; the
 * writer compares a frame with what it last wrote and returns the differences, closed by a report.
 * The writer knows only the frames it is given, so a test can let the pad and its copy drift apart
 * by keeping a frame back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <memory>
#include <vector>

#include "CloneWriter.h"
#include "FilteredPad.h"

namespace quorelle::multitouch::test {
namespace {

using ::testing::ElementsAre;

// An input event without its time, so that expectations compare only what was written.
struct Event {
    std::uint16_t type;
    std::uint16_t code;
    int value;

    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& event, std::ostream* out) {
    *out << "{" << event.type << ", " << event.code << ", " << event.value << "}";
}

std::vector<Event> withoutTimes(const std::vector<InputEvent>& events) {
    std::vector<Event> result;
    for (const InputEvent& event : events) {
        result.push_back({event.type, event.code, event.value});
    }
    return result;
}

// Ends every batch the writer returns.
constexpr Event kReport{EV_SYN, SYN_REPORT, 0};

Event absolute(std::uint16_t code, int value) {
    return {EV_ABS, code, value};
}

class CloneWriterTest : public ::testing::Test {
  protected:
    // Each frame continues from the one before, because the new state is stored back. Calling this
    // without passing the result to the writer moves the pad on while the copy stays behind.
    PadFrame frameWith(std::initializer_list<InputEvent> events) {
        PadFrame frame{state_, {}, 0, false};
        for (const InputEvent& event : events) {
            frame.state.apply(event);
        }
        state_ = frame.state;
        return frame;
    }

    // Declared before state_, which is built from it.
    std::shared_ptr<const PadLayout> layout_ =
        std::make_shared<PadLayout>(layoutOf(appleMagicTrackpad2()));
    PadState state_{layout_};
};

// The kernel drops a value that equals the one before, so the pad sends none for a touch
// that lands where a touch kept from the copy left the slot; the copy still held older values.
TEST_F(CloneWriterTest, WritesEveryValueTheCopyHoldsDifferentlyNotOnlyThoseThePadSent) {
    CloneWriter writer(state_);
    writer.eventsFor(
        frameWith({{EV_ABS, ABS_MT_TRACKING_ID, 1, 0}, {EV_ABS, ABS_MT_POSITION_X, 100, 0}}));
    writer.eventsFor(frameWith({{EV_ABS, ABS_MT_TRACKING_ID, -1, 0}}));
    // A touch the copy is not shown moves the slot to 500 and lifts.
    frameWith({{EV_ABS, ABS_MT_TRACKING_ID, 2, 0}, {EV_ABS, ABS_MT_POSITION_X, 500, 0}});
    frameWith({{EV_ABS, ABS_MT_TRACKING_ID, -1, 0}});

    // The pad sends only the new tracking id, but the copy last saw X at 100 and the slot now
    // holds 500, so both must be written. No slot event is needed, as slot 0 is still the chosen
    // one.
    const PadFrame next = frameWith({{EV_ABS, ABS_MT_TRACKING_ID, 3, 0}});

    EXPECT_THAT(
        withoutTimes(writer.eventsFor(next)),
        ElementsAre(absolute(ABS_MT_TRACKING_ID, 3), absolute(ABS_MT_POSITION_X, 500), kReport));
}

TEST_F(CloneWriterTest, ChoosesASlotOnlyWhenTheNextValueBelongsToAnother) {
    CloneWriter writer(state_);
    // All three frames are made before the writer sees any. Each holds its own state, so the later
    // ones do not change what the first yields.
    const PadFrame first = frameWith({{EV_ABS, ABS_MT_SLOT, 1, 0},
                                      {EV_ABS, ABS_MT_TRACKING_ID, 7, 0},
                                      {EV_KEY, BTN_TOUCH, 1, 0}});
    const PadFrame second = frameWith({{EV_ABS, ABS_MT_POSITION_Y, 40, 0}});
    const PadFrame third =
        frameWith({{EV_ABS, ABS_MT_SLOT, 0, 0}, {EV_ABS, ABS_MT_TRACKING_ID, 8, 0}});

    EXPECT_THAT(withoutTimes(writer.eventsFor(first)),
                ElementsAre(absolute(ABS_MT_SLOT, 1), absolute(ABS_MT_TRACKING_ID, 7),
                            Event{EV_KEY, BTN_TOUCH, 1}, kReport));
    // Slot 1 is still chosen from the first batch, so Y goes out alone; the third batch has to
    // switch back to slot 0.
    EXPECT_THAT(withoutTimes(writer.eventsFor(second)),
                ElementsAre(absolute(ABS_MT_POSITION_Y, 40), kReport));
    EXPECT_THAT(withoutTimes(writer.eventsFor(third)),
                ElementsAre(absolute(ABS_MT_SLOT, 0), absolute(ABS_MT_TRACKING_ID, 8), kReport));
}

TEST_F(CloneWriterTest, PassesEventsThatAreNoStateOnBeforeTheReport) {
    CloneWriter writer(state_);
    // Nothing in the state changes, so the passed-on event is the only thing besides the report.
    PadFrame frame = frameWith({});
    frame.passthrough.push_back({EV_MSC, MSC_TIMESTAMP, 1234, 0});

    EXPECT_THAT(withoutTimes(writer.eventsFor(frame)),
                ElementsAre(Event{EV_MSC, MSC_TIMESTAMP, 1234}, kReport));
}

TEST_F(CloneWriterTest, TellsACopyOfUnknownValuesEveryOneOfThem) {
    auto layout = std::make_shared<PadLayout>();
    layout->slotCount = 2;
    layout->slotCodes = {ABS_MT_TRACKING_ID, ABS_MT_POSITION_X};
    layout->axisCodes = {ABS_X};
    layout->keyCodes = {BTN_LEFT};
    PadState state(layout);
    // Only two values are set. The others keep their defaults, which must be written too: tracking
    // id -1, X 0 and a released button.
    state.setSlotValue(1, ABS_MT_POSITION_X, 30);
    state.setAxis(ABS_X, 5);
    // The writer starts from this very state, so a comparison would find nothing to write;
    // everyValueOf writes all of it regardless.
    CloneWriter writer(state);

    // Slot by slot, each chosen first, even slot 0, then axes, then keys.
    EXPECT_THAT(withoutTimes(writer.everyValueOf(state)),
                ElementsAre(absolute(ABS_MT_SLOT, 0), absolute(ABS_MT_TRACKING_ID, -1),
                            absolute(ABS_MT_POSITION_X, 0), absolute(ABS_MT_SLOT, 1),
                            absolute(ABS_MT_TRACKING_ID, -1), absolute(ABS_MT_POSITION_X, 30),
                            absolute(ABS_X, 5), Event{EV_KEY, BTN_LEFT, 0}, kReport));
}

}  // namespace
}  // namespace quorelle::multitouch::test
