#pragma once

#include <string>

#include "quorelle/gesture/TapPattern.h"
#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/Geometry.h"

namespace quorelle {

// The small tile at the start of an action row that says how many taps the slot takes.
struct TapCountBadge {
    static constexpr Size size{64, 48};
    static constexpr TextStyle font{12, FontWeight::semibold};
    // On the accent's and the orange's pale tones.
    static constexpr Rgba doubleTapText{20, 93, 88};
    static constexpr Rgba tripleTapText{153, 80, 42};

    std::string firstLine;
    std::string secondLine;
    Rgba fill;
    Rgba textColor;
    std::string accessibilityLabel;

    static TapCountBadge make(TapPattern pattern);
};

}  // namespace quorelle
