#pragma once

#include <QObject>

#include "quorelle/ports/MainQueue.h"

namespace quorelle {

// The main queue over the Qt event loop of the thread that constructs it, which must be the
// main thread. Posted tasks travel as queued invocations, so tasks posted from one thread run
// in the order they were posted; delayed tasks wait on single-shot timers owned by the queue.
// Work still pending when the queue is destroyed never runs.
class QtMainQueue final : public QObject, public MainQueue {
  public:
    QtMainQueue() = default;

    void post(std::function<void()> task) override;
    std::shared_ptr<WorkItem> postAfter(Duration delay, std::function<void()> task) override;
};

}  // namespace quorelle
