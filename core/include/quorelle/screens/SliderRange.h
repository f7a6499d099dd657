#pragma once

namespace quorelle {

// The closed range of a continuous slider and how it maps to the slider's width.
struct SliderRange {
    double lower = 0;
    double upper = 1;

    // Where `value` lies in the range, from 0 to 1; values outside sit at the nearer end, and
    // an empty range puts every value at 0.
    double fraction(double value) const;
    // The value under a pointer `x` points from the leading edge of a slider `width` wide.
    double valueAt(double x, double width) const;
    // `value` moved `steps` keyboard steps (a hundredth: one percent, or ten milliseconds) up or
    // down, onto the steps' grid, within the range: from 0.2049, one step up is 0.21, one down
    // 0.20.
    double stepped(double value, int steps) const;

    bool operator==(const SliderRange&) const = default;
};

}  // namespace quorelle
