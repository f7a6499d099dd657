#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "MonitorFixture.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// RTLD_NOLOAD makes dlopen answer without loading: it returns a handle if the library is already
// in the process and null otherwise. A successful probe still adds a reference, so it is given
// back at once; otherwise the check itself would keep the library loaded.
bool isLoaded(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Counts the entries by walking the folder once. For /proc/self/fd the descriptor that the walk
// itself uses is counted too, so only the difference between two readings means anything. The
// constructor throws if the folder cannot be opened.
std::size_t entriesIn(const char* folder) {
    const std::filesystem::directory_iterator entries(folder);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// A joined thread leaves /proc a moment after the join has returned, so the count is read
// again for a while until it reaches the one expected.
std::size_t threadCountOnceSettledAt(std::size_t expected) {
    // The steady clock keeps a change of the system time from stretching or cutting the wait. If
    // the count never matches, the last reading is returned after five seconds and the caller's
    // comparison fails with the real number.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t threads = entriesIn("/proc/self/task");
    while (threads != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = entriesIn("/proc/self/task");
    }
    return threads;
}

// One library that cannot be started, with the status shown to the user and the line written to
// the log, which may differ. The name becomes the suffix of the test's name, so it has to consist
// of letters, digits and underscores.
struct BrokenFramework {
    const char* name;
    const char* path;
    const char* status;
    const char* log;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const BrokenFramework& broken, std::ostream* out) {
    *out << broken.name;
}

class MonitorStartFailureTest : public ::testing::TestWithParam<BrokenFramework> {};

TEST_P(MonitorStartFailureTest, ReportsWhyAndHoldsNothing) {
    const BrokenFramework& broken = GetParam();
    ManualClock clock;
    ManualMainQueue queue(clock);
    RecordingLogger logger;
    auto monitor = TrackpadMonitorService::create(broken.path, queue, clock, logger, nullptr);
    std::vector<bool> running;
    auto subscription = monitor->observeIsRunning([&](bool value) { running.push_back(value); });

    monitor->start(RecognizerConfiguration::standard());

    EXPECT_FALSE(monitor->isRunning());
    // Reports of false are allowed, in whatever number, but a start that fails must not announce
    // true even for a moment.
    EXPECT_THAT(running, Not(Contains(true)));
    EXPECT_EQ(monitor->statusMessage(), broken.status);
    // ElementsAre compares the whole log, so the failure must be written exactly once and with
    // nothing before or after it.
    EXPECT_THAT(logger.lines(),
                ElementsAre(LogLine{LogLevel::error, "Quorelle", "TrackpadMonitor", broken.log}));
    // The monitor is still alive here, so the library has to be closed by the failed start itself
    // and not by the destructor.
    EXPECT_FALSE(isLoaded(broken.path)) << "the library must be closed again";
}

// The three rows fail at successive points: the library cannot be opened, it opens but lacks a
// symbol, or it is complete but lists no device. The end of the first log line is the dynamic
// loader's own wording, so it depends on the C library.
INSTANTIATE_TEST_SUITE_P(
    Builds, MonitorStartFailureTest,
    ::testing::Values(
        BrokenFramework{
            "Missing", "/nonexistent/libMultitouchSupport.so",
            "Could not load multitouch framework",
            "Could not load the multitouch framework: /nonexistent/libMultitouchSupport.so: "
            "cannot open shared object file: No such file or directory"},
        BrokenFramework{"WithoutStop", QUORELLE_SCRIPTED_FRAMEWORK_WITHOUT_STOP_PATH,
                        "Private multitouch setup failed",
                        "Private multitouch setup failed: missing symbol MTDeviceStop"},
        BrokenFramework{"EmptyList", QUORELLE_SCRIPTED_FRAMEWORK_EMPTY_LIST_PATH,
                        "No multitouch devices found", "No multitouch devices found"}),
    [](const auto& instance) { return std::string(instance.param.name); });

class MonitorStartTest : public MonitorFixture {};

TEST_F(MonitorStartTest, StartsEveryListedDeviceAndCountsThemInTheStatus) {
    struct Case {
        int devices;
        const char* status;
    };
    for (const Case& c :
         {Case{1, "Monitoring 1 multitouch device"}, Case{2, "Monitoring 2 multitouch devices"},
          Case{3, "Monitoring 3 multitouch devices"}}) {
        SCOPED_TRACE(c.devices);
        framework.setDeviceCount(c.devices);
        monitor->start(RecognizerConfiguration::standard());
        EXPECT_TRUE(monitor->isRunning());
        // The status distinguishes singular from plural, while the log line below uses "device(s)"
        // for each count.
        EXPECT_EQ(monitor->statusMessage(), c.status);
        EXPECT_EQ(logger.lines().back(),
                  (LogLine{LogLevel::info, "Quorelle", "TrackpadMonitor",
                           "Monitoring " + std::to_string(c.devices) + " multitouch device(s)"}));
        EXPECT_EQ(framework.runningDeviceCount(), c.devices);
        EXPECT_EQ(framework.lastStartMode(), 0);
        // Needed before the next round, because a start while running only applies the
        // configuration and would not pick up the new device count.
        monitor->stop();
    }
}

TEST_F(MonitorStartTest, FramesOfEveryDeviceReachTheOneMonitor) {
    framework.setDeviceCount(2);
    monitor->start(RecognizerConfiguration::standard());
    // Both devices send the same identifier at the same time. Two samples can only appear if
    // touches are remembered per device and not by identifier alone. Index 0 here is device=1 in
    // the log, and index 1 is device=2.
    deliver(frameAt(1.0, {fingertip(7, kTopLeft)}), 0);
    deliver(frameAt(1.0, {fingertip(7, kTopLeft)}), 1);
    const auto messages = logger.messages();
    EXPECT_THAT(messages, Contains(HasSubstr("device=1 id=7")));
    EXPECT_THAT(messages, Contains(HasSubstr("device=2 id=7")));
}

TEST_F(MonitorStartTest, NullEntryCountsInTheStatusButIsNeverStarted) {
    // Both objects are given the same library path, which is what lets nullEntry count and feed
    // the device that the second monitor starts.
    ScriptedFramework nullEntry(QUORELLE_SCRIPTED_FRAMEWORK_NULL_ENTRY_PATH);
    auto other = TrackpadMonitorService::create(QUORELLE_SCRIPTED_FRAMEWORK_NULL_ENTRY_PATH, queue,
                                                clock, logger, nullptr);
    other->start(RecognizerConfiguration::standard());

    EXPECT_EQ(other->statusMessage(), "Monitoring 2 multitouch devices");
    EXPECT_EQ(logger.messages().back(), "Monitoring 2 multitouch device(s)");
    // The list has two entries and one of them is null, so the status says 2 while a single device
    // runs.
    EXPECT_EQ(nullEntry.runningDeviceCount(), 1);
    ASSERT_TRUE(nullEntry.deliver(frameAt(1.0, {fingertip(7, kTopLeft)})));
    queue.runPending();
    EXPECT_THAT(logger.messages().back(), HasSubstr("Touch shape sample corner=topLeft"));

    other->stop();
    EXPECT_EQ(nullEntry.runningDeviceCount(), 0);
}

TEST_F(MonitorStartTest, StopReleasesEverythingAndMayBeRepeated) {
    monitor->start(RecognizerConfiguration::standard());
    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(monitor->statusMessage(), "Stopped");
    EXPECT_EQ(framework.runningDeviceCount(), 0);
    // With no device running there is nobody to take the frame, which deliver reports as false.
    EXPECT_FALSE(framework.deliver(frameAt(1.0)));

    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(monitor->statusMessage(), "Stopped");
}

TEST_F(MonitorStartTest, StartStopCyclesLeakNoThreadsOrDescriptors) {
    // Threads are counted before the first start, so the first cycle is covered too. Descriptors
    // are counted after one complete cycle, so that something opened once and kept does not pass
    // for a leak.
    const std::size_t threads = entriesIn("/proc/self/task");
    monitor->start(RecognizerConfiguration::standard());
    monitor->stop();
    const std::size_t descriptors = entriesIn("/proc/self/fd");
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Gives 1, 2, 3, 1 and 2 devices over the five cycles.
        framework.setDeviceCount(cycle % 3 + 1);
        monitor->start(RecognizerConfiguration::standard());
        deliver(frameAt(1.0 + cycle, {fingertip(cycle, kTopLeft)}));
        monitor->stop();
    }
    EXPECT_EQ(threadCountOnceSettledAt(threads), threads);
    EXPECT_EQ(entriesIn("/proc/self/fd"), descriptors);
}

TEST_F(MonitorStartTest, DestroyingTheMonitorReleasesItsDevices) {
    monitor->start(RecognizerConfiguration::standard());
    ASSERT_EQ(framework.runningDeviceCount(), 1);
    // There is no stop before this, so the destructor has to release the device.
    monitor.reset();
    EXPECT_EQ(framework.runningDeviceCount(), 0);
}

TEST_F(MonitorStartTest, StartWhileRunningOnlyAppliesTheNewConfiguration) {
    // Answering false lets a double tap be reported as soon as the second finger lifts, instead of
    // being held back for a possible third tap.
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    monitor->start(RecognizerConfiguration::standard());
    auto narrow = RecognizerConfiguration::standard();
    narrow.cornerZone = 0.05;
    monitor->start(narrow);

    EXPECT_EQ(countMessages("Monitoring 1 multitouch device(s)"), 1u);
    EXPECT_EQ(monitor->statusMessage(), "Monitoring 1 multitouch device");
    EXPECT_EQ(framework.runningDeviceCount(), 1);
    // These two taps would make a double tap in the standard zone, so the empty result shows that
    // the second start applied the narrow one. The later pair lies 0.02 from both edges, inside
    // 0.05, and is reported at 2.4.
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);
    EXPECT_THAT(reported, IsEmpty()) << "(0.1, 0.9) lies outside a corner zone of 0.05";
    tap(3, {0.02, 0.98}, 2.0, 2.1);
    tap(4, {0.02, 0.98}, 2.3, 2.4);
    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 2.4)));
}

// A frame whose records pointer is null is still a frame: it ends the followed touch.
TEST_F(MonitorStartTest, FrameWithoutRecordsArrivesAsAnEmptyFrame) {
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    monitor->start(RecognizerConfiguration::standard());
    struct Touch {
        std::int32_t identifier;
        double down;
        double up;
    };
    for (const Touch& touch : {Touch{1, 1.0, 1.1}, Touch{2, 1.3, 1.4}}) {
        deliver(frameAt(touch.down, {fingertip(touch.identifier, kTopLeft)}));
        advanceTo(touch.up);
        // The null pointer comes with a count of 3, so the count alone must not lead to a read. If
        // the frame were ignored, neither touch would end and no double tap could be reported at
        // 1.4.
        ASSERT_TRUE(framework.deliverRecords(0, nullptr, 3, touch.up, 0));
        queue.runPending();
    }
    EXPECT_THAT(reportedGestures(), ElementsAre(doubleTapAt(TrackpadCorner::topLeft, 1.4)));
}

TEST_F(MonitorStartTest, FramesReachingTheMainThreadAfterStopAreDropped) {
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    monitor->start(RecognizerConfiguration::standard());
    tap(1, kTopLeft, 1.0, 1.1);
    deliver(frameAt(1.3, {fingertip(2, kTopLeft)}));
    const auto messagesBefore = logger.messages();

    advanceTo(1.4);
    // Handled normally, this empty frame would complete the double tap and the next one would log
    // a bottom right sample. Both are still in the queue when stop runs, so neither effect may
    // appear. The unchanged log also shows that stop writes no line.
    ASSERT_TRUE(framework.deliver(frameAt(1.4)));
    ASSERT_TRUE(framework.deliver(frameAt(1.45, {fingertip(3, kBottomRight)})));
    monitor->stop();
    queue.runPending();

    EXPECT_THAT(reported, IsEmpty());
    EXPECT_EQ(logger.messages(), messagesBefore);
}

TEST_F(MonitorStartTest, FramesAfterTheMonitorIsGoneAreDropped) {
    monitor->start(RecognizerConfiguration::standard());
    tap(1, kTopLeft, 1.0, 1.1);
    tap(2, kTopLeft, 1.3, 1.4);  // held back, release scheduled
    // Left in the queue on purpose, so that both a waiting frame and the scheduled release of the
    // double tap outlive the monitor. Advancing by a second makes both due, and neither may reach
    // the destroyed object.
    ASSERT_TRUE(framework.deliver(frameAt(1.45, {fingertip(3, kTopLeft)})));
    monitor.reset();
    queue.advance(std::chrono::seconds(1));
    EXPECT_THAT(reported, IsEmpty());
}

}  // namespace
}  // namespace quorelle::test
