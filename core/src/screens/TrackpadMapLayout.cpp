/*
 * Computes where the trackpad map and its corner zones sit, how they look and which zone a point
 * hits. The functions keep no state. mapFrame fits the map into a panel, and zoneFrame places a
 * zone inside the map, measured from the map's top left. zoneAt tests a point against those same
 * frames, so hits agree with the reported layout.
 */
#include "quorelle/screens/TrackpadMapLayout.h"

#include <algorithm>

#include "quorelle/screens/WindowSizing.h"

namespace quorelle::TrackpadMapLayout {

namespace {

constexpr double kMinimumPanelHeight = 160;
constexpr double kMaximumPanelHeight = 330;

bool contains(const Rect& rect, Point point) {
    return point.x >= rect.origin.x && point.x <= rect.origin.x + rect.size.width &&
           point.y >= rect.origin.y && point.y <= rect.origin.y + rect.size.height;
}

}  // namespace

double panelHeight(double contentHeight, double restOfColumnHeight) {
    const double leftAtTheSmallestWindow = WindowSizing::minimumSize.height - restOfColumnHeight;
    // The floor drops below kMinimumPanelHeight when the smallest window has less room: with 100
    // left it is 100, with nothing left it is 0. It stays under kMaximumPanelHeight, as std::clamp
    // requires.
    const double minimum = std::clamp(leftAtTheSmallestWindow, 0.0, kMinimumPanelHeight);
    return std::clamp(contentHeight - restOfColumnHeight, minimum, kMaximumPanelHeight);
}

Rect mapFrame(Size panelSize) {
    // Limiting the width by height times ratio keeps the derived height, width / aspectRatio,
    // within the panel too.
    const double width = std::min({panelSize.height * aspectRatio, panelSize.width, maximumWidth});
    const Point panelCenter{panelSize.width / 2, panelSize.height / 2};
    return Rect::centered(panelCenter, {width, width / aspectRatio});
}

double zoneFactor(double cornerZone) {
    return std::clamp(cornerZone, minimumZoneFactor, maximumZoneFactor);
}

Rect zoneFrame(TrackpadCorner corner, Size mapSize, double cornerZone) {
    const double factor = zoneFactor(cornerZone);
    const Size zone{mapSize.width * factor, mapSize.height * factor};
    const bool isLeft = corner == TrackpadCorner::topLeft || corner == TrackpadCorner::bottomLeft;
    const bool isTop = corner == TrackpadCorner::topLeft || corner == TrackpadCorner::topRight;
    const Point center{isLeft ? zone.width / 2 : mapSize.width - zone.width / 2,
                       isTop ? zone.height / 2 : mapSize.height - zone.height / 2};
    return Rect::centered(center, zone);
}

CornerRadii zoneCornerRadii(TrackpadCorner corner) {
    constexpr double kOuter = 24;
    constexpr double kInner = 8;
    switch (corner) {
        case TrackpadCorner::topLeft:
            // The radii run clockwise from the top left: kOuter lands on the zone corner at the
            // map's own corner, kInner on the one diagonally opposite.
            return {kOuter, 0, kInner, 0};
        case TrackpadCorner::topRight:
            return {0, kOuter, 0, kInner};
        case TrackpadCorner::bottomLeft:
            return {0, kInner, 0, kOuter};
        case TrackpadCorner::bottomRight:
            return {kInner, 0, kOuter, 0};
    }
    return {};
}

std::optional<TrackpadCorner> zoneAt(Point point, Size mapSize, double cornerZone) {
    // The point must be relative to the map, not the panel. Edges count as inside, so a point
    // shared by two zones goes to the earlier one in allTrackpadCorners.
    for (TrackpadCorner corner : allTrackpadCorners) {
        if (contains(zoneFrame(corner, mapSize, cornerZone), point)) {
            return corner;
        }
    }
    return std::nullopt;
}

ZoneAppearance zoneAppearance(bool isSelected, double selectedOutlineWidth) {
    constexpr TextStyle kTitleFont = AppTheme::subheadline.weighted(FontWeight::semibold);
    if (isSelected) {
        return {
            .fill = AppTheme::accent.withOpacity(0.15),
            .titleFont = kTitleFont,
            .titleColor = {16, 95, 90},
            .outline = {AppTheme::accent.withOpacity(0.8), selectedOutlineWidth, std::nullopt},
            .halo = ZoneOutline{AppTheme::accent.withOpacity(0.22), 3, std::nullopt},
        };
    }
    // selectedOutlineWidth has no effect here; an unselected outline is 1 wide.
    return {
        .fill = AppTheme::white.withOpacity(0.46),
        .titleFont = kTitleFont,
        .titleColor = AppTheme::muted,
        .outline = {AppTheme::muted.withOpacity(0.5), 1, std::pair{4.0, 3.0}},
        .halo = std::nullopt,
    };
}

}  // namespace quorelle::TrackpadMapLayout
