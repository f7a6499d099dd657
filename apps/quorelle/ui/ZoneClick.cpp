/*
 * Turns a press and a release into a clicked zone: the press stores the zone under the pointer,
 * and the release looks up its own zone, compares the two and clears the store for the next click.
 */
#include "ZoneClick.h"

#include <QMouseEvent>

#include "ThemePainting.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

namespace {

std::optional<TrackpadCorner> zoneAt(const QPointF& position, const QRectF& body,
                                     double cornerZone) {
    // Positions count from the body's corner: with the body at (10, 20), a pointer at (15, 30)
    // becomes (5, 10).
    return TrackpadMapLayout::zoneAt(ThemePainting::point(position - body.topLeft()),
                                     ThemePainting::size(body.size()), cornerZone);
}

}  // namespace

void ZoneClick::press(const QMouseEvent& event, const QRectF& body, double cornerZone) {
    if (event.button() == Qt::LeftButton) {
        pressedZone_ = zoneAt(event.position(), body, cornerZone);
    }
}

std::optional<TrackpadCorner> ZoneClick::release(const QMouseEvent& event, const QRectF& body,
                                                 double cornerZone) {
    if (event.button() != Qt::LeftButton) {
        return std::nullopt;
    }
    const std::optional<TrackpadCorner> zone = zoneAt(event.position(), body, cornerZone);
    // Two empty optionals compare equal, so the equality alone would not rule out the bare
    // surface.
    const bool isClick = zone && zone == pressedZone_;
    pressedZone_.reset();
    return isClick ? zone : std::nullopt;
}

}  // namespace quorelle
