#pragma once

#include <QWidget>
#include <optional>

#include "SoftShadow.h"
#include "ZoneClick.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

// The drawing of the trackpad with its four corner zones, the selected one highlighted. A
// left click in a zone selects its corner; the bare surface between the zones ignores clicks.
// The widget leaves room around the drawing for its shadow.
class TrackpadMapView : public QWidget {
    Q_OBJECT

  public:
    explicit TrackpadMapView(QWidget* parent = nullptr);

    void setState(TrackpadCorner selectedCorner, double cornerZone);

    // Places the drawing at `body`, in the parent's coordinates.
    void setBodyGeometry(const QRectF& body);
    // Where the trackpad itself is drawn, in this widget's coordinates.
    QRectF bodyRect() const;
    // A zone in this widget's coordinates.
    QRectF zoneRect(TrackpadCorner corner) const;

  Q_SIGNALS:
    void cornerClicked(TrackpadCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void paintBody(QPainter& painter) const;
    void paintZone(QPainter& painter, TrackpadCorner corner) const;

    SoftShadow shadow_;
    TrackpadCorner selectedCorner_ = TrackpadCorner::topLeft;
    double cornerZone_ = 0;
    ZoneClick click_;
};

}  // namespace quorelle
