/*
 * Paints a rounded square and a symbol in its middle, both from the Style given at construction.
 * The widget's size is fixed to the style's size, which lets paintEvent place the symbol by the
 * style's numbers alone. Changing the symbol only needs a repaint, and setting the same one again
 * does nothing.
 */
#include "SymbolTile.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ThemePainting.h"

namespace quorelle {

SymbolTile::SymbolTile(const Style& style, QWidget* parent) : QWidget(parent), style_(style) {
    setFixedSize(style.size, style.size);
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
    const QPixmap symbol = renderSystemSymbol(symbol_, ThemePainting::color(style_.symbolColor),
                                              style_.symbolSize, devicePixelRatioF());
    // Integer division: a tile of 42 with a symbol of 18 gives an offset of 12 on each side.
    const int offset = (style_.size - style_.symbolSize) / 2;
    painter.drawPixmap(offset, offset, symbol);
}

}  // namespace quorelle
