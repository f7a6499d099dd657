/*
 * Places a window's first content area so that the window, bars included, is centred on the
 * screen.
 */
#include "quorelle/screens/WindowSizing.h"

#include <algorithm>
#include <cmath>

namespace quorelle::WindowSizing {

Rect initialContentFrame(const std::optional<Rect>& visibleFrame, Decorations decorations) {
    const Rect screen =
        visibleFrame.value_or(Rect{{0, 0}, {maximumSize.width, minimumSize.height}});
    const double above = decorations.titleBarHeight + decorations.menuBarHeight;
    const double preferred = std::clamp(std::floor(screen.size.height * screenHeightShare),
                                        minimumSize.height, maximumSize.height);
    // On a low screen the content may shrink below its minimum height, so that the bars still fit.
    const double height = std::min(preferred, std::max(screen.size.height - above, 0.0));
    const Rect window = Rect::centered(screen.center(), {minimumSize.width, above + height});
    // Moves from the window's top edge to below the bars.
    return {{window.origin.x, window.origin.y + above}, {minimumSize.width, height}};
}

}  // namespace quorelle::WindowSizing
