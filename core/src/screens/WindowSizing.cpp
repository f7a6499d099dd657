#include "quorelle/screens/WindowSizing.h"

#include <algorithm>
#include <cmath>

namespace quorelle::WindowSizing {

Rect initialFrame(const std::optional<Rect>& visibleFrame) {
    const Rect screen =
        visibleFrame.value_or(Rect{{0, 0}, {maximumSize.width, minimumSize.height}});
    const double height =
        std::min(std::max(minimumSize.height, std::floor(screen.size.height * screenHeightShare)),
                 maximumSize.height);
    return Rect::centered(screen.center(), {minimumSize.width, height});
}

}  // namespace quorelle::WindowSizing
