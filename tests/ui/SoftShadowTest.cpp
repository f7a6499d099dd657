#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "SoftShadow.h"

namespace quorelle {
namespace {

QImage paintShadow(const SoftShadow& shadow, const QRectF& shape, double devicePixelRatio) {
    QImage image(QSize(120, 100) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterPath path;
    path.addRoundedRect(shape, 6, 6);
    shadow.paint(painter, path);
    return image;
}

// One shadow reused across repaints draws what a new one would, whatever changed in between:
// the place, the size or the pixel ratio.
TEST(SoftShadowTest, ReusedShadowMatchesAFreshOneAfterEveryChange) {
    const QColor color(0, 0, 0, 60);
    const SoftShadow reused(color, 8, {0, 1});
    const struct {
        const char* change;
        QRectF shape;
        double devicePixelRatio;
    } repaints[] = {
        {"first paint", {20, 20, 40, 30}, 1},
        {"same again", {20, 20, 40, 30}, 1},
        {"moved", {35.5, 30, 40, 30}, 1},
        {"larger", {20, 20, 70, 50}, 1},
        {"higher pixel ratio", {20, 20, 70, 50}, 2},
        {"back to the first", {20, 20, 40, 30}, 1},
    };
    for (const auto& repaint : repaints) {
        const QImage drawn = paintShadow(reused, repaint.shape, repaint.devicePixelRatio);
        const QImage expected =
            paintShadow(SoftShadow(color, 8, {0, 1}), repaint.shape, repaint.devicePixelRatio);
        EXPECT_EQ(drawn, expected) << repaint.change;
        // Something was drawn, reaching beyond the shape's edge.
        const QPoint belowShape =
            (repaint.shape.bottomLeft() + QPointF(repaint.shape.width() / 2, 3)).toPoint() *
            repaint.devicePixelRatio;
        EXPECT_LT(qGray(drawn.pixel(belowShape)), 255) << repaint.change;
    }
}

}  // namespace
}  // namespace quorelle
