#include "TrackpadPainting.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "SoftShadow.h"
#include "ThemePainting.h"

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

void paintZoneFill(QPainter& painter, const QRectF& zone, TrackpadCorner corner,
                   const TrackpadMapLayout::ZoneAppearance& look) {
    painter.fillPath(continuousRoundedRect(zone, TrackpadMapLayout::zoneCornerRadii(corner)),
                     ThemePainting::color(look.fill));
}

// Half a pixel in, so that the outline covers whole pixels.
void paintZoneOutline(QPainter& painter, const QRectF& zone, TrackpadCorner corner,
                      const TrackpadMapLayout::ZoneAppearance& look) {
    const QPainterPath outline = continuousRoundedRect(zone.adjusted(0.5, 0.5, -0.5, -0.5),
                                                       TrackpadMapLayout::zoneCornerRadii(corner));
    painter.strokePath(outline, outlinePen(look.outline));
    if (look.halo) {
        painter.strokePath(outline, outlinePen(*look.halo));
    }
}

}  // namespace quorelle::TrackpadPainting
