/*
 * Shows the share sheet from a queued task instead of inside the caller. The task clears the
 * shared flag before showing, so several update() calls for one request show one sheet.
 */
#include "quorelle/screens/ShareSheetPresenter.h"

#include <utility>

namespace quorelle {

ShareSheetPresenter::ShareSheetPresenter(MainQueue& queue, bool& isPresented,
                                         std::function<void()> show)
    : queue_(queue),
      isPresented_(isPresented),
      show_(std::move(show)),
      self_(std::make_shared<ShareSheetPresenter*>(this)) {}

void ShareSheetPresenter::update() {
    if (!isPresented_) {
        return;
    }
    // self_ dies with the presenter, so a late task finds nothing to lock.
    queue_.post([weakSelf = std::weak_ptr<ShareSheetPresenter*>(self_)] {
        const std::shared_ptr<ShareSheetPresenter*> self = weakSelf.lock();
        if (!self || !(*self)->isPresented_) {
            return;
        }
        ShareSheetPresenter& presenter = **self;
        presenter.isPresented_ = false;
        presenter.show_();
    });
}

}  // namespace quorelle
