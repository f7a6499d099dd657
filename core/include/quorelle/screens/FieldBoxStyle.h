#pragma once

#include "quorelle/screens/AppTheme.h"

namespace quorelle {

// The rounded, outlined box around one input: a text field, an editor, a value.
struct FieldBoxStyle {
    Rgba fill;
    double cornerRadius = 0;
    // Between the box's edge and its input, on both sides.
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double minimumHeight = 0;
};

}  // namespace quorelle
