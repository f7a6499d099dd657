#pragma once

#include <optional>

#include "quorelle/screens/Geometry.h"

namespace quorelle {

// Where the main window opens: its content 700 points wide and 88 % of the usable screen height,
// kept between 820 and 980 points, the whole window centred on the screen. On a screen too short
// for that, the window is fitted into the usable area, title bar included, and the content
// scrolls instead of leaving controls out of reach.
namespace WindowSizing {

inline constexpr Size minimumSize{700, 820};
inline constexpr Size maximumSize{980, 980};
inline constexpr double screenHeightShare = 0.88;

// What the window system and the window add above the content.
struct Decorations {
    double titleBarHeight = 0;
    double menuBarHeight = 0;
};

// The content's frame on the screen. `visibleFrame` is the usable part of the window's screen
// (or the primary screen); none when there is no screen at all. A height below the minimum means
// the content has to scroll.
Rect initialContentFrame(const std::optional<Rect>& visibleFrame, Decorations decorations);

}  // namespace WindowSizing

}  // namespace quorelle
