#pragma once

#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/Geometry.h"
#include "quorelle/screens/SymbolTileStyle.h"

namespace quorelle {

// The settings sheet's measures, for the sheet and for the controls only it shows, so that its
// views only paint.
namespace SettingsLayout {

// Around the title, around the rows and at either end of the footer.
inline constexpr double inset = 18;
inline constexpr double rowSpacing = 10;
inline constexpr double footerHeight = 76;

inline constexpr double rowPadding = 14;
inline constexpr double rowItemSpacing = 14;
inline constexpr double rowTextSpacing = 3;
inline constexpr double rowControlSpacing = 8;
inline constexpr SymbolTileStyle rowTile{42, AppTheme::cardCornerRadius, AppTheme::accentSoft,
                                         AppTheme::accent, 18};

inline constexpr Size switchSize{38, 22};
inline constexpr double switchKnobInset = 2;
inline constexpr double disabledSwitchOpacity = 0.45;

}  // namespace SettingsLayout

}  // namespace quorelle
