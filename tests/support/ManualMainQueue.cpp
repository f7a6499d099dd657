#include "ManualMainQueue.h"

#include <algorithm>

namespace quorelle::test {

// Posted tasks are due at once. They are stamped with the earliest time rather than the
// clock's, because other threads post and the clock belongs to the main thread.
void ManualMainQueue::post(std::function<void()> task) {
    schedule(Clock::TimePoint::min(), std::make_shared<WorkItem>(std::move(task)));
}

std::shared_ptr<WorkItem> ManualMainQueue::postAfter(Duration delay, std::function<void()> task) {
    auto item = std::make_shared<WorkItem>(std::move(task));
    schedule(clock_.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(delay), item);
    return item;
}

void ManualMainQueue::runPending() {
    while (auto item = takeNextDue(clock_.now())) {
        item->perform();
    }
}

void ManualMainQueue::advance(Duration by) {
    const Clock::TimePoint target =
        clock_.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(by);
    while (auto item = takeNextDue(target)) {
        item->perform();
    }
    clock_.set(target);
}

std::size_t ManualMainQueue::scheduledCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& entry) { return !entry.item->isCancelled(); }));
}

void ManualMainQueue::schedule(Clock::TimePoint due, std::shared_ptr<WorkItem> item) {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{due, nextSequence_++, std::move(item)});
}

// The earliest due item (first posted among equals) no later than `until`; the clock is
// moved to its due time so that the item sees the time it was scheduled for.
std::shared_ptr<WorkItem> ManualMainQueue::takeNextDue(Clock::TimePoint until) {
    std::lock_guard lock(mutex_);
    const auto next =
        std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
    if (next == entries_.end() || next->due > until) {
        return nullptr;
    }
    auto item = next->item;
    if (next->due > clock_.now()) {
        clock_.set(next->due);
    }
    entries_.erase(next);
    return item;
}

}  // namespace quorelle::test
