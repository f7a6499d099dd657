#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "quorelle/ports/MainQueue.h"

namespace quorelle::bench {

// A main queue that the benchmark thread drains itself, as the program's event loop would.
class DrainedQueue : public MainQueue {
  public:
    void post(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }

    // The measured paths never hold a double tap back, so no delayed work falls due.
    std::shared_ptr<WorkItem> postAfter(Duration, std::function<void()> task) override {
        return std::make_shared<WorkItem>(std::move(task));
    }

    void drain() {
        {
            std::lock_guard lock(mutex_);
            running_.swap(posted_);
        }
        for (const auto& task : running_) {
            task();
        }
        running_.clear();
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

}  // namespace quorelle::bench
