/*
 * Draws a trackpad with four corner zones inside a widget made larger than the drawing, so that
 * the shadow isn't clipped. setBodyGeometry adds the shadow margin and bodyRect takes it off
 * again; zones, painting and click tests all go through bodyRect. A click only emits
 * cornerClicked, and the highlight moves when setState is called.
 */
#include "TrackpadMapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ThemePainting.h"
#include "TrackpadPainting.h"
#include "ZoneClick.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

TrackpadMapView::TrackpadMapView(QWidget* parent)
    : QWidget(parent), shadow_{ThemePainting::color(AppTheme::ink.withOpacity(0.08)), 8, {0, 1}} {}

void TrackpadMapView::setState(TrackpadCorner selectedCorner, double cornerZone) {
    selectedCorner_ = selectedCorner;
    cornerZone_ = cornerZone;
    update();
}

void TrackpadMapView::setBodyGeometry(const QRectF& body) {
    const int margin = static_cast<int>(std::ceil(shadow_.reach()));
    // With a reach of 8.3 the margin is 9. A body at (10.4, 20.2) sized 100 by 60 grows outwards
    // to whole pixels, (10, 20) and 101 by 61, so the widget gets (1, 11) and 119 by 79.
    setGeometry(body.toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

QRectF TrackpadMapView::bodyRect() const {
    // Has to be the same margin as in setBodyGeometry, or the drawing shifts within the widget.
    const double margin = std::ceil(shadow_.reach());
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

QRectF TrackpadMapView::zoneRect(TrackpadCorner corner) const {
    const QRectF body = bodyRect();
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
}

void TrackpadMapView::paintBody(QPainter& painter) const {
    TrackpadPainting::paintBody(painter, bodyRect(), TrackpadMapLayout::bodyCornerRadius, shadow_);
}

void TrackpadMapView::paintZone(QPainter& painter, TrackpadCorner corner) const {
    const TrackpadMapLayout::ZoneAppearance look =
        TrackpadMapLayout::zoneAppearance(corner == selectedCorner_);
    TrackpadPainting::paintZone(painter, zoneRect(corner), corner, look);
}

void TrackpadMapView::mousePressEvent(QMouseEvent* event) {
    click_.press(*event, bodyRect(), cornerZone_);
    // Accepting the press keeps it from going on to the parent widget.
    event->accept();
}

void TrackpadMapView::mouseReleaseEvent(QMouseEvent* event) {
    // The release is tested against the body and zone size of that moment, which may have changed
    // since the press.
    if (const std::optional<TrackpadCorner> zone =
            click_.release(*event, bodyRect(), cornerZone_)) {
        Q_EMIT cornerClicked(*zone);
    }
}

}  // namespace quorelle
