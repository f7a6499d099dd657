#pragma once

#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/FieldBoxStyle.h"
#include "quorelle/screens/SymbolTileStyle.h"

namespace quorelle {

// The action picker's measures and its few colours of its own, for the sheet and for the
// controls only it shows, so that its views only paint.
namespace ActionPickerLayout {

// A shade off the white panel, for the surfaces that frame the inputs: the card's header, the
// footer, the read-only value and the search field of the app list.
inline constexpr Rgba paleFill{251, 252, 253};

inline constexpr double headerPadding = 22;
inline constexpr double headerSpacing = 4;

// The list of kinds on the left.
inline constexpr double kindListWidth = 260;
inline constexpr double kindListPadding = 12;
inline constexpr double kindRowSpacing = 4;
inline constexpr double kindRowHorizontalPadding = 12;
inline constexpr double kindRowVerticalPadding = 10;
inline constexpr double kindRowLineSpacing = 3;
inline constexpr double kindRowCornerRadius = 8;
inline constexpr double kindRowOutlineOpacity = 0.18;

// The card of the chosen kind on the right, and its inputs.
inline constexpr double detailPadding = 24;
inline constexpr double detailSpacing = 18;
inline constexpr double cardHeaderPadding = 18;
inline constexpr double cardHeaderSpacing = 14;
inline constexpr double cardTitleSpacing = 4;
inline constexpr Rgba cardHeaderFill = paleFill;
inline constexpr SymbolTileStyle kindTile{44, 8, AppTheme::blueSoft, AppTheme::blue, 22};
inline constexpr double cardInputPadding = 18;
inline constexpr double cardInputSpacing = 14;
inline constexpr double inputSpacing = 7;

// Every one-line input (text field, read-only value, dropdown, key field) is this high, its
// content this far in from either side.
inline constexpr double fieldHeight = 38;
inline constexpr double fieldHorizontalPadding = 11;
inline constexpr FieldBoxStyle textField{AppTheme::panel, AppTheme::buttonCornerRadius,
                                         fieldHorizontalPadding, 0, fieldHeight};
inline constexpr FieldBoxStyle staticField{paleFill, AppTheme::buttonCornerRadius,
                                           fieldHorizontalPadding, 0, fieldHeight};
inline constexpr FieldBoxStyle snippetEditor{AppTheme::panel, AppTheme::buttonCornerRadius, 8, 8,
                                             104};

inline constexpr double disabledDropdownOpacity = 0.5;
inline constexpr double dropdownChevronSize = 12;
inline constexpr double dropdownChevronSpacing = 8;

// The key field's key caps and its clear button.
inline constexpr double keyCapHeight = 24;
inline constexpr double keyCapHorizontalPadding = 7;
inline constexpr double keyCapMinimumWidth = 24;
inline constexpr double keyCapCornerRadius = 5;
inline constexpr double keyCapSpacing = 5;
inline constexpr double keyPromptSpacing = 8;
inline constexpr double clearButtonSize = 22;
inline constexpr double clearButtonInset = 8;
inline constexpr double clearSymbolSize = 14;
inline constexpr double clearButtonPressedOpacity = 0.72;

inline constexpr double footerPadding = 18;
inline constexpr double footerSpacing = 10;
inline constexpr Rgba footerFill = paleFill;

// The lists that drop down below the app, media and shortcut fields.
inline constexpr double appListWidth = 320;
inline constexpr double appListMaximumHeight = 280;
inline constexpr double mediaListWidth = 240;
inline constexpr double shortcutListWidth = 320;
// The shortcut list is as tall as its rows and its padding, up to a limit.
inline constexpr double shortcutRowHeight = 38;
inline constexpr double shortcutListMaximumHeight = 300;
inline constexpr double listPadding = 12;
inline constexpr double listGapBelowField = 4;
inline constexpr double listSpacingBelowSearch = 10;
inline constexpr double listChoiceSpacing = 4;
inline constexpr double listEmptyTextMinimumHeight = 72;
inline constexpr FieldBoxStyle searchField{paleFill, AppTheme::buttonCornerRadius, 10, 0, 34};
inline constexpr double choiceHorizontalPadding = 10;
inline constexpr double choiceMinimumHeight = 34;
inline constexpr double choiceGapBesideText = 10;
inline constexpr double choiceIconSize = 20;
inline constexpr double choiceCheckmarkSize = 12;
inline constexpr double currentChoiceFillOpacity = 0.10;

// The popup that asks for the permission to press keys, over the dimmed sheet.
inline constexpr double permissionDimOpacity = 0.18;
inline constexpr double permissionCardWidth = 430;
inline constexpr double permissionCardPadding = 22;
inline constexpr double permissionCardCornerRadius = 18;
inline constexpr Rgba permissionCardShadow{0, 0, 0, 41.0 / 255};
inline constexpr double permissionCardShadowRadius = 24;
inline constexpr double permissionCardShadowOffset = 14;
inline constexpr double permissionColumnSpacing = 18;
inline constexpr double permissionTileSpacing = 14;
inline constexpr double permissionTextSpacing = 8;
inline constexpr double permissionButtonSpacing = 10;
inline constexpr SymbolTileStyle permissionTile{52, 12, AppTheme::accentSoft, AppTheme::accent, 25};

}  // namespace ActionPickerLayout

}  // namespace quorelle
