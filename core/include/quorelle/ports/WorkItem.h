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

    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

    void perform() {
        if (!isCancelled()) {
            task_();
        }
    }

  private:
    std::function<void()> task_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace quorelle
