#include "quorelle/screens/SliderRange.h"

#include <algorithm>
#include <cmath>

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

double SliderRange::stepped(double value, int steps) const {
    constexpr double kStep = 0.01;
    // A value already on the grid, give or take a rounding error, moves by whole steps; one
    // between two steps goes to the next one in the direction asked first.
    const double onGrid = value / kStep;
    const double nearest = std::round(onGrid);
    const double from = std::abs(onGrid - nearest) < 1e-6 ? nearest
                        : steps > 0                       ? std::floor(onGrid)
                                                          : std::ceil(onGrid);
    return std::clamp((from + steps) * kStep, lower, upper);
}

}  // namespace quorelle
