#pragma once

#include <QWidget>

#include "SystemSymbol.h"
#include "quorelle/screens/SymbolTileStyle.h"

namespace quorelle {

// A system symbol centred on a small tinted rounded square.
class SymbolTile : public QWidget {
    Q_OBJECT

  public:
    SymbolTile(const SymbolTileStyle& style, QWidget* parent = nullptr);

    void setSymbol(SystemSymbol symbol);
    SystemSymbol symbol() const { return symbol_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SymbolTileStyle style_;
    SystemSymbol symbol_ = SystemSymbol::square;
};

}  // namespace quorelle
