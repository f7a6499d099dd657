#pragma once

namespace quorelle {

// A position in normalized trackpad coordinates: x from 0 (left) to 1 (right), y from 0
// (bottom) to 1 (top).
struct TrackpadPoint {
    double x = 0;
    double y = 0;

    bool operator==(const TrackpadPoint&) const = default;
};

double distance(TrackpadPoint a, TrackpadPoint b);

}  // namespace quorelle
