#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

class QPainter;

namespace quorelle {

// A blurred copy of a shape in one colour, drawn under the shape to lift it off its
// background. Blurring is slow, so the last blurred shape is kept until the shape (other
// than by moving) or the device pixel ratio changes.
class SoftShadow {
  public:
    SoftShadow(const QColor& color, double blurRadius, const QPointF& offset);

    // How far the shadow can reach beyond the shape.
    double reach() const;
    void paint(QPainter& painter, const QPainterPath& shape) const;

  private:
    QImage render(const QPainterPath& shapeAtOrigin, double scale) const;

    QColor color_;
    double blurRadius_;
    QPointF offset_;
    mutable QPainterPath cachedShape_;
    mutable double cachedScale_ = 0;
    mutable QImage cachedImage_;
};

}  // namespace quorelle
