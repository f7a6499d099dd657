#pragma once

#include <QString>

#include "quorelle/screens/AppTheme.h"

class QPainter;
class QRectF;

namespace quorelle {

// Draws a corner zone's title centred on one line inside the zone. A small zone gets the
// smallest text role, and a title that still does not fit ends in "…": a title is never
// wrapped into fragments or drawn outside its zone.
void drawZoneTitle(QPainter& painter, const QRectF& zone, const QString& title, TextStyle style);

}  // namespace quorelle
