/*
 * Checks the value types of trackpad gestures: finding the corner for a point, converting corners
 * and tap patterns from raw values, their titles, and gesture equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "quorelle/gesture/TapPattern.h"
#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/gesture/TrackpadGesture.h"
#include "support/GestureMatchers.h"

namespace quorelle {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One lookup: a normalised point with y growing upwards, the corner zone's side, and the corner or
// none.
struct LookupCase {
    TrackpadPoint point;
    double zone;
    std::optional<TrackpadCorner> expected;
};

// With a zone of 0.3 the right and top zones start at 1 - 0.3 = 0.7, edges included. With 0.6 the
// zones overlap from 0.4 to 0.6: (0.45, 0.45) lies in all four and goes to the top left, so top
// wins over bottom and left over right. The infinite point would pass plain comparisons for the
// top left, so it must be turned away for not being finite.
TEST(TrackpadCornerTest, LookupIsInclusiveAndResolvesOverlapsByPriority) {
    const LookupCase cases[] = {
        {{0.3, 0.7}, 0.3, TrackpadCorner::topLeft},
        {{0.3001, 0.7}, 0.3, std::nullopt},
        {{0.7, 0.3}, 0.3, TrackpadCorner::bottomRight},
        {{1.0, 1.0}, 0.3, TrackpadCorner::topRight},
        {{0.0, 0.0}, 0.3, TrackpadCorner::bottomLeft},
        {{0.5, 0.5}, 0.3, std::nullopt},
        {{0.1, 0.5}, 0.3, std::nullopt},
        {{0.45, 0.45}, 0.6, TrackpadCorner::topLeft},
        {{0.55, 0.45}, 0.6, TrackpadCorner::topLeft},
        {{0.7, 0.45}, 0.6, TrackpadCorner::topRight},
        {{kNaN, 0.9}, 0.3, std::nullopt},
        {{0.1, kNaN}, 0.3, std::nullopt},
        {{-kInfinity, kInfinity}, 0.3, std::nullopt},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(corner(c.point, c.zone), c.expected)
            << "(" << c.point.x << ", " << c.point.y << ") zone " << c.zone;
    }
}

TEST(TrackpadCornerTest, RawValuesRoundTripAndOnlyExactStringsMatch) {
    for (TrackpadCorner c : allTrackpadCorners) {
        EXPECT_EQ(trackpadCornerFromRawValue(rawValue(c)), c);
    }
    // Case, hyphens and trailing spaces all count; nothing is normalised before the comparison.
    for (const char* raw : {"TopLeft", "top-left", "topleft", "", "topLeft "}) {
        EXPECT_EQ(trackpadCornerFromRawValue(raw), std::nullopt) << raw;
    }
    EXPECT_EQ(displayTitle(TrackpadCorner::bottomRight), "Bottom Right");
}

TEST(TapPatternTest, OnlyTwoAndThreeArePatterns) {
    EXPECT_EQ(tapPatternFromRawValue(2), TapPattern::doubleTap);
    EXPECT_EQ(tapPatternFromRawValue(3), TapPattern::tripleTap);
    for (long long raw : {0LL, 1LL, 4LL, -2LL}) {
        EXPECT_EQ(tapPatternFromRawValue(raw), std::nullopt) << raw;
    }
    EXPECT_EQ(displayTitle(TapPattern::tripleTap), "Triple Tap");
}

// The timestamp takes part in equality, so two double taps in one corner stay distinguishable.
TEST(TrackpadGestureTest, GesturesDifferingOnlyInTimeAreDifferent) {
    const TrackpadGesture first{TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0};
    TrackpadGesture later = first;
    later.timestamp = 2.0;
    EXPECT_NE(first, later);
}

}  // namespace
}  // namespace quorelle
