#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "linux/multitouch/ContactSource.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "support/FakeSystemNotifications.h"
#include "support/FrameBuilder.h"
#include "support/GestureMatchers.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/scripted-framework/ScriptedFramework.h"

namespace quorelle::test {

inline constexpr TrackpadPoint kTopLeft{0.1, 0.9};
inline constexpr TrackpadPoint kBottomRight{0.9, 0.1};
inline constexpr TrackpadPoint kMiddle{0.5, 0.5};

struct ReportedGesture {
    TrackpadGesture gesture;
    // Virtual seconds since the test began at which onGesture was called.
    double reportedAt;
};

inline void PrintTo(const ReportedGesture& report, std::ostream* out) {
    PrintTo(report.gesture, out);
    *out << ", reported at " << report.reportedAt;
}

// A monitor that loads the full scripted framework, in virtual time. Frames travel the real
// way: the library's thread calls the frame callback, which posts to the manual queue. The
// virtual clock follows the frames: a frame with timestamp t is delivered t seconds after
// the test began, and whatever falls due before it runs first.
class MonitorFixture : public ::testing::Test {
  protected:
    MonitorFixture() {
        framework.setDeviceCount(1);
        monitor->setOnGesture([this](const TrackpadGesture& gesture) {
            reported.push_back({gesture, secondsSinceStart()});
        });
    }

    // Stopping joins the library's threads and clears the process-wide sink for the next test.
    void TearDown() override {
        if (monitor) {
            monitor->stop();
        }
    }

    double secondsSinceStart() const {
        return std::chrono::duration<double>(clock.now() - begin).count();
    }

    void advanceTo(double seconds) {
        queue.advance(MainQueue::Duration(std::max(0.0, seconds - secondsSinceStart())));
    }

    // Delivers on the first device's thread at the frame's own time and runs what it posted.
    void deliver(const ContactFrame& frame, int deviceIndex = 0) {
        advanceTo(frame.timestamp);
        ASSERT_TRUE(framework.deliver(frames.of(frame), deviceIndex));
        queue.runPending();
    }

    // From now on the test's frames are delivered as `source` reports them.
    void reportOn(const multitouch::test::ContactSource& source) {
        frames = multitouch::test::ReportedFrames(source);
    }

    // A fingertip goes down at `down` and is gone in an empty frame at `up`.
    void tap(std::int32_t identifier, TrackpadPoint at, double down, double up) {
        deliver(frameAt(down, {fingertip(identifier, at)}));
        deliver(frameAt(up));
    }

    // Two taps 0.3 s apart, the second ending 0.4 s after the first began.
    void doubleTap(TrackpadPoint at, double firstDown) {
        tap(1, at, firstDown, firstDown + 0.1);
        tap(2, at, firstDown + 0.3, firstDown + 0.4);
    }

    std::vector<TrackpadGesture> reportedGestures() const {
        std::vector<TrackpadGesture> gestures;
        for (const ReportedGesture& report : reported) {
            gestures.push_back(report.gesture);
        }
        return gestures;
    }

    std::size_t countMessages(const std::string& message) const {
        const auto messages = logger.messages();
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
    }

    ManualClock clock;
    const Clock::TimePoint begin = clock.now();
    ManualMainQueue queue{clock};
    RecordingLogger logger;
    FakeSystemNotifications notifications;
    ScriptedFramework framework{QUORELLE_SCRIPTED_FRAMEWORK_PATH};
    std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, &notifications);
    std::vector<ReportedGesture> reported;

  private:
    multitouch::test::ReportedFrames frames{multitouch::test::ContactSource{}};
};

inline TrackpadGesture doubleTapAt(TrackpadCorner corner, double timestamp) {
    return {corner, TapPattern::doubleTap, timestamp};
}

inline TrackpadGesture tripleTapAt(TrackpadCorner corner, double timestamp) {
    return {corner, TapPattern::tripleTap, timestamp};
}

}  // namespace quorelle::test
