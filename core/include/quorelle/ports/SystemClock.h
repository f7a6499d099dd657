#pragma once

#include "quorelle/ports/Clock.h"

namespace quorelle {

// The real wall clock, for the programs.
class SystemClock final : public Clock {
  public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace quorelle
