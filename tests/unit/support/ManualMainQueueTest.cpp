/*
 * Checks the hand-driven main queue that lets tests control time. Work is posted with or without a
 * delay and stays put until the test calls advance or runPending. The queue and the fixture share
 * one manual clock: advance moves it through the due times to its target, while runPending leaves
 * it alone. Callbacks record their names or times, so both order and timing can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/ManualMainQueue.h"

namespace quorelle::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class ManualMainQueueTest : public ::testing::Test {
  protected:
    double secondsSinceStart() const {
        return std::chrono::duration<double>(clock.now() - start).count();
    }

    // The declaration order matters: start and queue are both initialised from clock.
    ManualClock clock;
    Clock::TimePoint start = clock.now();
    ManualMainQueue queue{clock};
    std::vector<std::string> ran;
};

TEST_F(ManualMainQueueTest, AdvanceRunsDueItemsInTimeOrderAtTheirOwnTime) {
    std::vector<double> times;
    queue.postAfter(0.5s, [&] { ran.push_back("b"), times.push_back(secondsSinceStart()); });
    queue.postAfter(0.2s, [&] { ran.push_back("a"), times.push_back(secondsSinceStart()); });
    queue.postAfter(0.5s, [&] { ran.push_back("c"), times.push_back(secondsSinceStart()); });
    queue.postAfter(2s, [&] { ran.push_back("late"); });

    queue.advance(1s);
    EXPECT_THAT(ran, ElementsAre("a", "b", "c"));
    // While a callback runs, the clock shows that item's due time and not the end of the advance.
    // The two items due at 0.5 keep their posting order.
    EXPECT_THAT(times, ElementsAre(0.2, 0.5, 0.5));
    EXPECT_DOUBLE_EQ(secondsSinceStart(), 1.0);
    EXPECT_EQ(queue.scheduledCount(), 1u);
}

TEST_F(ManualMainQueueTest, CancelledItemsNeverRun) {
    auto item = queue.postAfter(0.2s, [&] { ran.push_back("cancelled"); });
    queue.postAfter(0.3s, [&] { ran.push_back("kept"); });
    item->cancel();
    // A cancelled item leaves the count at once, before time moves.
    EXPECT_EQ(queue.scheduledCount(), 1u);
    queue.advance(1s);
    EXPECT_THAT(ran, ElementsAre("kept"));
}

TEST_F(ManualMainQueueTest, ItemsPostedWhileRunningRunWhenTheyFallDue) {
    queue.postAfter(0.2s, [&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("posted"); });
        // The delay counts from the running item's time: 0.2 + 0.3 falls exactly on the end of the
        // advance, which is still included. Counted from the target time, it would be due at 0.8
        // and not run.
        queue.postAfter(0.3s, [&] { ran.push_back("rescheduled"); });
        queue.postAfter(5s, [&] { ran.push_back("too late"); });
    });
    queue.advance(0.5s);
    EXPECT_THAT(ran, ElementsAre("first", "posted", "rescheduled"));
}

TEST_F(ManualMainQueueTest, PostsFromOtherThreadsRunInOrderOnTheRunningThread) {
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            queue.post([&order, i] { order.push_back(i); });
        }
    });
    // After the join the posting thread is finished, and the items run on this thread, so order
    // needs no lock.
    poster.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the queue is run";
    queue.runPending();
    // The size is checked first because an empty list also counts as sorted.
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_DOUBLE_EQ(secondsSinceStart(), 0.0);
}

}  // namespace
}  // namespace quorelle::test
