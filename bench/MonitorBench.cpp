// Latency of the monitor's frame path: from the framework's frame callback (record decoding,
// hand-over through the main queue) into the recognizer, and from the frame that ends a
// double tap to the gesture handler when the corner does not wait for a third tap. Frames
// come at most every 8 ms and a tap should feel instant, so the goal is well under 50 µs in
// the median and 1 ms at worst. Each benchmark reports median, p99 and max per frame.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "quorelle/monitor/AppContactCallback.h"
#include "quorelle/monitor/ContactRecordWriter.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "quorelle/ports/SystemClock.h"
#include "support/DiscardingLogger.h"
#include "support/DrainedQueue.h"
#include "support/FrameBuilder.h"
#include "support/LatencySamples.h"
#include "support/TopLeftDoubleTap.h"
#include "support/scripted-framework/ScriptedFrameworkControl.h"

namespace quorelle {
namespace {

using bench::DiscardingLogger;
using bench::DrainedQueue;
using bench::LatencySamples;
using bench::SteadyClock;

// A monitor started on the scripted framework with one device, fed by calling the frame
// callback on the benchmark thread, which stands in for the framework's thread.
struct MonitorBench {
    MonitorBench() {
        monitor->start(RecognizerConfiguration::standard());
        if (!monitor->isRunning()) {
            throw std::runtime_error(monitor->statusMessage());
        }
    }
    ~MonitorBench() { monitor->stop(); }

    void deliver(const std::vector<std::byte>& records, std::int32_t count, double timestamp) {
        appContactCallback(1, records.empty() ? nullptr : records.data(), count, timestamp,
                           frameNumber++);
        queue.drain();
    }

    DrainedQueue queue;
    SystemClock clock;
    DiscardingLogger logger;
    std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);
    std::int32_t frameNumber = 0;
};

// Fingers resting on the pad, the first in a corner so the recognizer follows it.
std::vector<std::byte> restingFingers(int count) {
    std::vector<TrackpadContact> contacts;
    for (int index = 0; index < count; ++index) {
        contacts.push_back(test::fingertip(index + 1, {0.1 + 0.15 * index, 0.9}, 4));
    }
    return contactRecords(contacts);
}

void BM_FrameCallbackToRecognizer(benchmark::State& state) {
    const auto contactCount = static_cast<std::int32_t>(state.range(0));
    const auto records = restingFingers(contactCount);
    MonitorBench bench;
    LatencySamples latency;
    double timestamp = 1.0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        bench.deliver(records, contactCount, timestamp);
        const auto elapsed = SteadyClock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        latency.add(elapsed);
        timestamp += 0.008;
    }
    latency.report(state);
}
BENCHMARK(BM_FrameCallbackToRecognizer)->Arg(1)->Arg(5)->UseManualTime();

// The same frame through the library's own thread: the push wakes the device's thread, which
// calls the callback; the benchmark thread then drains the queue. Two thread wake-ups are
// included, so this is an upper bound for the hand-over.
void BM_FrameThroughFrameworkThread(benchmark::State& state) {
    void* library = dlopen(QUORELLE_SCRIPTED_FRAMEWORK_PATH, RTLD_NOW);
    const auto deliverFrame = reinterpret_cast<decltype(&scriptedDeliverFrame)>(
        library != nullptr ? dlsym(library, "scriptedDeliverFrame") : nullptr);
    if (deliverFrame == nullptr) {
        state.SkipWithError("scripted framework library not found");
        return;
    }
    const auto records = restingFingers(1);
    LatencySamples latency;
    {
        MonitorBench bench;
        double timestamp = 1.0;
        for (auto _ : state) {
            const auto start = SteadyClock::now();
            deliverFrame(0, records.data(), 1, timestamp, 0);
            bench.queue.drain();
            const auto elapsed = SteadyClock::now() - start;
            state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
            latency.add(elapsed);
            timestamp += 0.008;
        }
    }
    dlclose(library);
    latency.report(state);
}
BENCHMARK(BM_FrameThroughFrameworkThread)->UseManualTime();

// From the callback of the frame that ends the second tap to the gesture handler, for a
// corner without a triple-tap action.
void BM_LastFrameOfDoubleTapToGesture(benchmark::State& state) {
    const bench::TopLeftDoubleTap tap;
    MonitorBench bench;
    bench.monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    SteadyClock::time_point reportedAt;
    int gestures = 0;
    bench.monitor->setOnGesture([&](const TrackpadGesture&) {
        reportedAt = SteadyClock::now();
        ++gestures;
    });
    LatencySamples latency;
    double t = 1.0;
    for (auto _ : state) {
        tap.deliverAllButLastFrame(bench, t);
        const auto start = SteadyClock::now();
        tap.deliverLastFrame(bench, t);
        const auto elapsed = reportedAt - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        latency.add(elapsed);
        t += 10;
    }
    if (gestures != static_cast<int>(state.iterations())) {
        state.SkipWithError("a double tap was not reported");
    }
    latency.report(state);
}
BENCHMARK(BM_LastFrameOfDoubleTapToGesture)->UseManualTime();

}  // namespace
}  // namespace quorelle
