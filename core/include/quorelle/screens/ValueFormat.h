#pragma once

#include <string>

namespace quorelle {

// How a slider shows its value: a fraction as a whole percentage, seconds as whole
// milliseconds.
enum class ValueFormat { percent, milliseconds };

// Rounded to the nearest whole number, halves away from zero: 0.3 reads "30%", 0.2049 "205 ms".
std::string formattedValue(double value, ValueFormat format);
// The number a person reads, before rounding: 0.3 is 30 (percent), 0.45 is 450 (milliseconds).
double displayedValue(double value, ValueFormat format);

}  // namespace quorelle
