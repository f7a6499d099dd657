#pragma once

#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/Geometry.h"
#include "quorelle/screens/TapCountBadge.h"

namespace quorelle {

// The main window's measures and its few colours of its own, so that its view only paints.
namespace MainWindowLayout {

inline constexpr double contentPadding = 24;
inline constexpr double sectionSpacing = 22;
inline constexpr double headerTitleSpacing = 4;
inline constexpr double headerButtonSpacing = 10;

inline constexpr double trackpadPanelPadding = 16;

// The line about a settings file that could not be used: the triple-tap badge's warm tones,
// so that it stands out from the teal of the selection without looking like an error dialog.
inline constexpr Rgba noticeFill = AppTheme::orangeSoft;
inline constexpr Rgba noticeText = TapCountBadge::tripleTapText;
inline constexpr double noticeOutlineOpacity = 0.25;
inline constexpr double noticeHorizontalPadding = 14;
inline constexpr double noticeVerticalPadding = 10;

inline constexpr double actionsSpacing = 10;
inline constexpr double actionRowPadding = 12;
inline constexpr double actionRowItemSpacing = 14;
inline constexpr double actionRowTextSpacing = 3;

inline constexpr double tableCellSpacing = 18;
inline constexpr double tableRowHorizontalPadding = 14;
inline constexpr double tableRowMinimumHeight = 42;
inline constexpr Rgba tableHeaderBackground{245, 247, 250};
inline constexpr TextStyle tableHeaderFont = AppTheme::caption.weighted(FontWeight::semibold);
inline constexpr double selectedRowOpacity = 0.55;

inline constexpr Size actionPickerSheetSize{680, 520};
// A message over the window: as wide as this, as tall as its wrapped text.
inline constexpr double messageSheetWidth = 420;
inline constexpr double messageButtonSpacing = 10;
inline constexpr Size calibrationSheetSize{720, 720};
inline constexpr Size settingsSheetSize{520, 680};

}  // namespace MainWindowLayout

}  // namespace quorelle
