#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ContinuousRoundedRect.h"

namespace quorelle {
namespace {

const QRectF kRect(0, 0, 200, 100);

// A continuous corner leaves the edge earlier than a circular one of the same radius, so
// where the circular arc has only just left the edge the continuous curve lies further in.
TEST(ContinuousRoundedRectTest, CornersBendEarlierThanACircularArc) {
    const QRectF large(0, 0, 400, 300);
    constexpr double kRadius = 80;
    const QPainterPath continuous = continuousRoundedRect(large, kRadius);
    QPainterPath circular;
    circular.addRoundedRect(large, kRadius, kRadius);

    const QPointF nearTopRightCorner(large.right() - 0.9 * kRadius, large.top() + 0.95);
    EXPECT_TRUE(circular.contains(nearTopRightCorner));
    EXPECT_FALSE(continuous.contains(nearTopRightCorner));

    // Further along the edge both are the same straight line.
    const QPointF onTheEdge(large.right() - 1.7 * kRadius, large.top() + 0.5);
    EXPECT_TRUE(continuous.contains(onTheEdge));
    EXPECT_TRUE(circular.contains(onTheEdge));
}

TEST(ContinuousRoundedRectTest, EachCornerHasItsOwnRadius) {
    // Round on the top-left, slightly round on the bottom-right, square elsewhere.
    const QPainterPath zone = continuousRoundedRect(kRect, CornerRadii{24, 0, 8, 0});
    const double inset = 0.5;

    EXPECT_FALSE(zone.contains(QPointF(kRect.left() + 4, kRect.top() + 4)));
    EXPECT_TRUE(zone.contains(QPointF(kRect.right() - 4, kRect.bottom() - 4)));
    EXPECT_FALSE(zone.contains(QPointF(kRect.right() - 1.5, kRect.bottom() - 1.5)));
    EXPECT_TRUE(zone.contains(QPointF(kRect.right() - inset, kRect.top() + inset)));
    EXPECT_TRUE(zone.contains(QPointF(kRect.left() + inset, kRect.bottom() - inset)));
}

// A radius larger than the shape allows is limited to half the shorter side: the outline
// never leaves the rectangle and still touches all four edges.
TEST(ContinuousRoundedRectTest, OversizedRadiiStayInsideTheRectangle) {
    const struct {
        QRectF rect;
        double radius;
    } cases[] = {{{0, 0, 40, 32}, 7}, {{0, 0, 40, 32}, 100}, {{10, 20, 64, 48}, 1000}};
    for (const auto& shape : cases) {
        const QRectF bounds = continuousRoundedRect(shape.rect, shape.radius).boundingRect();
        EXPECT_NEAR(bounds.left(), shape.rect.left(), 0.01) << shape.radius;
        EXPECT_NEAR(bounds.top(), shape.rect.top(), 0.01) << shape.radius;
        EXPECT_NEAR(bounds.right(), shape.rect.right(), 0.01) << shape.radius;
        EXPECT_NEAR(bounds.bottom(), shape.rect.bottom(), 0.01) << shape.radius;
        EXPECT_TRUE(continuousRoundedRect(shape.rect, shape.radius).contains(shape.rect.center()));
    }
}

// Where a corner gets all the room there is (a small zone's round corner), it is still a curve
// bulging outwards like a circular arc of that radius, never the straight cut between its ends.
TEST(ContinuousRoundedRectTest, ACornerLimitedByASmallShapeStaysRound) {
    for (const double side : {40.0, 44.0, 48.0, 60.0}) {
        const QPainterPath zone =
            continuousRoundedRect({0, 0, 120, side}, CornerRadii{24, 0, 8, 0});
        const double radius = std::min(24.0, side / 2);
        // Halfway between the straight cut and the arc, on the corner's diagonal.
        const double onTheArc = radius * (1 - std::sqrt(0.5));
        const double onTheCut = radius / 2;
        const double between = (onTheArc + onTheCut) / 2;
        EXPECT_TRUE(zone.contains(QPointF(between, between))) << side;
    }
}

}  // namespace
}  // namespace quorelle
