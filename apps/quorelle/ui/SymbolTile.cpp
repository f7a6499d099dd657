/*
 * Paints a rounded square with a symbol in its middle, both taken from a style that is copied when
 * the tile is built and also fixes the widget's size. Setting the symbol it already has costs no
 * repaint.
 */
#include "SymbolTile.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ThemePainting.h"

namespace quorelle {

SymbolTile::SymbolTile(const SymbolTileStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
    const int size = static_cast<int>(style.size);
    setFixedSize(size, size);
}

void SymbolTile::setSymbol(SystemSymbol symbol) {
    if (symbol_ != symbol) {
        symbol_ = symbol;
        update();
    }
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(QRectF(rect()), style_.cornerRadius),
                     ThemePainting::color(style_.fill));
    const int symbolSize = static_cast<int>(style_.symbolSize);
    const QPixmap symbol = renderSystemSymbol(symbol_, ThemePainting::color(style_.symbolColor),
                                              symbolSize, devicePixelRatioF());
    // A tile of 36 with a symbol of 18 leaves (36 - 18) / 2 = 9 on each side.
    const int offset = (static_cast<int>(style_.size) - symbolSize) / 2;
    painter.drawPixmap(offset, offset, symbol);
}

}  // namespace quorelle
