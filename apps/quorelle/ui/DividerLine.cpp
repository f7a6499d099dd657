/*
 * Draws a line one pixel thick in the theme's line colour; the orientation fixes the thickness,
 * and the other direction expands to the length the layout gives it.
 */
#include "DividerLine.h"

#include <QPainter>

#include "ThemePainting.h"

namespace quorelle {

DividerLine::DividerLine(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void DividerLine::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), ThemePainting::color(AppTheme::line));
}

}  // namespace quorelle
