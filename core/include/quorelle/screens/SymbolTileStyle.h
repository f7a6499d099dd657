#pragma once

#include "quorelle/screens/AppTheme.h"

namespace quorelle {

// A system symbol centred on a small tinted square with rounded corners.
struct SymbolTileStyle {
    double size = 0;
    double cornerRadius = 0;
    Rgba fill;
    Rgba symbolColor;
    double symbolSize = 0;
};

}  // namespace quorelle
