#pragma once

#include <optional>

#include "ItemGridView.h"
#include "SoftShadow.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

// The drawing of the trackpad with its four corner zones, the selected one highlighted. A
// left click in a zone selects its corner; the bare surface between the zones ignores clicks.
// With the keyboard, the arrows go from zone to zone and Space or Enter select (ItemGridView).
// The widget leaves room around the drawing for its shadow.
class TrackpadMapView : public ItemGridView {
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

    int itemCount() const override;
    QRectF itemRect(int index) const override;
    QString itemName(int index) const override;

  Q_SIGNALS:
    void cornerClicked(TrackpadCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintBody(QPainter& painter) const;
    void paintZone(QPainter& painter, TrackpadCorner corner) const;

    SoftShadow shadow_;
    TrackpadCorner selectedCorner_ = TrackpadCorner::topLeft;
    double cornerZone_ = 0;
};

}  // namespace quorelle
