/*
 * Draws a dividing line by making the whole widget as thin as the line and filling it with one
 * colour.
 */
#include "DividerLine.h"

#include <QPainter>

#include "ThemePainting.h"

namespace quorelle {

DividerLine::DividerLine(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    const int thickness = static_cast<int>(AppTheme::borderWidth);
    // The layout may stretch only the length, never the thickness.
    if (orientation == Qt::Horizontal) {
        setFixedHeight(thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(thickness);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void DividerLine::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), ThemePainting::color(AppTheme::line));
}

}  // namespace quorelle
