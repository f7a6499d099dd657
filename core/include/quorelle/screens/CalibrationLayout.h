#pragma once

#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/Geometry.h"

namespace quorelle {

// The calibration sheet's measures, its few colours of its own, and where its trackpad drawing
// puts the gesture callout, so that its views only paint.
namespace CalibrationLayout {

inline constexpr double contentPadding = 24;
inline constexpr double rowSpacing = 18;
inline constexpr double headerTitleSpacing = 4;

inline constexpr Rgba badgeText{22, 100, 95};
inline constexpr TextStyle badgeFont = AppTheme::callout.weighted(FontWeight::semibold);
inline constexpr double badgeHorizontalPadding = 12;
inline constexpr double badgeVerticalPadding = 8;

inline constexpr double previewPadding = 16;
// What the trackpad drawing asks for, before the sheet gives it the room there is.
inline constexpr Size previewPreferredSize{672, 290};
inline constexpr double bodyCornerRadius = 24;
inline constexpr double selectedZoneOutlineWidth = 1;

inline constexpr TextStyle calloutFont = AppTheme::subheadline.weighted(FontWeight::bold);
inline constexpr double calloutHorizontalPadding = 14;
inline constexpr double calloutVerticalPadding = 7;
inline constexpr double calloutShadowOpacity = 0.22;
inline constexpr double calloutShadowRadius = 10;
inline constexpr double calloutShadowOffset = 6;
// A callout grows from this scale as it fades in and shrinks back to it as it fades out.
inline constexpr double calloutHiddenScale = 0.96;
inline constexpr double calloutAppearSeconds = 0.15;
inline constexpr double calloutDisappearSeconds = 0.35;

inline constexpr double panelPadding = 18;
inline constexpr double panelSpacing = 16;
inline constexpr double panelTitleSpacing = 4;

inline constexpr double sliderFieldSpacing = 6;
inline constexpr double sliderHeight = 22;
inline constexpr double sliderTrackHeight = 5;
inline constexpr Rgba sliderTrack{223, 229, 236};
inline constexpr double sliderThumbDiameter = 18;
inline constexpr Rgba sliderThumbOutline{198, 206, 216};
inline constexpr double sliderThumbShadowOpacity = 0.14;
inline constexpr double sliderThumbShadowRadius = 3;
inline constexpr double sliderThumbShadowOffset = 1;

// Where the callout of a gesture in `corner` is centred, in a drawing of `trackpadSize`: just
// inside the zone, towards the middle of the trackpad, and never closer than 20 points to the
// top or bottom edge.
Point calloutPosition(TrackpadCorner corner, Size trackpadSize, double cornerZone);

}  // namespace CalibrationLayout

}  // namespace quorelle
