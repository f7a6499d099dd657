/*
 * Fits a title to its zone in two steps, first a change to the caption style and then an ellipsis,
 * and draws it clipped.
 */
#include "ZoneTitle.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ThemePainting.h"

namespace quorelle {

namespace {

// Keeps the title off the zone's outline and rounded corners.
constexpr double kHorizontalInset = 3;

}  // namespace

void drawZoneTitle(QPainter& painter, const QRectF& zone, const QString& title, TextStyle style) {
    const QRectF room = zone.adjusted(kHorizontalInset, 0, -kHorizontalInset, 0);
    QFont font = ThemePainting::font(style);
    // The replacement keeps the requested weight, so only the other traits of the style change.
    if (QFontMetricsF(font).horizontalAdvance(title) > room.width()) {
        font = ThemePainting::font(AppTheme::caption.weighted(style.weight));
    }
    // A zone narrower than both insets leaves a negative width, hence the floor of zero.
    const QString fitted =
        QFontMetricsF(font).elidedText(title, Qt::ElideRight, std::max(room.width(), 0.0));
    // Restores the caller's clip and font afterwards.
    painter.save();
    painter.setClipRect(zone, Qt::IntersectClip);
    painter.setFont(font);
    painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, fitted);
    painter.restore();
}

}  // namespace quorelle
