#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "quorelle/gesture/FrameTime.h"

namespace quorelle {
namespace {

using std::chrono::microseconds;

TEST(FrameTimeTest, SecondsRoundToTheNearestMicrosecond) {
    struct {
        double seconds;
        microseconds expected;
    } const cases[] = {
        {0.2, microseconds(200'000)},
        {0.0000004, microseconds(0)},
        {0.0000006, microseconds(1)},
        {-0.2, microseconds(-200'000)},
        // A sum of seconds that lands a rounding error off a microsecond.
        {2417.2 + 1.4, microseconds(2'418'600'000)},
        {1e6 + 0.45, microseconds(1'000'000'450'000)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toFrameTime(c.seconds), c.expected) << c.seconds;
    }
}

// The pads count time in microseconds, so a frame time converted back is the pad's own
// timestamp: the gestures the recognizer reports carry exactly the times of their frames.
TEST(FrameTimeTest, PadTimestampsComeBackUnchanged) {
    for (const std::int64_t count :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{200'000}, std::int64_t{2'417'892'143},
          std::int64_t{3'081'629'156}, std::int64_t{1'000'000'450'001}}) {
        const double timestamp = static_cast<double>(count) / 1e6;
        EXPECT_EQ(toSeconds(toFrameTime(timestamp)), timestamp) << count;
    }
}

// Any number can stand in a recording edited by hand or a tuning typed into the document.
TEST(FrameTimeTest, EveryNumberHasAFrameTimeThatLeavesRoomToCalculate) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(toFrameTime(std::numeric_limits<double>::quiet_NaN()), microseconds(0));
    const FrameTime latest = toFrameTime(kInfinity);
    const FrameTime earliest = toFrameTime(-kInfinity);
    EXPECT_EQ(toFrameTime(1e300), latest);
    EXPECT_EQ(toFrameTime(-1e300), earliest);
    EXPECT_GT(latest, toFrameTime(1000 * 365.25 * 24 * 3600)) << "farther than a thousand years";
    EXPECT_GT(latest - earliest, latest) << "the widest difference does not overflow";
    EXPECT_GT(latest + latest, latest) << "nor the largest sum";
}

}  // namespace
}  // namespace quorelle
