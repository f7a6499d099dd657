/*
 * Limits how many signals of one kind are followed within a window, counting the rest. The first
 * one held back gets a time at which answerHeldBack should ask again; the total goes out with the
 * next signal followed.
 */
#include "quorelle/monitor/RecoverySignalLimit.h"

#include <utility>

namespace quorelle {

RecoverySignalLimit::Decision RecoverySignalLimit::admit(const std::string& kind,
                                                         Clock::TimePoint now) {
    KindState& state = kinds_[kind];
    if (state.followed == 0 || now - state.windowStart >= kWindow) {
        state.windowStart = now;
        state.followed = 0;
    }
    if (state.followed < kBurst) {
        ++state.followed;
        return {true, std::exchange(state.heldBack, 0), std::nullopt};
    }
    ++state.heldBack;
    // One answer covers all signals held back meanwhile, so later ones get no time.
    if (std::exchange(state.isAnswerPending, true)) {
        return {};
    }
    return {false, 0, state.windowStart + kWindow};
}

RecoverySignalLimit::Decision RecoverySignalLimit::answerHeldBack(const std::string& kind,
                                                                  Clock::TimePoint now) {
    kinds_[kind].isAnswerPending = false;
    return admit(kind, now);
}

}  // namespace quorelle
