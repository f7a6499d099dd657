/*
 * Formats fractions as percentages and seconds as milliseconds, rounded to whole numbers: 0.35
 * gives "35%", 0.25 gives "250 ms".
 */
#include "quorelle/screens/ValueFormat.h"

#include <cmath>

namespace quorelle {

std::string formattedValue(double value, ValueFormat format) {
    switch (format) {
        case ValueFormat::percent:
            return std::to_string(std::llround(value * 100)) + "%";
        case ValueFormat::milliseconds:
            return std::to_string(std::llround(value * 1000)) + " ms";
    }
    return {};
}

}  // namespace quorelle
