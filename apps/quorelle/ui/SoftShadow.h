#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace quorelle {

// A blurred copy of a shape in one colour, drawn under the shape to lift it off its
// background.
struct SoftShadow {
    QColor color;
    double blurRadius = 0;
    QPointF offset;

    // How far the shadow can reach beyond the shape.
    double reach() const;
    void paint(QPainter& painter, const QPainterPath& shape) const;
};

}  // namespace quorelle
