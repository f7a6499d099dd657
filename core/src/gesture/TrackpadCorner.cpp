/*
 * Names the four pad corners and decides which of them, if any, a normalized position lies in.
 * Reading a stored name goes through rawValue for each corner, so writing and reading cannot drift
 * apart, and the match is exact, including case.
 */
#include "quorelle/gesture/TrackpadCorner.h"

#include <cmath>

namespace quorelle {

std::string_view rawValue(TrackpadCorner corner) {
    switch (corner) {
        case TrackpadCorner::topLeft:
            return "topLeft";
        case TrackpadCorner::topRight:
            return "topRight";
        case TrackpadCorner::bottomLeft:
            return "bottomLeft";
        case TrackpadCorner::bottomRight:
            return "bottomRight";
    }
    return {};
}

std::string_view displayTitle(TrackpadCorner corner) {
    switch (corner) {
        case TrackpadCorner::topLeft:
            return "Top Left";
        case TrackpadCorner::topRight:
            return "Top Right";
        case TrackpadCorner::bottomLeft:
            return "Bottom Left";
        case TrackpadCorner::bottomRight:
            return "Bottom Right";
    }
    return {};
}

std::optional<TrackpadCorner> trackpadCornerFromRawValue(std::string_view raw) {
    for (TrackpadCorner corner : allTrackpadCorners) {
        if (rawValue(corner) == raw) {
            return corner;
        }
    }
    return std::nullopt;
}

std::optional<TrackpadCorner> corner(TrackpadPoint at, double cornerZone) {
    // An infinite coordinate would pass the inclusive comparisons below.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        return std::nullopt;
    }
    // Y grows towards the top edge. With a zone of 0.3, the point (0.2, 0.8) is left because 0.2
    // <= 0.3 and top because 0.8 >= 0.7.
    const bool left = at.x <= cornerZone;
    const bool right = at.x >= 1 - cornerZone;
    const bool top = at.y >= 1 - cornerZone;
    const bool bottom = at.y <= cornerZone;
    // The order matters once the zone exceeds 0.5 and opposite sides overlap: left then wins over
    // right, and top over bottom.
    if (left && top) {
        return TrackpadCorner::topLeft;
    }
    if (right && top) {
        return TrackpadCorner::topRight;
    }
    if (left && bottom) {
        return TrackpadCorner::bottomLeft;
    }
    if (right && bottom) {
        return TrackpadCorner::bottomRight;
    }
    return std::nullopt;
}

}  // namespace quorelle
