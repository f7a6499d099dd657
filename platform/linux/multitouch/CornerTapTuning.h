#pragma once

#include <array>
#include <cstdint>

#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle::multitouch {

// What the corner tap filter of a pad goes by: the tap rules of the helper's recognizer, times
// in microseconds, and which tap patterns of each corner run an action.
struct CornerTapTuning {
    struct Patterns {
        bool doubleTap = false;
        bool tripleTap = false;

        bool any() const { return doubleTap || tripleTap; }
        bool operator==(const Patterns&) const = default;
    };

    double cornerZone = 0;
    std::int64_t doubleTapWindow = 0;
    std::int64_t tripleTapWindow = 0;
    std::int64_t maximumTapDuration = 0;
    double maximumTapTravel = 0;
    bool isPalmRejectionEnabled = false;
    double palmContactSize = 0;
    double palmMinorAxis = 0;
    std::int64_t palmCooldown = 0;
    // In TrackpadCorner order.
    std::array<Patterns, 4> corners{};

    const Patterns& patterns(TrackpadCorner corner) const {
        return corners[static_cast<std::size_t>(corner)];
    }
    bool holdsAnyCorner() const {
        for (const Patterns& corner : corners) {
            if (corner.any()) {
                return true;
            }
        }
        return false;
    }

    bool operator==(const CornerTapTuning&) const = default;
};

}  // namespace quorelle::multitouch
