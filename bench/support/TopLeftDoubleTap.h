#pragma once

#include <cstdint>
#include <vector>

#include "quorelle/monitor/ContactRecordWriter.h"
#include "support/FrameBuilder.h"

namespace quorelle::bench {

// A double tap in the top-left corner as the framework delivers it, split before the frame
// that lifts the second finger: that frame is the one whose path the benchmarks time.
struct TopLeftDoubleTap {
    // Delivers everything up to the last lift; the tap starts at `t`.
    template <typename Bench>
    void deliverAllButLastFrame(Bench& bench, double t) const {
        bench.deliver(firstDown, 1, t);
        bench.deliver(lifted, 0, t + 0.1);
        bench.deliver(secondDown, 1, t + 0.3);
    }

    template <typename Bench>
    void deliverLastFrame(Bench& bench, double t) const {
        bench.deliver(lifted, 0, t + 0.4);
    }

    std::vector<std::byte> firstDown =
        contactRecords(std::vector{test::fingertip(1, {0.1, 0.9}, 3)});
    std::vector<std::byte> secondDown =
        contactRecords(std::vector{test::fingertip(2, {0.1, 0.9}, 3)});
    std::vector<std::byte> lifted;
};

}  // namespace quorelle::bench
