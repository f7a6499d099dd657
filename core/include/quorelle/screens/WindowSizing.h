#pragma once

#include <optional>

#include "quorelle/screens/Geometry.h"

namespace quorelle {

// Where the main window opens: 700 points wide and 88 % of the usable screen height, kept
// between 820 and 980 points, centred on the screen.
namespace WindowSizing {

inline constexpr Size minimumSize{700, 820};
inline constexpr Size maximumSize{980, 980};
inline constexpr double screenHeightShare = 0.88;

// `visibleFrame` is the usable part of the window's screen (or the primary screen); none when
// there is no screen at all.
Rect initialFrame(const std::optional<Rect>& visibleFrame);

}  // namespace WindowSizing

}  // namespace quorelle
