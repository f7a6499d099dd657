#include "quorelle/gesture/FrameTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorelle {

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
// 2^61 µs: exact as a double, and twice it still fits the 64-bit count.
constexpr double kLimit = static_cast<double>(std::int64_t{1} << 61);

}  // namespace

FrameTime toFrameTime(double seconds) {
    if (std::isnan(seconds)) {
        return FrameTime::zero();
    }
    const double microseconds = std::round(seconds * kMicrosecondsPerSecond);
    return FrameTime(static_cast<FrameTime::rep>(std::clamp(microseconds, -kLimit, kLimit)));
}

double toSeconds(FrameTime time) {
    return static_cast<double>(time.count()) / kMicrosecondsPerSecond;
}

}  // namespace quorelle
