#include "TrackpadMapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <string_view>

#include "ThemePainting.h"
#include "TrackpadPainting.h"
#include "ZoneTitle.h"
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
    setGeometry(body.toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

QRectF TrackpadMapView::bodyRect() const {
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
    const QRectF zone = zoneRect(corner).toRect();
    TrackpadPainting::paintZoneFill(painter, zone, corner, look);
    painter.setPen(ThemePainting::color(look.titleColor));
    const std::string_view title = displayTitle(corner);
    drawZoneTitle(painter, zone,
                  QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                  look.titleFont);
    TrackpadPainting::paintZoneOutline(painter, zone, corner, look);
}

std::optional<TrackpadCorner> TrackpadMapView::zoneAt(const QPointF& position) const {
    const QRectF body = bodyRect();
    return TrackpadMapLayout::zoneAt(ThemePainting::point(position - body.topLeft()),
                                     ThemePainting::size(body.size()), cornerZone_);
}

void TrackpadMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedZone_ = zoneAt(event->position());
    }
    event->accept();
}

// A click is a left-button press and release in the same zone.
void TrackpadMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const std::optional<TrackpadCorner> zone = zoneAt(event->position());
    if (zone && zone == pressedZone_) {
        Q_EMIT cornerClicked(*zone);
    }
    pressedZone_.reset();
}

}  // namespace quorelle
