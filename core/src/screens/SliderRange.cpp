/*
 * Converts between slider values and positions.
 */
#include "quorelle/screens/SliderRange.h"

#include <algorithm>

namespace quorelle {

double SliderRange::fraction(double value) const {
    if (upper <= lower) {
        return 0;
    }
    return std::clamp((value - lower) / (upper - lower), 0.0, 1.0);
}

double SliderRange::valueAt(double x, double width) const {
    // Avoids dividing by zero; x 50 of width 200 in 0.2 to 0.6 gives 0.3.
    const double usableWidth = std::max(width, 1.0);
    return lower + (upper - lower) * std::clamp(x / usableWidth, 0.0, 1.0);
}

}  // namespace quorelle
