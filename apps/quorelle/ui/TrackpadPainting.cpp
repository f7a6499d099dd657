#include "TrackpadPainting.h"

#include <QPainter>
#include <algorithm>
#include <string_view>

#include "ContinuousRoundedRect.h"
#include "FocusRing.h"
#include "SoftShadow.h"
#include "ThemePainting.h"
#include "ZoneTitle.h"

namespace quorelle::TrackpadPainting {

namespace {

QPen outlinePen(const TrackpadMapLayout::ZoneOutline& outline) {
    QPen pen(ThemePainting::color(outline.color), outline.width);
    if (outline.dash) {
        // Qt measures dashes in line widths.
        pen.setDashPattern(
            {outline.dash->first / outline.width, outline.dash->second / outline.width});
    }
    return pen;
}

}  // namespace

void paintBody(QPainter& painter, const QRectF& body, double cornerRadius,
               const SoftShadow& shadow) {
    const QPainterPath outline =
        continuousRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    shadow.paint(painter, outline);
    painter.fillPath(outline, ThemePainting::gradient(AppTheme::trackpadFill, body));
    painter.setPen(QPen(ThemePainting::color(TrackpadMapLayout::bodyOutline), 1));
    painter.drawPath(outline);
}

// The title between the fill and the outline, so that the outline stays crisp over it; the zone
// on whole pixels and its outline half a pixel in, so that thin and dashed lines cover whole
// pixels.
void paintZone(QPainter& painter, const QRectF& zone, TrackpadCorner corner,
               const TrackpadMapLayout::ZoneAppearance& look) {
    const CornerRadii radii = TrackpadMapLayout::zoneCornerRadii(corner);
    const QRectF pixels = zone.toRect();
    painter.fillPath(continuousRoundedRect(pixels, radii), ThemePainting::color(look.fill));
    painter.setPen(ThemePainting::color(look.titleColor));
    drawZoneTitle(painter, pixels, zoneName(corner), look.titleFont);
    const QPainterPath outline =
        continuousRoundedRect(pixels.adjusted(0.5, 0.5, -0.5, -0.5), radii);
    painter.strokePath(outline, outlinePen(look.outline));
    if (look.halo) {
        painter.strokePath(outline, outlinePen(*look.halo));
    }
}

// Apart from the zone's own outline, which a selected zone draws in the accent already.
void paintZoneFocusRing(QPainter& painter, const QRectF& zone, TrackpadCorner corner) {
    const double inset = TrackpadMapLayout::zoneFocusRingInset;
    CornerRadii radii = TrackpadMapLayout::zoneCornerRadii(corner);
    for (double* radius :
         {&radii.topLeft, &radii.topRight, &radii.bottomRight, &radii.bottomLeft}) {
        *radius = std::max(*radius - inset, 0.0);
    }
    FocusRing::paint(painter,
                     continuousRoundedRect(
                         zone.toRect().toRectF().adjusted(inset, inset, -inset, -inset), radii));
}

TrackpadCorner cornerAt(int index) {
    return allTrackpadCorners.at(static_cast<std::size_t>(index));
}

int indexOf(TrackpadCorner corner) {
    const auto found = std::find(allTrackpadCorners.begin(), allTrackpadCorners.end(), corner);
    return static_cast<int>(found - allTrackpadCorners.begin());
}

QString zoneName(TrackpadCorner corner) {
    const std::string_view title = displayTitle(corner);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

}  // namespace quorelle::TrackpadPainting
