// The helper's whole tap path: from the framework's callback of the frame that ends a double
// tap, through the monitor, the runner's gate (enable switch, suppression marker, slot, log
// lines) and the dispatcher, to the workspace being asked to open the assigned address. The
// goal is under 1 ms; the platform's own open call is not included.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/helper/HelperRunner.h"
#include "quorelle/monitor/AppContactCallback.h"
#include "quorelle/monitor/ContactRecordWriter.h"
#include "quorelle/ports/SystemClock.h"
#include "support/DiscardingLogger.h"
#include "support/DrainedQueue.h"
#include "support/FakeActionPorts.h"
#include "support/FakeFolderWatcher.h"
#include "support/FakeSystemNotifications.h"
#include "support/FrameBuilder.h"
#include "support/LatencySamples.h"
#include "support/TopLeftDoubleTap.h"

namespace quorelle {
namespace {

using bench::SteadyClock;

std::filesystem::path makeSharedFolder() {
    char pattern[] = "/tmp/quorelle-helper-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

// A started runner on the scripted framework with a web address on the top-left double tap,
// fed by calling the frame callback on the benchmark thread.
struct HelperBench {
    HelperBench() {
        ConfigurationStore(sharedFolder / SharedPaths::kConfigurationFileName)
            .setAction(AssignedAction::make(ActionKind::openURL("https://example.test/")),
                       TrackpadCorner::topLeft, TapPattern::doubleTap);
        runner = HelperRunner::create(
            {queue, clock, logger, notifications, watcher, ports.ports(), nullptr},
            {sharedFolder,
             QUORELLE_SCRIPTED_FRAMEWORK_PATH,
             {std::nullopt, "", {}},
             HelperRunner::kPollInterval});
        if (!runner->start() || !runner->monitor().isRunning()) {
            throw std::runtime_error("the helper did not start");
        }
    }
    ~HelperBench() {
        runner.reset();
        std::filesystem::remove_all(sharedFolder);
    }

    void deliver(const std::vector<std::byte>& records, std::int32_t count, double timestamp) {
        appContactCallback(1, records.empty() ? nullptr : records.data(), count, timestamp,
                           frameNumber++);
        queue.drain();
    }

    std::filesystem::path sharedFolder = makeSharedFolder();
    bench::DrainedQueue queue;
    SystemClock clock;
    bench::DiscardingLogger logger;
    test::FakeSystemNotifications notifications;
    test::FakeFolderWatcher watcher;
    test::FakeActionPorts ports;
    std::shared_ptr<HelperRunner> runner;
    std::int32_t frameNumber = 0;
};

void BM_LastFrameOfDoubleTapToDispatch(benchmark::State& state) {
    const bench::TopLeftDoubleTap tap;
    HelperBench bench;
    bench::LatencySamples latency;
    double t = 1.0;
    for (auto _ : state) {
        tap.deliverAllButLastFrame(bench, t);
        const auto start = SteadyClock::now();
        tap.deliverLastFrame(bench, t);
        const auto elapsed = SteadyClock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        latency.add(elapsed);
        t += 10;
    }
    if (static_cast<benchmark::IterationCount>(bench.ports.workspace.openURLRequests.size()) !=
        state.iterations()) {
        state.SkipWithError("a double tap did not reach the dispatcher");
    }
    latency.report(state);
}
BENCHMARK(BM_LastFrameOfDoubleTapToDispatch)->UseManualTime();

}  // namespace
}  // namespace quorelle
