/*
 * Checks the order, timing and lifetime of tasks given to a queue that runs them on Qt's main
 * thread. Tasks are posted from the test or from other threads and run only once the test lets the
 * event loop turn. Delayed tasks are backed by QTimer children of the queue, so the tests count
 * those children to see whether a task has been let go. What a task captures by reference has to
 * outlive the queue or the task's turn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "QtMainQueue.h"

namespace quorelle {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

constexpr int kWaitMilliseconds = 5000;

// Returns false when the time runs out, so callers assert it before they look at results.
template <class Condition>
bool runEventLoopUntil(Condition condition) {
    return QTest::qWaitFor(condition, kWaitMilliseconds);
}

TEST(QtMainQueueTest, PostsFromSeveralThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 500;
    QtMainQueue queue;
    std::vector<std::vector<int>> ranPerThread(kThreads);
    bool allOnMainThread = true;

    std::vector<std::thread> posters;
    for (int poster = 0; poster < kThreads; ++poster) {
        posters.emplace_back([&, poster] {
            for (int sequence = 0; sequence < kPostsPerThread; ++sequence) {
                // The sequence number is copied, as the loop variable has moved on by the time the
                // task runs. The lists need no lock, because all tasks are to run on one thread.
                queue.post([&, poster, sequence] {
                    allOnMainThread &=
                        QThread::currentThread() == QCoreApplication::instance()->thread();
                    ranPerThread[poster].push_back(sequence);
                });
            }
        });
    }
    // All 2000 tasks are posted before the event loop runs. A post that waited for the main thread
    // would hang here.
    for (std::thread& poster : posters) {
        poster.join();
    }

    ASSERT_TRUE(runEventLoopUntil([&] {
        return std::all_of(ranPerThread.begin(), ranPerThread.end(),
                           [](const auto& ran) { return ran.size() == kPostsPerThread; });
    }));
    EXPECT_TRUE(allOnMainThread);
    for (const std::vector<int>& ran : ranPerThread) {
        // Checked for each thread alone; how the threads' tasks mix is left open.
        EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    }
}

TEST(QtMainQueueTest, DelayedTasksRunInOrderOfDueTimeAndNeverEarly) {
    struct Delayed {
        std::string name;
        std::chrono::milliseconds delay;
    };
    // Far apart, so that a pause between two posts on a loaded machine cannot swap their turns.
    const std::vector<Delayed> tasks = {
        {"late", 400ms}, {"soon", 10ms}, {"middle", 200ms}, {"soon too", 10ms}};
    QtMainQueue queue;
    QElapsedTimer sincePosting;
    // Started before the first post, so the measured time is never shorter than a task's own wait
    // and a punctual task cannot be taken for an early one.
    sincePosting.start();
    std::vector<std::string> ran;
    std::vector<std::string> ranEarly;

    for (const Delayed& task : tasks) {
        // Refers to the element of tasks, not to something local to the loop, so the name is still
        // there when the task runs.
        queue.postAfter(task.delay, [&] {
            ran.push_back(task.name);
            if (std::chrono::nanoseconds(sincePosting.nsecsElapsed()) < task.delay) {
                ranEarly.push_back(task.name);
            }
        });
    }

    ASSERT_TRUE(runEventLoopUntil([&] { return ran.size() == tasks.size(); }));
    // The two tasks of 10 ms keep the order in which they were posted.
    EXPECT_THAT(ran, ElementsAre("soon", "soon too", "middle", "late"));
    EXPECT_THAT(ranEarly, ::testing::IsEmpty());
}

TEST(QtMainQueueTest, CancelledTaskNeverRunsAndNoTimerOutlivesItsTask) {
    QtMainQueue queue;
    std::vector<std::string> ran;
    const auto cancelled = queue.postAfter(10ms, [&] { ran.push_back("cancelled"); });
    // The returned handle is dropped here, which does not cancel the task.
    queue.postAfter(200ms, [&] { ran.push_back("kept"); });
    queue.postAfter(0ms, [&] { ran.push_back("immediate"); });
    cancelled->cancel();

    // Timers that fired have to go as well, so this also waits for the kept task of 200 ms.
    ASSERT_TRUE(runEventLoopUntil([&] { return queue.findChildren<QTimer*>().isEmpty(); }));
    EXPECT_THAT(ran, ElementsAre("immediate", "kept"));
}

// A hand-edited tuning of millions of seconds once overflowed the timer's milliseconds: the
// timer never ran and was never freed. Delays beyond what a timer holds wait as long as it can.
TEST(QtMainQueueTest, AbsurdDelaysWaitAsLongAsATimerCanHold) {
    QtMainQueue queue;
    bool ran = false;

    // 1e7 seconds are 1e10 milliseconds, more than the 2147483647 an int holds, which is about
    // 24.8 days.
    queue.postAfter(MainQueue::Duration(1e7), [&] { ran = true; });

    const QList<QTimer*> timers = queue.findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers.front()->isActive());
    EXPECT_EQ(timers.front()->interval(), std::numeric_limits<int>::max());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

// The recognizer reschedules its timers on every frame: with a hand-edited window of weeks, each
// cancelled timer used to wait out its weeks, holding its task, one more per frame.
TEST(QtMainQueueTest, CancelledLongTimersLetGoOfTheirTaskAtOnce) {
    QtMainQueue queue;
    const auto held = std::make_shared<int>(0);
    for (int frame = 0; frame < 100; ++frame) {
        // Each task holds a copy of the pointer, so the use count falls back to 1 only when all
        // 100 tasks are destroyed.
        queue.postAfter(MainQueue::Duration(3e6), [held] { ++*held; })->cancel();
    }

    ASSERT_TRUE(runEventLoopUntil([&] { return queue.findChildren<QTimer*>().isEmpty(); }));
    EXPECT_EQ(held.use_count(), 1);
}

TEST(QtMainQueueTest, WorkPendingWhenTheQueueGoesAwayNeverRuns) {
    std::vector<std::string> ran;
    {
        QtMainQueue doomed;
        doomed.post([&] { ran.push_back("posted"); });
        doomed.postAfter(0ms, [&] { ran.push_back("delayed"); });
    }
    QtMainQueue survivor;
    bool survivorRan = false;
    // Due later than the doomed task of 0 ms, so anything left of the first queue would have had
    // its turn before this one runs.
    survivor.postAfter(10ms, [&] { survivorRan = true; });

    ASSERT_TRUE(runEventLoopUntil([&] { return survivorRan; }));
    EXPECT_THAT(ran, ::testing::IsEmpty());
}

}  // namespace
}  // namespace quorelle
