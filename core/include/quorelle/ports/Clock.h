#pragma once

#include <chrono>

namespace quorelle {

// Wall-clock time, read through a port so that tests control it.
class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

}  // namespace quorelle
