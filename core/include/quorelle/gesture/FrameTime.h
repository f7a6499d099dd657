#pragma once

#include <chrono>

namespace quorelle {

// Time as the recognizer keeps it: whole microseconds, the resolution in which pads report
// their frames. Frame timestamps and the windows of the tuning arrive in seconds and are
// converted once, where they enter, so that every time rule compares integers. In seconds the
// difference of two timestamps is off by a rounding error that grows with the timestamps, and
// a tap at a window's very end would count or not depending on where the pad's clock stands.
using FrameTime = std::chrono::microseconds;

// Seconds to the nearest microsecond, the one way into FrameTime. Kept within some 73,000
// years either side of zero, so that adding or subtracting two never overflows; a value that is
// not a number reads as 0.
FrameTime toFrameTime(double seconds);

// Back to seconds, for the times and durations the recognizer reports.
double toSeconds(FrameTime time);

}  // namespace quorelle
