#pragma once

#include "quorelle/gesture/TapPattern.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

struct TrackpadGesture {
    TrackpadCorner corner;
    TapPattern pattern;
    // Frame time of the end of the gesture's last tap, also for a double tap released later.
    double timestamp;

    bool operator==(const TrackpadGesture&) const = default;
};

}  // namespace quorelle
