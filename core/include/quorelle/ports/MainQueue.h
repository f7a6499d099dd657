#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "quorelle/ports/WorkItem.h"

namespace quorelle {

// The program's main thread queue. Everything the core schedules runs there, one task at a
// time, in the order it was posted (for equal due times).
class MainQueue {
  public:
    using Duration = std::chrono::duration<double>;

    virtual ~MainQueue() = default;

    // Safe to call from any thread; the task runs later on the main thread.
    virtual void post(std::function<void()> task) = 0;
    // Main thread only. The returned item can be cancelled until it has run.
    virtual std::shared_ptr<WorkItem> postAfter(Duration delay, std::function<void()> task) = 0;
};

}  // namespace quorelle
