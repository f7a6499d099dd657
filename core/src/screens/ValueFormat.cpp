/*
 * Turns a number into rounded display text: 0.256 becomes "26%" as a percent and "256 ms" in the
 * other case.
 */
#include "quorelle/screens/ValueFormat.h"

#include <cmath>

namespace quorelle {

double displayedValue(double value, ValueFormat format) {
    return format == ValueFormat::percent ? value * 100 : value * 1000;
}

std::string formattedValue(double value, ValueFormat format) {
    const std::string number = std::to_string(std::llround(displayedValue(value, format)));
    return format == ValueFormat::percent ? number + "%" : number + " ms";
}

}  // namespace quorelle
