#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ManualClock.h"
#include "quorelle/ports/MainQueue.h"

namespace quorelle::test {

// A main queue in virtual time. Nothing runs until the test says so: runPending() runs what
// is due now, advance() moves the clock forward through every due item in order, setting
// the clock to each item's due time before running it. Posting is safe from any thread, as
// the real queue's is.
class ManualMainQueue : public MainQueue {
  public:
    explicit ManualMainQueue(ManualClock& clock) : clock_(clock) {}

    void post(std::function<void()> task) override;
    std::shared_ptr<WorkItem> postAfter(Duration delay, std::function<void()> task) override;

    // Runs every item due at the current time, including ones they post for now.
    void runPending();
    void advance(Duration by);
    // Items not yet run and not cancelled.
    std::size_t scheduledCount() const;

  private:
    struct Entry {
        Clock::TimePoint due;
        std::uint64_t sequence;
        std::shared_ptr<WorkItem> item;
    };

    void schedule(Clock::TimePoint due, std::shared_ptr<WorkItem> item);
    std::shared_ptr<WorkItem> takeNextDue(Clock::TimePoint until);

    ManualClock& clock_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace quorelle::test
