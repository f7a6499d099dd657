#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quorelle/gesture/TrackpadPoint.h"

namespace quorelle {

// Declaration order is also the priority order of the corner lookup.
enum class TrackpadCorner { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr std::array<TrackpadCorner, 4> allTrackpadCorners{
    TrackpadCorner::topLeft, TrackpadCorner::topRight, TrackpadCorner::bottomLeft,
    TrackpadCorner::bottomRight};

std::string_view rawValue(TrackpadCorner corner);
std::string_view displayTitle(TrackpadCorner corner);
// Matches the four raw strings exactly; anything else is no corner.
std::optional<TrackpadCorner> trackpadCornerFromRawValue(std::string_view raw);

// The corner whose zone holds the point, or none; zones are squares of side `cornerZone`
// measured from each edge, all comparisons inclusive, earlier corners winning overlaps.
std::optional<TrackpadCorner> corner(TrackpadPoint at, double cornerZone);

}  // namespace quorelle
