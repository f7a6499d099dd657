// Cost of the tap recognizer per frame. A trackpad delivers at most about 125 frames a
// second, so anything well under a microsecond per frame stays out of a CPU profile.
#include <benchmark/benchmark.h>

#include "quorelle/gesture/TrackpadGestureRecognizer.h"
#include "support/FrameBuilder.h"

namespace quorelle {
namespace {

// Frames with a given number of fingers resting on the pad, one of them in a corner, so the
// recognizer follows a touch through every frame.
void BM_IngestFrame(benchmark::State& state) {
    const auto contactCount = static_cast<int>(state.range(0));
    ContactFrame frame{1, 0, 0, {}};
    for (int i = 0; i < contactCount; ++i) {
        frame.contacts.push_back(test::fingertip(i + 1, {0.1 + 0.15 * i, 0.9}, 4));
    }
    if (!frame.contacts.empty()) {
        frame.contacts.front().state = 3;
    }
    TrackpadGestureRecognizer recognizer(RecognizerConfiguration::standard());
    for (auto _ : state) {
        frame.timestamp += 0.008;
        ++frame.frame;
        benchmark::DoNotOptimize(recognizer.ingest(frame));
        if (!frame.contacts.empty()) {
            frame.contacts.front().state = 4;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IngestFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(5);

// A whole double tap as a pad reports it: two 80 ms touches 8 ms a frame apart, the empty
// frames after each lift, and the frame that releases the held-back double tap.
void BM_DoubleTapSequence(benchmark::State& state) {
    std::vector<ContactFrame> frames;
    double t = 0;
    auto addTouch = [&](std::int32_t identifier) {
        for (int i = 0; i < 10; ++i, t += 0.008) {
            frames.push_back({1,
                              static_cast<std::int32_t>(frames.size()),
                              t,
                              {test::fingertip(identifier, {0.1, 0.9}, i == 0 ? 3 : 4)}});
        }
        frames.push_back({1, static_cast<std::int32_t>(frames.size()), t, {}});
        t += 0.1;
    };
    addTouch(1);
    addTouch(2);
    frames.push_back({1, static_cast<std::int32_t>(frames.size()), t + 0.3, {}});

    double offset = 0;
    for (auto _ : state) {
        TrackpadGestureRecognizer recognizer(RecognizerConfiguration::standard());
        int gestures = 0;
        for (ContactFrame frame : frames) {
            frame.timestamp += offset;
            gestures += static_cast<int>(recognizer.ingest(frame).size());
        }
        benchmark::DoNotOptimize(gestures);
        offset += 10;
    }
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_DoubleTapSequence);

}  // namespace
}  // namespace quorelle
