#pragma once

#include <cstdint>

#include "quorelle/gesture/TrackpadPoint.h"

namespace quorelle {

// Touch phase codes of the framework's records: the first frame of a touch, and every frame
// after it while it touches.
inline constexpr std::int32_t kContactStateMakeTouch = 3;
inline constexpr std::int32_t kContactStateTouching = 4;

// One contact of one frame, copied field by field from the multitouch framework's record.
struct TrackpadContact {
    std::int32_t identifier = 0;
    // Touch phase code; 0 means no touch.
    std::int32_t state = 0;
    std::int32_t raw1 = 0;
    std::int32_t raw2 = 0;
    TrackpadPoint normalizedPosition;
    double size = 0;
    double angle = 0;
    double majorAxis = 0;
    double minorAxis = 0;
    TrackpadPoint absolutePosition;
    double raw3 = 0;

    bool operator==(const TrackpadContact&) const = default;
};

}  // namespace quorelle
