#pragma once

#include <QRectF>
#include <QString>

#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/screens/TrackpadMapLayout.h"

class QPainter;

namespace quorelle {

class SoftShadow;

// The pieces every drawing of the trackpad shares: its surface and its corner zones. Each
// drawing places the zones itself.
namespace TrackpadPainting {

// The surface filling `body`, lifted by `shadow`.
void paintBody(QPainter& painter, const QRectF& body, double cornerRadius,
               const SoftShadow& shadow);
// A corner zone with its fill, its title fitted inside it and its outline.
void paintZone(QPainter& painter, const QRectF& zone, TrackpadCorner corner,
               const TrackpadMapLayout::ZoneAppearance& look);
// The focus ring just inside a zone's outline.
void paintZoneFocusRing(QPainter& painter, const QRectF& zone, TrackpadCorner corner);

// The zones as items of a drawing, in the order of allTrackpadCorners: two rows of two.
TrackpadCorner cornerAt(int index);
int indexOf(TrackpadCorner corner);
QString zoneName(TrackpadCorner corner);

}  // namespace TrackpadPainting

}  // namespace quorelle
