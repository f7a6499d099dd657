#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <memory>
#include <vector>

#include "ReaderRenewal.h"

namespace quorelle::multitouch::test {
namespace {

// What a reader that applies the events holds afterwards, and which values passed by on the
// way.
struct Reader {
    explicit Reader(std::shared_ptr<const PadLayout> layout) : state(std::move(layout)) {}

    void read(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events) {
            if (event.type == EV_ABS && event.code == ABS_MT_TRACKING_ID) {
                ++trackingIDs;
            }
            state.apply(event);
            if (event.type == EV_ABS && event.code != ABS_MT_SLOT) {
                seen.push_back(event.value);
            }
        }
    }

    PadState state;
    int trackingIDs = 0;
    std::vector<int> seen;
};

std::shared_ptr<PadLayout> layout() {
    auto layout = std::make_shared<PadLayout>();
    layout->slotCount = 2;
    layout->slotCodes = {ABS_MT_TRACKING_ID, ABS_MT_POSITION_X, ABS_MT_PRESSURE};
    layout->axisCodes = {ABS_X, ABS_PRESSURE};
    layout->keyCodes = {BTN_TOUCH};
    layout->maximum[ABS_MT_POSITION_X] = 1000;
    layout->maximum[ABS_X] = 1000;
    layout->maximum[ABS_MT_PRESSURE] = 255;
    layout->maximum[ABS_PRESSURE] = 255;
    return layout;
}

// A reader whose values went stale while the pad was grabbed ends up with the kernel's, each
// having passed a value far enough away for the kernel's fuzz to let both through.
TEST(ReaderRenewalTest, GivesStaleReadersEveryValueOfThePadAtRest) {
    const auto padLayout = layout();
    PadState pad(padLayout);
    pad.setSlotValue(0, ABS_MT_POSITION_X, 900);
    pad.setSlotValue(1, ABS_MT_PRESSURE, 40);
    pad.setAxis(ABS_X, 300);
    Reader stale(padLayout);

    stale.read(renewalEvents(pad));

    EXPECT_EQ(stale.state, pad);
    EXPECT_EQ(stale.trackingIDs, 0);
    EXPECT_THAT(stale.seen, ::testing::IsSupersetOf({0, 900, 255, 40, 1000, 300}));
}

// Values of a touch in progress are its reader's to get from the pad; changing them would make
// the touch jump.
TEST(ReaderRenewalTest, LeavesTheValuesOfATouchAndOfThePadWhileTouchedAlone) {
    const auto padLayout = layout();
    PadState pad(padLayout);
    pad.setSlotValue(0, ABS_MT_TRACKING_ID, 7);
    pad.setSlotValue(0, ABS_MT_POSITION_X, 900);
    pad.setSlotValue(1, ABS_MT_POSITION_X, 100);

    const std::vector<InputEvent> events = renewalEvents(pad);

    PadState after = pad;
    for (const InputEvent& event : events) {
        EXPECT_FALSE(event.type == EV_ABS && (event.code == ABS_X || event.code == ABS_PRESSURE))
            << event.code;
        after.apply(event);
    }
    EXPECT_EQ(after, pad);
    EXPECT_THAT(events, ::testing::Contains(::testing::Field(&InputEvent::value, 1000)))
        << "the slot without a touch is renewed";
}

}  // namespace
}  // namespace quorelle::multitouch::test
