#pragma once

#include <vector>

#include "InputEvent.h"
#include "PadState.h"

namespace quorelle::multitouch {

// The events that bring a copy of a pad to the frames it is to show. The kernel passes on only
// values that changed since the device's last report, so a copy that was shown something
// else in between (a touch kept from it, a value rewritten) has to be told every value that
// now differs from what it holds, not only those the pad itself just sent. Pure: it writes
// nothing itself.
class CloneWriter {
  public:
    // For a copy whose kernel state is `shown`.
    explicit CloneWriter(PadState shown) : shown_(std::move(shown)) {}

    // The events, SYN_REPORT last, after which the copy shows `frame`.
    std::vector<InputEvent> eventsFor(const PadFrame& frame);
    // Every value of `state`, whatever the copy held before, as one report: for a copy whose
    // values are not known yet.
    std::vector<InputEvent> everyValueOf(const PadState& state);

    const PadState& shown() const { return shown_; }

  private:
    void changeSlots(const PadState& target, bool everyValue, std::vector<InputEvent>& events);
    void selectSlot(int slot, std::vector<InputEvent>& events);

    PadState shown_;
    // The slot the copy's next ABS_MT_* value goes to; none known at first.
    int selectedSlot_ = -1;
};

}  // namespace quorelle::multitouch
