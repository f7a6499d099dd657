#pragma once

#include <optional>
#include <utility>

#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/Geometry.h"

namespace quorelle {

// The main window's trackpad drawing: how big it is, where its four corner zones lie and how
// each zone looks.
namespace TrackpadMapLayout {

// Width over height of the drawn trackpad.
inline constexpr double aspectRatio = 315.0 / 226.0;
inline constexpr double maximumWidth = 620;
inline constexpr double bodyCornerRadius = 26;
inline constexpr Rgba bodyOutline{198, 206, 216};
// The soft shadow of `ink` under the body, in the calibration drawing too.
inline constexpr double bodyShadowOpacity = 0.08;
inline constexpr double bodyShadowRadius = 8;
inline constexpr double bodyShadowOffset = 1;
inline constexpr double minimumZoneFactor = 0.12;
inline constexpr double maximumZoneFactor = 0.40;
inline constexpr double selectedZoneOutlineWidth = 1.5;
// Keeps a zone's title off its outline and rounded corners.
inline constexpr double zoneTitleHorizontalInset = 3;
inline constexpr double zoneTitleVerticalInset = 2;
// The focus ring runs this far inside the zone's outline, which a selected zone draws in the
// accent already.
inline constexpr double zoneFocusRingInset = 4;

// The height of the drawing's panel for a window content `contentHeight` points high, of which
// the rest of the column takes `restOfColumnHeight`: the header, any notices, the slots and the
// table at the heights their text gives them, the spacing between the sections, the column's
// padding and the panel's own padding (the section around the panel is this plus twice that
// padding). The panel takes what the rest leaves, up to 330 points; it keeps at least 160, and
// gives up more only as far as the smallest window needs to still hold every section.
double panelHeight(double contentHeight, double restOfColumnHeight);

// The drawing centred in a panel of `panelSize`.
Rect mapFrame(Size panelSize);

// The stored corner zone limited to what the drawing can show; the stored value stays.
double zoneFactor(double cornerZone);

// A corner's zone inside a drawing of `mapSize`, in the drawing's own coordinates.
Rect zoneFrame(TrackpadCorner corner, Size mapSize, double cornerZone);

// Round on the trackpad's corner, less round on the opposite one, square elsewhere.
CornerRadii zoneCornerRadii(TrackpadCorner corner);

// The corner whose zone holds `point`, a point of the drawing; none on the bare body.
std::optional<TrackpadCorner> zoneAt(Point point, Size mapSize, double cornerZone);

struct ZoneOutline {
    Rgba color;
    double width = 1;
    // Drawn and gap lengths; none for a solid line.
    std::optional<std::pair<double, double>> dash;
};

struct ZoneAppearance {
    Rgba fill;
    TextStyle titleFont;
    Rgba titleColor;
    ZoneOutline outline;
    // A wider line on the same outline, under it; none when not selected.
    std::optional<ZoneOutline> halo;
};

// The calibration drawing outlines its selected zone more thinly, hence the width.
ZoneAppearance zoneAppearance(bool isSelected,
                              double selectedOutlineWidth = selectedZoneOutlineWidth);

}  // namespace TrackpadMapLayout

}  // namespace quorelle
