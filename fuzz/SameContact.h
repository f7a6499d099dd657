#pragma once

#include <cmath>

#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle::fuzz {

// Equality for values that pass through a format which keeps "not a number" but not its bits.
inline bool sameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline bool samePoint(TrackpadPoint a, TrackpadPoint b) {
    return sameNumber(a.x, b.x) && sameNumber(a.y, b.y);
}

inline bool sameContact(const TrackpadContact& a, const TrackpadContact& b) {
    return a.identifier == b.identifier && a.state == b.state && a.raw1 == b.raw1 &&
           a.raw2 == b.raw2 && samePoint(a.normalizedPosition, b.normalizedPosition) &&
           sameNumber(a.size, b.size) && sameNumber(a.angle, b.angle) &&
           sameNumber(a.majorAxis, b.majorAxis) && sameNumber(a.minorAxis, b.minorAxis) &&
           samePoint(a.absolutePosition, b.absolutePosition) && sameNumber(a.raw3, b.raw3);
}

}  // namespace quorelle::fuzz
