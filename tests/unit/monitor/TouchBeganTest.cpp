/*
 * Checks when the monitor calls its touch-began callback. SetUp installs a callback that notes the
 * time of each call, then starts the monitor; the tests deliver frames and compare the noted times
 * or the order of callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "MonitorFixture.h"

namespace quorelle::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

// What the application switcher waits for: the person touching the pad again, anywhere.
class TouchBeganTest : public MonitorFixture {
  protected:
    void SetUp() override {
        monitor->setOnTouchBegan([this] { touchesAt.push_back(secondsSinceStart()); });
        monitor->start(RecognizerConfiguration::standard());
    }

    std::vector<double> touchesAt;
};

TEST_F(TouchBeganTest, EachFingerTouchingDownAnywhereIsReportedOnce) {
    deliver(frameAt(1.0, {fingertip(1, kMiddle)}));
    deliver(frameAt(1.1, {fingertip(1, kMiddle, 4)}));
    // A second finger while the first rests.
    deliver(frameAt(1.2, {fingertip(1, kMiddle, 4), fingertip(2, kBottomRight)}));
    // Both fingers were already down, so this frame adds no report. Over the whole sequence only
    // 1.0, 1.2 and 2.0 bring a new identifier.
    deliver(frameAt(1.3, {fingertip(1, kMiddle, 4), fingertip(2, kBottomRight, 4)}));
    deliver(frameAt(1.4));
    deliver(frameAt(2.0, {fingertip(3, kTopLeft)}));
    deliver(frameAt(2.1));

    EXPECT_THAT(touchesAt,
                ElementsAre(DoubleNear(1.0, 1e-9), DoubleNear(1.2, 1e-9), DoubleNear(2.0, 1e-9)));
}

TEST_F(TouchBeganTest, TheTouchDownIsReportedBeforeTheGestureItCompletes) {
    std::vector<std::string> order;
    // Replaces the callback from SetUp, so both callbacks write into one list and their order can
    // be compared.
    monitor->setOnTouchBegan([&order] { order.push_back("touch"); });
    monitor->setOnGesture([&order](const TrackpadGesture&) { order.push_back("gesture"); });
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });

    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);

    EXPECT_THAT(order, ElementsAre("touch", "touch", "gesture"));
}

}  // namespace
}  // namespace quorelle::test
