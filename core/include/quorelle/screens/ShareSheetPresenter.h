#pragma once

#include <functional>
#include <memory>

#include "quorelle/ports/MainQueue.h"

namespace quorelle {

// Shows the sharing choices once per request. A request is a flag the owner sets; showing
// waits for the main queue, so that the view that asked has finished its click first, and
// clears the flag, so that a second update before then finds nothing left to show. Main thread
// only; the flag must outlive the presenter, the queue may hold its blocks longer.
class ShareSheetPresenter {
  public:
    ShareSheetPresenter(MainQueue& queue, bool& isPresented, std::function<void()> show);

    // The flag may have changed.
    void update();

  private:
    MainQueue& queue_;
    bool& isPresented_;
    std::function<void()> show_;
    // Blocks still queued when the presenter goes find it gone.
    std::shared_ptr<ShareSheetPresenter*> self_;
};

}  // namespace quorelle
