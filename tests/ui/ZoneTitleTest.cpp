#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ZoneTitle.h"

namespace quorelle {
namespace {

struct Ink {
    int inside = 0;
    int outside = 0;
};

// Draws the title into `zone` on a white canvas and counts the inked pixels in and out of it.
Ink inkOfTitle(const QRectF& zone, const QString& title) {
    QImage canvas(200, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setPen(Qt::black);
        drawZoneTitle(painter, zone, title, AppTheme::subheadline.weighted(FontWeight::semibold));
    }
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixelColor(x, y) != QColor(Qt::white)) {
                (zone.contains(QPointF(x + 0.5, y + 0.5)) ? ink.inside : ink.outside) += 1;
            }
        }
    }
    return ink;
}

// The smallest zones of the main window's drawing at its smallest size are about 33 x 24
// points; a title used to wrap over them and spill out in fragments.
TEST(ZoneTitleTest, TitleStaysInsideItsZoneWhateverItsSize) {
    // A zone too narrow for even "…" shows nothing rather than something outside it.
    const struct {
        QRectF zone;
        bool showsTitle;
    } cases[] = {{{60, 30, 120, 40}, true},
                 {{60, 30, 60, 24}, true},
                 {{60, 30, 33, 24}, true},
                 {{60, 30, 12, 12}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone.width());
        const Ink ink = inkOfTitle(c.zone, QStringLiteral("Bottom Right"));
        EXPECT_EQ(ink.outside, 0);
        EXPECT_EQ(ink.inside > 0, c.showsTitle);
    }
}

}  // namespace
}  // namespace quorelle
