#include "ForwardingSchedule.h"

#include <algorithm>

namespace quorelle::multitouch {

namespace {

constexpr std::int64_t kLateness = 1'000;

std::int64_t floored(std::int64_t duration) {
    return std::clamp<std::int64_t>(duration, 0, ForwardingSchedule::kTimingFloor);
}

// The touch a state shows in `slot`: its tracking id, or for a pad without slots 0 while
// BTN_TOUCH is down; -1 for none.
int touchIn(const PadState& state, int slot) {
    if (state.layout().slotCount == 0) {
        return state.isKeyDown(BTN_TOUCH) ? 0 : -1;
    }
    return state.trackingID(slot);
}

int touchSlots(const PadState& state) {
    return std::max(state.layout().slotCount, 1);
}

bool changesTouches(const PadState& next, const PadState& shown) {
    for (int slot = 0; slot < touchSlots(next); ++slot) {
        if (touchIn(next, slot) != touchIn(shown, slot)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ForwardingSchedule::add(PadFrame frame, std::optional<std::int64_t> touchBegan) {
    const std::int64_t began = touchBegan.value_or(frame.time);
    queue_.push_back({std::move(frame), began});
}

std::vector<PadFrame> ForwardingSchedule::takeDue(std::int64_t now) {
    std::vector<PadFrame> due;
    skipStillFrames();
    while (!queue_.empty()) {
        const std::int64_t turn = turnOf(queue_.front());
        if (turn > now) {
            break;
        }
        // Shown later than its turn, by more than it takes to pass a frame on, the frame sets
        // the pace of those after it from now.
        show(queue_.front(), now - turn > kLateness ? now : turn);
        due.push_back(std::move(queue_.front().frame));
        queue_.pop_front();
        skipStillFrames();
    }
    return due;
}

std::optional<std::int64_t> ForwardingSchedule::nextDue() const {
    if (queue_.empty()) {
        return std::nullopt;
    }
    return turnOf(queue_.front());
}

// A frame's turn comes at its own time at the earliest. A frame that moves nothing needs no
// pace; a touch after a rest comes at most kTimingFloor after the lift that began the rest;
// any other frame keeps the pace of the frames before it; and a frame in which a touch begins
// or ends waits until every touch on show was shown as long as the floor asks.
std::int64_t ForwardingSchedule::turnOf(const Entry& entry) const {
    const PadFrame& frame = entry.frame;
    if (!lastShownAt_) {
        return frame.time;
    }
    std::int64_t turn = 0;
    if (isStill(frame.state)) {
        turn = *lastShownAt_ + kStillPace;
    } else if (!shown_.hasTouch() && frame.state.hasTouch() && lastLiftShownAt_) {
        turn =
            std::max(*lastShownAt_, *lastLiftShownAt_ + floored(entry.touchBegan - lastLiftTime_));
    } else {
        turn = *lastShownAt_ + std::max<std::int64_t>(frame.time - lastShownTime_, 0);
    }
    if (changesTouches(frame.state, shown_)) {
        for (const auto& [slot, touch] : shownTouches_) {
            turn = std::max(turn, touch.shownAt + floored(frame.time - touch.began));
        }
    }
    return std::max(turn, frame.time);
}

// Of frames in a row that move nothing, only the last one need be shown.
void ForwardingSchedule::skipStillFrames() {
    while (queue_.size() >= 2 && isStill(queue_[0].frame.state) && isStill(queue_[1].frame.state)) {
        queue_[1].touchBegan = std::min(queue_[0].touchBegan, queue_[1].touchBegan);
        queue_.pop_front();
    }
}

void ForwardingSchedule::show(const Entry& entry, std::int64_t at) {
    const PadState& state = entry.frame.state;
    for (int slot = 0; slot < touchSlots(state); ++slot) {
        if (touchIn(state, slot) == touchIn(shown_, slot)) {
            continue;
        }
        shownTouches_.erase(slot);
        if (touchIn(state, slot) >= 0) {
            shownTouches_[slot] = {at, entry.touchBegan};
        }
    }
    if (shown_.hasTouch() && !state.hasTouch()) {
        lastLiftShownAt_ = at;
        lastLiftTime_ = entry.frame.time;
    }
    shown_ = state;
    lastShownAt_ = at;
    lastShownTime_ = entry.frame.time;
}

}  // namespace quorelle::multitouch
