/*
 * Declares a fixed-size tile whose look is copied in at construction and cannot be changed later,
 * while its symbol can.
 */
#pragma once

#include <QWidget>

#include "SystemSymbol.h"
#include "quorelle/screens/AppTheme.h"

namespace quorelle {

// A system symbol centred on a small tinted rounded square.
class SymbolTile : public QWidget {
    Q_OBJECT

  public:
    // Sizes are in logical pixels; symbolSize should not exceed size, or the symbol starts outside
    // the tile.
    struct Style {
        int size;
        double cornerRadius;
        Rgba fill;
        Rgba symbolColor;
        int symbolSize;
    };

    SymbolTile(const Style& style, QWidget* parent = nullptr);

    void setSymbol(SystemSymbol symbol);
    SystemSymbol symbol() const { return symbol_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Style style_;
    SystemSymbol symbol_ = SystemSymbol::square;
};

}  // namespace quorelle
