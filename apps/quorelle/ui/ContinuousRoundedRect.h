#pragma once

#include <QPainterPath>
#include <QRectF>

#include "quorelle/screens/Geometry.h"

namespace quorelle {

// A rounded rectangle whose corners blend into the straight edges: each corner starts bending
// well before a circular arc of the same radius would and reaches its full curvature only in
// its middle, so there is no visible kink where edge and corner meet. A radius of 0 leaves
// the corner square. Each corner uses at most half of the shorter side.
QPainterPath continuousRoundedRect(const QRectF& rect, const CornerRadii& radii);
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

}  // namespace quorelle
