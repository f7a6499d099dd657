/*
 * Draws the trackpad with its corner zones and reports a chosen zone as a corner. ItemGridView
 * deals in item indexes; cornerAt and indexOf translate them through allTrackpadCorners, so an
 * index means the same corner in selection, naming and painting. Zone geometry comes from zoneRect
 * alone, which keeps the painted zones, the focus ring and the item rectangles in step.
 */
#include "TrackpadMapView.h"

#include <QPainter>
#include <cmath>

#include "ThemePainting.h"
#include "TrackpadPainting.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

using TrackpadPainting::cornerAt;
using TrackpadPainting::indexOf;

TrackpadMapView::TrackpadMapView(QWidget* parent)
    : ItemGridView(2, QAccessible::Grouping, QAccessible::RadioButton, parent),
      shadow_{ThemePainting::color(AppTheme::ink.withOpacity(TrackpadMapLayout::bodyShadowOpacity)),
              TrackpadMapLayout::bodyShadowRadius,
              {0, TrackpadMapLayout::bodyShadowOffset}} {
    setAccessibleName(QStringLiteral("Trackpad corners"));
    connect(this, &ItemGridView::itemChosen, this,
            [this](int index) { Q_EMIT cornerClicked(cornerAt(index)); });
}

void TrackpadMapView::setState(TrackpadCorner selectedCorner, double cornerZone) {
    selectedCorner_ = selectedCorner;
    cornerZone_ = cornerZone;
    setChosenItem(indexOf(selectedCorner));
    update();
}

int TrackpadMapView::itemCount() const {
    return static_cast<int>(allTrackpadCorners.size());
}

QRectF TrackpadMapView::itemRect(int index) const {
    return zoneRect(cornerAt(index));
}

QString TrackpadMapView::itemName(int index) const {
    return TrackpadPainting::zoneName(cornerAt(index));
}

// Grows the widget by the margin that bodyRect takes off again, so both must round the shadow's
// reach alike. With a reach of 17.2 the margin is 18: a 300 by 200 body at (100, 100) gives a 336
// by 236 widget at (82, 82), whose bodyRect is 300 by 200 at (18, 18). A fractional body is first
// widened to whole pixels.
void TrackpadMapView::setBodyGeometry(const QRectF& body) {
    const int margin = static_cast<int>(std::ceil(shadow_.reach()));
    setGeometry(body.toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

QRectF TrackpadMapView::bodyRect() const {
    const double margin = std::ceil(shadow_.reach());
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

QRectF TrackpadMapView::zoneRect(TrackpadCorner corner) const {
    const QRectF body = bodyRect();
    // The layout is given only the body's size, so its frame is relative to the body's corner and
    // still has to be moved past the shadow margin.
    const Rect zone =
        TrackpadMapLayout::zoneFrame(corner, ThemePainting::size(body.size()), cornerZone_);
    return ThemePainting::rect(zone).translated(body.topLeft());
}

void TrackpadMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBody(painter);
    for (TrackpadCorner corner : allTrackpadCorners) {
        paintZone(painter, corner);
    }
    // Painted after all the zones, so that no neighbouring zone's fill or outline covers the ring.
    if (const std::optional<int> focused = focusRingItem()) {
        TrackpadPainting::paintZoneFocusRing(painter, zoneRect(cornerAt(*focused)),
                                             cornerAt(*focused));
    }
}

void TrackpadMapView::paintBody(QPainter& painter) const {
    TrackpadPainting::paintBody(painter, bodyRect(), TrackpadMapLayout::bodyCornerRadius, shadow_);
}

void TrackpadMapView::paintZone(QPainter& painter, TrackpadCorner corner) const {
    const TrackpadMapLayout::ZoneAppearance look =
        TrackpadMapLayout::zoneAppearance(corner == selectedCorner_);
    TrackpadPainting::paintZone(painter, zoneRect(corner), corner, look);
}

}  // namespace quorelle
