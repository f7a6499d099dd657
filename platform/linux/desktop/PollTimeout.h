#pragma once

#include <algorithm>
#include <chrono>

namespace quorelle {

// What poll() is given to wait until the deadline: the milliseconds left, rounded up, and 0
// once it has passed.
inline int pollTimeout(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace quorelle
