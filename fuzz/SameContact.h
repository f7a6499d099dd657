#pragma once

#include <cmath>

#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle::fuzz {

// Equality for values that pass through a format which keeps "not a number" but not its bits.
inline bool sameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A recording writes a contact value that is a widened float as the shortest text of that
// float, so it reads back as the same float, not as the same double.
inline bool sameRecordedValue(double original, double reread) {
    const bool isFloat =
        std::isfinite(original) && static_cast<double>(static_cast<float>(original)) == original;
    return sameNumber(original, reread) ||
           (isFloat && static_cast<float>(reread) == static_cast<float>(original));
}

inline bool samePoint(TrackpadPoint original, TrackpadPoint reread) {
    return sameRecordedValue(original.x, reread.x) && sameRecordedValue(original.y, reread.y);
}

inline bool sameContact(const TrackpadContact& reread, const TrackpadContact& original) {
    return reread.identifier == original.identifier && reread.state == original.state &&
           reread.raw1 == original.raw1 && reread.raw2 == original.raw2 &&
           samePoint(original.normalizedPosition, reread.normalizedPosition) &&
           sameRecordedValue(original.size, reread.size) &&
           sameRecordedValue(original.angle, reread.angle) &&
           sameRecordedValue(original.majorAxis, reread.majorAxis) &&
           sameRecordedValue(original.minorAxis, reread.minorAxis) &&
           samePoint(original.absolutePosition, reread.absolutePosition) &&
           sameRecordedValue(original.raw3, reread.raw3);
}

}  // namespace quorelle::fuzz
