/*
 * Collects durations as fractional microseconds, then sorts them to publish order statistics as
 * benchmark counters.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace quorelle::bench {

using SteadyClock = std::chrono::steady_clock;

// Per-iteration durations, reported as median, p99 and max in microseconds.
class LatencySamples {
  public:
    void add(SteadyClock::duration elapsed) {
        samples_.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }

    void report(benchmark::State& state) {
        // With no samples there is no last element to read, so no counters are set.
        if (samples_.empty()) {
            return;
        }
        std::sort(samples_.begin(), samples_.end());
        const std::size_t count = samples_.size();
        // After sorting, ranks are plain indexes: 200 samples give index 100 for the median and
        // 198 for p99.
        state.counters["median_us"] = samples_[count / 2];
        state.counters["p99_us"] = samples_[std::min(count - 1, count * 99 / 100)];
        state.counters["max_us"] = samples_.back();
    }

  private:
    std::vector<double> samples_;
};

}  // namespace quorelle::bench
