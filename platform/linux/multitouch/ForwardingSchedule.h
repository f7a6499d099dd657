#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "PadState.h"

namespace quorelle::multitouch {

// When the frames a desktop is to see of a pad go to the pad's copy. A frame that arrives
// while nothing waits goes out at once. Frames that were held back go out later but keep the
// pace at which they came, and what arrives behind them waits its turn, so that the desktop
// sees the same motion, the same order and the same taps, only later.
//
// The desktop's tap logic looks at time only through its timeouts (180 ms in libinput): how
// long a touch lasted, and how soon after a lift the next touch came (a tap, then a touch
// within the timeout, is a drag). Every touch and every such pause shorter than kTimingFloor
// is therefore shown exactly as long as it was, and every longer one at least kTimingFloor
// long. That lets the delay shrink again: a pause with nothing on the pad can be cut down to
// kTimingFloor, and frames in which no touch moves more than the still distance can be
// skipped, until the desktop sees the pad as it is now. Pure: time is passed in, in
// microseconds, and nothing is written here.
class ForwardingSchedule {
  public:
    static constexpr std::int64_t kTimingFloor = 200'000;
    // Frames that move nothing go out this far apart at the least: a desktop that measures
    // speed by the time between frames (libinput's jump detection) must not see a few
    // micrometres become a leap.
    static constexpr std::int64_t kStillPace = 2'000;

    // Movements the desktop would not act on, in device units.
    struct StillDistance {
        int x = 0;
        int y = 0;
    };

    ForwardingSchedule(PadState shown, StillDistance still)
        : shown_(std::move(shown)), still_(still) {}

    // Queues `frame`. A touch the frame shows for the first time really began at `touchBegan`
    // when that was earlier than the frame (a touch held back and shown late); by default at
    // the frame's own time.
    void add(PadFrame frame, std::optional<std::int64_t> touchBegan = std::nullopt);
    // The frames that are due at `now`, in order; they count as shown from then on.
    std::vector<PadFrame> takeDue(std::int64_t now);
    // When the next queued frame is due.
    std::optional<std::int64_t> nextDue() const;
    // Nothing waits: a frame added now goes out at once, unless a floor holds it.
    bool isCaughtUp() const { return queue_.empty(); }
    // Forgets what waits; the copy keeps showing what it was shown last.
    void clear() { queue_.clear(); }

    const PadState& shown() const { return shown_; }

  private:
    struct Entry {
        PadFrame frame;
        std::int64_t touchBegan;
    };
    struct ShownTouch {
        std::int64_t shownAt;
        std::int64_t began;
    };

    std::int64_t turnOf(const Entry& entry) const;
    void skipStillFrames();
    void show(const Entry& entry, std::int64_t at);

    PadState shown_;
    const StillDistance still_;
    std::deque<Entry> queue_;
    bool isStill(const PadState& state) const {
        return state.isStillBeside(shown_, still_.x, still_.y);
    }

    // The last frame shown: when, and the time it bore; the same for the last lift of the last
    // touch.
    std::optional<std::int64_t> lastShownAt_;
    std::int64_t lastShownTime_ = 0;
    std::optional<std::int64_t> lastLiftShownAt_;
    std::int64_t lastLiftTime_ = 0;
    // The touches on show, by slot (0 for a pad without slots).
    std::map<int, ShownTouch> shownTouches_;
};

}  // namespace quorelle::multitouch
