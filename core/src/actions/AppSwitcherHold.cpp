#include "quorelle/actions/AppSwitcherHold.h"

namespace quorelle {

void AppSwitcherHold::open() {
    followActivations();
    if (!isHeld()) {
        keys_.postKey({kCommandKeyCode, true, kCommandFlag});
        releaseAtTheLatest_ = queue_.postAfter(kLongestHold, [this] { release(); });
    }
    keys_.postKey({kTabKeyCode, true, kCommandFlag});
    keys_.postKey({kTabKeyCode, false, kCommandFlag});
}

// Registered with the first switcher rather than at construction, so that a helper whose
// configuration has no switcher never listens.
void AppSwitcherHold::followActivations() {
    if (followsActivations_) {
        return;
    }
    followsActivations_ = true;
    // The workspace outlives the dispatcher that owns this hold, for the life of the process.
    workspace_.observeActivations([this](const std::optional<std::string>&) { release(); });
}

void AppSwitcherHold::release() {
    if (!isHeld()) {
        return;
    }
    releaseAtTheLatest_->cancel();
    releaseAtTheLatest_.reset();
    keys_.postKey({kCommandKeyCode, false, std::nullopt});
}

}  // namespace quorelle
