#pragma once

#include <atomic>
#include <functional>
#include <utility>

namespace quorelle {

// A block scheduled on a MainQueue that its scheduler may still cancel. Queues keep a
// shared reference and call perform() when it is due; a cancelled item does nothing.
class WorkItem {
  public:
    explicit WorkItem(std::function<void()> task) : task_(std::move(task)) {}

    // Lets a queue release what it holds for the item (a timer of weeks, say) as soon as the
    // item is cancelled rather than when it would have been due. Set before the item is handed
    // out; runs once, on the thread that cancels.
    void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

    void cancel() {
        if (!cancelled_.exchange(true) && cancelHandler_) {
            std::exchange(cancelHandler_, nullptr)();
        }
    }
    bool isCancelled() const { return cancelled_.load(); }

    void perform() {
        if (!isCancelled()) {
            task_();
        }
    }

  private:
    std::function<void()> task_;
    std::function<void()> cancelHandler_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace quorelle
