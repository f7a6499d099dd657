#pragma once

#include <QString>
#include <QStringList>

#include "quorelle/screens/AppTheme.h"

class QPainter;
class QRectF;

namespace quorelle {

// How a zone's title is set: its text style and its lines.
struct ZoneTitleSetting {
    TextStyle style;
    QStringList lines;
};

// The largest setting of `title` that shows it whole inside `zone`: on one line in `style`, on
// two lines (broken between words) in `style`, then the same in the smallest text role, so that
// a small drawing still names its corners in full. Only a zone too small for all of them gets
// one line in the smallest role ending in "…": a title is never drawn outside its zone.
ZoneTitleSetting fitZoneTitle(const QRectF& zone, const QString& title, TextStyle style);

// Draws the title centred in the zone, set by fitZoneTitle.
void drawZoneTitle(QPainter& painter, const QRectF& zone, const QString& title, TextStyle style);

}  // namespace quorelle
