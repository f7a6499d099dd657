#pragma once

#include <QRectF>

#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/screens/TrackpadMapLayout.h"

class QPainter;

namespace quorelle {

class SoftShadow;

// The pieces every drawing of the trackpad shares: its surface and the shape of a corner
// zone. Each drawing places the zones and their titles itself.
namespace TrackpadPainting {

// The surface filling `body`, lifted by `shadow`.
void paintBody(QPainter& painter, const QRectF& body, double cornerRadius,
               const SoftShadow& shadow);
// `zone` should lie on whole pixels, so that thin and dashed lines stay crisp.
void paintZoneFill(QPainter& painter, const QRectF& zone, TrackpadCorner corner,
                   const TrackpadMapLayout::ZoneAppearance& look);
// Drawn after the zone's title.
void paintZoneOutline(QPainter& painter, const QRectF& zone, TrackpadCorner corner,
                      const TrackpadMapLayout::ZoneAppearance& look);

}  // namespace TrackpadPainting

}  // namespace quorelle
