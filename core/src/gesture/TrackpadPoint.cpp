/*
 * Measures the straight-line distance between two points.
 */
#include "quorelle/gesture/TrackpadPoint.h"

#include <cmath>

namespace quorelle {

double distance(TrackpadPoint a, TrackpadPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace quorelle
