/*
 * Drives the monitor's recovery in virtual time: a test fires a named system notification, moves
 * the clock on, and compares the times of the restarts, the log and the timers left in the queue.
 * A notification schedules a restart, and a check after it looks for frames that came since;
 * without them the next restart follows, until the attempts run out. Further cases cover what
 * replaces, limits or cancels a recovery: a newer notification, a flood of them, a missing pad,
 * stop() and the end of the monitor.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MonitorFixture.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::DoubleNear;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pointwise;

// Restarts of one recovery whose frames never come back, in seconds after the notification.
const std::vector<double> kUnansweredRestarts = {0.9, 2.8, 5.6, 9.3, 13.9, 19.4, 24.9, 30.4};

std::vector<double> shifted(const std::vector<double>& times, double by) {
    std::vector<double> result;
    for (const double time : times) {
        result.push_back(time + by);
    }
    return result;
}

class MonitorRecoveryTest : public MonitorFixture {
  protected:
    void SetUp() override {
        monitor->installWakeRecovery();
        monitor->start(RecognizerConfiguration::standard());
        // Subscribed after start(), so the first start is not among the restarts; a change to not
        // running is passed over as well.
        runningSubscription = monitor->observeIsRunning([this](bool running) {
            if (running) {
                restarts.push_back(secondsSinceStart());
            }
        });
    }

    void expectRestartsAt(const std::vector<double>& times) {
        // Pointwise also compares the lengths, so a missing or surplus restart fails, and an empty
        // list means that none happened.
        EXPECT_THAT(restarts, Pointwise(DoubleNear(1e-6), times));
    }

    std::vector<double> restarts;
    // Declared after the list its callback writes to, so it is destroyed first.
    Observable<bool>::Subscription runningSubscription;
};

TEST_F(MonitorRecoveryTest, RestartsWithGrowingPausesUntilTheAttemptsAreUsedUp) {
    advanceTo(1.0);
    notifications.fire("system wake");
    EXPECT_EQ(monitor->statusMessage(), "Refreshing trackpad monitor");
    advanceTo(100);

    expectRestartsAt(shifted(kUnansweredRestarts, 1.0));
    EXPECT_EQ(queue.scheduledCount(), 0u);
    // The first line comes from the start in SetUp, the other two from the notification and its
    // first restart.
    std::vector<std::string> expected = {"Monitoring 1 multitouch device(s)",
                                         "Scheduling monitor refresh for system wake",
                                         "Monitoring 1 multitouch device(s)"};
    // Seven rounds, because the first of the eight restarts has no failed check before it.
    for (int attempt = 2; attempt <= 8; ++attempt) {
        expected.push_back("No multitouch frames after system wake; retrying refresh");
        expected.push_back("Monitoring 1 multitouch device(s)");
    }
    expected.push_back("Monitor refresh attempts finished for system wake");
    EXPECT_THAT(logger.messages(), ElementsAreArray(expected));
    EXPECT_EQ(logger.lines().back().level, LogLevel::error);
    EXPECT_EQ(monitor->statusMessage(), "Monitoring 1 multitouch device");
    // Giving up ends only the retries; the monitor goes on running on its device.
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_EQ(framework.runningDeviceCount(), 1);
}

TEST_F(MonitorRecoveryTest, FramesAfterTheFirstRestartEndTheRecoveryAtItsCheck) {
    advanceTo(1.0);
    notifications.fire("system wake");
    advanceTo(2.5);
    deliver(frameAt(2.5, {fingertip(1, kMiddle)}));
    // The restart came at 1.9 and its check is due at 3.8, when the second restart would otherwise
    // come. The two steps around that moment show that the check ends the recovery, not the frame
    // at 2.5.
    advanceTo(3.79);
    EXPECT_EQ(countMessages("Monitor refreshed after system wake"), 0u);
    advanceTo(3.81);
    EXPECT_EQ(countMessages("Monitor refreshed after system wake"), 1u);

    advanceTo(100);
    expectRestartsAt({1.9});
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

// A frame of the old devices, from before the restart, says nothing about the restarted ones:
// a recovery whose restart brings no frames goes on retrying.
TEST_F(MonitorRecoveryTest, FrameBeforeARestartDoesNotSatisfyItsCheck) {
    advanceTo(1.0);
    notifications.fire("screens wake");
    // Comes between the notification at 1.0 and the restart at 1.9.
    deliver(frameAt(1.5));
    advanceTo(100);
    expectRestartsAt(shifted(kUnansweredRestarts, 1.0));
    EXPECT_EQ(countMessages("Monitor refreshed after screens wake"), 0u);
}

TEST_F(MonitorRecoveryTest, LaterNotificationReplacesTheScheduledRestart) {
    advanceTo(1.0);
    notifications.fire("system wake");
    advanceTo(1.5);
    notifications.fire("screen unlock");
    advanceTo(100);

    // The restart due at 1.9 is gone; the first one now comes at 2.4, counted from the second
    // notification.
    expectRestartsAt(shifted(kUnansweredRestarts, 1.5));
    // The line that scheduled the first refresh says "for system wake", so it may stay in the log.
    EXPECT_THAT(logger.messages(), Not(Contains(HasSubstr("after system wake"))));
    EXPECT_EQ(logger.messages().back(), "Monitor refresh attempts finished for screen unlock");
}

TEST_F(MonitorRecoveryTest, NotificationDuringACheckStartsCountingAttemptsAgain) {
    advanceTo(1.0);
    notifications.fire("system wake");
    advanceTo(8.0);  // restart 3 at 6.6, its check due at 10.3
    expectRestartsAt({1.9, 3.8, 6.6});
    notifications.fire("display change");
    advanceTo(100);

    std::vector<double> expected = {1.9, 3.8, 6.6};
    // The new recovery begins with the short pause again, at 8.9, and makes all eight attempts;
    // the check due at 10.3 no longer adds a restart.
    for (const double time : shifted(kUnansweredRestarts, 8.0)) {
        expected.push_back(time);
    }
    expectRestartsAt(expected);
    // One retry line before restart 2 and one before restart 3; the check of restart 3 was
    // replaced before it could write another.
    EXPECT_EQ(countMessages("No multitouch frames after system wake; retrying refresh"), 2u);
    EXPECT_EQ(countMessages("No multitouch frames after display change; retrying refresh"), 7u);
}

// A tuning saved while a recovery waits is the one the restart uses: the restart must not undo
// it until the next save.
TEST_F(MonitorRecoveryTest, RestartUsesTheConfigurationInForceWhenItHappens) {
    // Without this a double tap would be held back past the end of the test, and the empty list
    // would prove nothing.
    monitor->setShouldWaitForTripleTap([](TrackpadCorner) { return false; });
    advanceTo(1.0);
    notifications.fire("session active");
    auto narrow = RecognizerConfiguration::standard();
    narrow.cornerZone = 0.05;
    monitor->update(narrow);
    // Passes the restart at 1.9, so the taps below meet the restarted recognizer.
    advanceTo(2.0);

    // The point lies 0.1 from both edges, outside a zone of 0.05; with the standard configuration
    // the same taps would make a double tap.
    tap(1, kTopLeft, 3.0, 3.1);
    tap(2, kTopLeft, 3.3, 3.4);
    EXPECT_THAT(reportedGestures(), IsEmpty());
}

// Unplugging the last pad once meant eight restarts and nine error lines over half a minute.
TEST_F(MonitorRecoveryTest, LastPadUnpluggedWaitsQuietlyForTheNextOne) {
    const std::size_t linesBefore = logger.lines().size();
    framework.setDeviceCount(0);
    advanceTo(1.0);
    notifications.fire("device change");
    advanceTo(100);

    expectRestartsAt({});
    EXPECT_EQ(queue.scheduledCount(), 0u);
    const std::vector<LogLine> all = logger.lines();
    const std::vector<LogLine> lines(all.begin() + static_cast<long>(linesBefore), all.end());
    // The line that schedules the refresh, then the one that says it is waiting.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].message,
              "No multitouch devices after device change; waiting for one to appear");
    EXPECT_EQ(lines[1].level, LogLevel::info);
    EXPECT_EQ(monitor->statusMessage(), "No multitouch devices found");

    framework.setDeviceCount(1);
    // No timer was left over, so it is this notification that brings the monitor back, 0.9 s
    // later.
    notifications.fire("device change");
    advanceTo(101);
    expectRestartsAt({100.9});
    EXPECT_EQ(framework.runningDeviceCount(), 1);
}

// A screensaver that repeats its wake signal every 10 ms for 70 s wrote a line per signal.
// A few signals of one kind a minute are followed; the rest are held back, counted, and
// answered by one refresh when the minute is over, so the state after the storm is refreshed.
TEST_F(MonitorRecoveryTest, ASignalRepeatedThousandsOfTimesRefreshesAFewTimesAMinute) {
    // At 10 ms apart these span 68.91 s, so the storm runs past the end of its first minute.
    constexpr int kSignals = 6'892;
    const std::size_t linesBefore = logger.lines().size();
    for (int signal = 0; signal < kSignals; ++signal) {
        advanceTo(1.0 + signal * 0.01);
        notifications.fire("screens wake");
    }
    const double lastSignal = secondsSinceStart();
    // Leaves room for the refresh that answers the held-back signals and for all its retries.
    advanceTo(300);

    const std::size_t lines = logger.lines().size() - linesBefore;
    EXPECT_LT(lines, 100u);
    const auto messages = logger.messages();
    EXPECT_EQ(std::ranges::count_if(messages,
                                    [](const std::string& message) {
                                        return message.starts_with(
                                            "Scheduling monitor refresh for screens wake");
                                    }),
              11)
        << "five at the start of each minute, and one for those held back in it";
    // A minute holds about 6,000 signals and five are followed, so the number held back begins
    // with 59.
    EXPECT_THAT(messages, Contains(HasSubstr("screens wake (59")));
    EXPECT_THAT(messages, Contains(HasSubstr(" more in the last minute were held back)")));
    ASSERT_FALSE(restarts.empty());
    EXPECT_GT(restarts.back(), lastSignal) << "the last signals are answered after the storm";
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

// Signals of different kinds each have their own allowance.
TEST_F(MonitorRecoveryTest, EachKindOfSignalIsLimitedOnItsOwn) {
    for (int signal = 0; signal < 6; ++signal) {
        advanceTo(1.0 + signal);
        notifications.fire("screens wake");
        notifications.fire("display change");
    }
    // The sixth signal of each kind falls within the same minute and is held back. With a shared
    // allowance the two counts could not both reach five.
    EXPECT_EQ(countMessages("Scheduling monitor refresh for screens wake"), 5u);
    EXPECT_EQ(countMessages("Scheduling monitor refresh for display change"), 5u);
}

TEST_F(MonitorRecoveryTest, InstallingTwiceObservesOnce) {
    // SetUp has already installed it once.
    monitor->installWakeRecovery();
    EXPECT_EQ(notifications.observerCount(), 1u);
    notifications.fire("device change");
    EXPECT_EQ(countMessages("Scheduling monitor refresh for device change"), 1u);
}

TEST_F(MonitorRecoveryTest, StopCancelsTheScheduledRestartOrCheck) {
    struct Case {
        const char* what;
        double stopAt;
        std::vector<double> restarts;
    };
    double offset = 0;
    // The first stop falls before the restart at 1.9, the second between that restart and its
    // check at 3.8.
    for (const Case& c : {Case{"restart pending", 1.5, {}}, Case{"check pending", 2.5, {1.9}}}) {
        SCOPED_TRACE(c.what);
        monitor->start(RecognizerConfiguration::standard());
        // Starting again after the previous case's stop is recorded as a restart too, so the list
        // is emptied afterwards.
        restarts.clear();
        advanceTo(offset + 1.0);
        notifications.fire("system wake");
        advanceTo(offset + c.stopAt);
        monitor->stop();
        EXPECT_EQ(queue.scheduledCount(), 0u);
        advanceTo(offset + 100);
        expectRestartsAt(shifted(c.restarts, offset));
        EXPECT_FALSE(monitor->isRunning());
        EXPECT_EQ(monitor->statusMessage(), "Stopped");
        // The virtual clock does not go back, so the next case runs 100 s later and its times are
        // shifted to match.
        offset += 100;
    }
}

// A helper whose corner gestures are switched off stops its monitor: waking the computer must
// not open the touchpads again.
TEST_F(MonitorRecoveryTest, StoppedMonitorStaysStoppedThroughLaterNotifications) {
    // The recovery from SetUp stays installed, so the notification finds a monitor that is present
    // but stopped.
    monitor->stop();
    notifications.fire("display change");
    advanceTo(100);
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(framework.runningDeviceCount(), 0);
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

TEST_F(MonitorRecoveryTest, NotificationsOutliveTheMonitorHarmlessly) {
    // Gives up the fixture's pointer to the monitor; TearDown allows for it being null.
    monitor.reset();
    // Taken after the reset, so lines written while the monitor goes away do not count as an
    // answer to the notification.
    const auto messages = logger.messages();
    notifications.fire("system wake");
    advanceTo(100);
    EXPECT_EQ(logger.messages(), messages);
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

}  // namespace
}  // namespace quorelle::test
