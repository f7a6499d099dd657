#pragma once

#include <chrono>

#include "quorelle/ports/Clock.h"

namespace quorelle::test {

// Wall-clock time that only moves when a test moves it.
class ManualClock : public Clock {
  public:
    ManualClock() = default;
    explicit ManualClock(TimePoint start) : now_(start) {}

    TimePoint now() const override { return now_; }
    void set(TimePoint time) { now_ = time; }
    void advance(std::chrono::duration<double> by) {
        now_ += std::chrono::duration_cast<TimePoint::duration>(by);
    }

  private:
    TimePoint now_ = TimePoint(std::chrono::seconds(1'000'000));
};

}  // namespace quorelle::test
