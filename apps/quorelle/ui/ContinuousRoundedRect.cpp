#include "ContinuousRoundedRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quorelle {

namespace {

// How far beyond its radius a corner stretches along the edges, as a share of the radius;
// the value designers use for the corners of phone icons and windows.
constexpr double kSmoothing = 0.6;

double degrees(double value) {
    return value * std::numbers::pi / 180;
}

// The measures of one corner, along the edge from the corner's tip: the curve leaves the
// edge at `extent`, bends through two easing cubics (`a`, `b`, `c`, `d`) and a circular arc
// of `radius` in the middle.
struct CornerCurve {
    double radius = 0;
    double extent = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    double arcSweep = 0;
    // How far the curve has turned from the edge where the arc begins.
    double easeIn = 0;

    static CornerCurve make(double radius, double budget) {
        radius = std::clamp(radius, 0.0, budget);
        const double smoothing =
            radius > 0 ? std::clamp(budget / radius - 1, 0.0, kSmoothing) : 0.0;
        CornerCurve curve;
        curve.radius = radius;
        curve.extent = (1 + smoothing) * radius;
        curve.arcSweep = degrees(90 * (1 - smoothing));
        const double arcChord = std::sin(curve.arcSweep / 2) * radius * std::numbers::sqrt2;
        const double easingAngle = degrees(90 * smoothing) / 2;
        const double tangentLength = radius * std::tan(easingAngle / 2);
        curve.easeIn = degrees(45 * smoothing);
        curve.c = tangentLength * std::cos(curve.easeIn);
        curve.d = curve.c * std::tan(curve.easeIn);
        curve.b = (curve.extent - arcChord - curve.c - curve.d) / 3;
        curve.a = 2 * curve.b;
        return curve;
    }
};

// A corner at `tip`, reached along the unit direction `in` and left along `out`.
struct Corner {
    QPointF tip;
    QPointF in;
    QPointF out;
    double radius;

    QPointF at(double before, double after) const { return tip - in * before + out * after; }
};

void addCorner(QPainterPath& path, const Corner& corner, double budget) {
    const CornerCurve curve = CornerCurve::make(corner.radius, budget);
    if (curve.radius <= 0) {
        path.lineTo(corner.tip);
        return;
    }
    const double p = curve.extent;
    const double arcFromEdge = p - curve.a - curve.b - curve.c;
    path.lineTo(corner.at(p, 0));
    const QPointF arcStart = corner.at(arcFromEdge, curve.d);
    path.cubicTo(corner.at(p - curve.a, 0), corner.at(p - curve.a - curve.b, 0), arcStart);

    const QPointF arcEnd = corner.at(curve.d, arcFromEdge);
    const double handle = 4.0 / 3.0 * std::tan(curve.arcSweep / 4) * curve.radius;
    // From the angle, not from c and d: without smoothing both are zero, and so would be the
    // handles, cutting the corner straight.
    const QPointF startTangent =
        corner.in * std::cos(curve.easeIn) + corner.out * std::sin(curve.easeIn);
    const QPointF endTangent =
        corner.in * std::sin(curve.easeIn) + corner.out * std::cos(curve.easeIn);
    path.cubicTo(arcStart + startTangent * handle, arcEnd - endTangent * handle, arcEnd);

    path.cubicTo(corner.at(0, p - curve.a - curve.b), corner.at(0, p - curve.a), corner.at(0, p));
}

}  // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, const CornerRadii& radii) {
    const QPointF right(1, 0);
    const QPointF down(0, 1);
    const std::array<Corner, 4> corners{{
        {rect.topRight(), right, down, radii.topRight},
        {rect.bottomRight(), down, -right, radii.bottomRight},
        {rect.bottomLeft(), -right, -down, radii.bottomLeft},
        {rect.topLeft(), -down, right, radii.topLeft},
    }};
    const double budget = std::min(rect.width(), rect.height()) / 2;

    QPainterPath path;
    path.moveTo(rect.left() + CornerCurve::make(radii.topLeft, budget).extent, rect.top());
    for (const Corner& corner : corners) {
        addCorner(path, corner, budget);
    }
    path.closeSubpath();
    return path;
}

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
    return continuousRoundedRect(rect, CornerRadii{radius, radius, radius, radius});
}

}  // namespace quorelle
