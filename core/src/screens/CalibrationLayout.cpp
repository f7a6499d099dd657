/*
 * Places a corner's callout in the middle of the corner zone's width and just past its inner edge
 * in height.
 */
#include "quorelle/screens/CalibrationLayout.h"

#include <algorithm>

#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle::CalibrationLayout {

namespace {

constexpr double kCalloutOffset = 24;
constexpr double kCalloutEdgeDistance = 20;

}  // namespace

Point calloutPosition(TrackpadCorner corner, Size trackpadSize, double cornerZone) {
    const double factor = TrackpadMapLayout::zoneFactor(cornerZone);
    const double width = trackpadSize.width;
    const double height = trackpadSize.height;
    const bool isLeft = corner == TrackpadCorner::topLeft || corner == TrackpadCorner::bottomLeft;
    const bool isTop = corner == TrackpadCorner::topLeft || corner == TrackpadCorner::topRight;
    const double x = isLeft ? width * factor / 2 : width * (1 - factor / 2);
    // At height 200, a factor of 0.3 gives y = 84 at the top and 116 at the bottom. A factor of
    // 0.9 would give 204 at the top, beyond the trackpad, so the limit holds it at 180.
    const double y = isTop
                         ? std::min(height * factor + kCalloutOffset, height - kCalloutEdgeDistance)
                         : std::max(height * (1 - factor) - kCalloutOffset, kCalloutEdgeDistance);
    return {x, y};
}

}  // namespace quorelle::CalibrationLayout
