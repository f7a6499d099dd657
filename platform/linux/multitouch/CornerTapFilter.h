#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "CornerTapTuning.h"
#include "ForwardingSchedule.h"
#include "PadState.h"
#include "TouchpadDescription.h"
#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle::multitouch {

// Keeps the taps of corner gestures from the desktop, which reads the pad through a copy of it
// and would otherwise click at the pointer for each of them.
//
// A touch that begins alone on the pad in a corner whose taps run an action is held back: the
// desktop does not see it yet. If it and the taps after it make a double or triple tap that
// runs an action, the desktop never sees them. Otherwise they are shown after all, at their
// own pace (ForwardingSchedule), so that a single tap still clicks, only later. A held touch
// is shown as soon as it cannot be part of such a gesture: when it moves or lasts beyond a tap
// by the helper's rules, when another finger or a button joins it, when it turns into a palm.
// As long as no earlier taps are held with it, it is shown sooner still, once no desktop would
// take it for a tap any more (moved 2 mm or lasting 200 ms): a gesture that runs then cannot
// click through it, and motion that begins in a corner is shown within a few milliseconds.
//
// The tap rules are the recognizer's (times between tap ends, tap duration and travel, the
// corner of the start and of the end, palm rejection); where the recognizer's decision is not
// known yet when something else has to be shown, the held taps are shown: a click too many is
// better than one lost. Pure: frames and time come in, frames to write and the next time to
// look come out; times in microseconds.
class CornerTapFilter {
  public:
    enum class State {
        // Nothing is held back: every frame goes to the schedule as it comes.
        passing,
        // A touch that began alone in a corner with an action is held back, after the held
        // taps of its sequence, if there are any.
        holding,
        // The taps of a sequence are held back, nothing touches the pad, and the next tap may
        // still come.
        awaitingTap,
    };

    // How far and how long a held touch goes before no desktop takes it for a tap any more
    // (libinput: 1.3 mm, 180 ms).
    static constexpr double kDesktopTapTravelMillimetres = 2.0;
    static constexpr std::int64_t kDesktopTapDuration = ForwardingSchedule::kTimingFloor;
    // A held touch that moved no further is shown at once, where it began, and its next frame
    // shows where it is; one that moved further is shown at its own pace.
    static constexpr double kCatchUpTravelMillimetres = 3.0;
    // Motion a desktop does not act on, which the schedule may skip to catch up.
    static constexpr double kStillMillimetres = 0.5;

    // For a pad described by `description` whose copy shows `shown`.
    CornerTapFilter(const TouchpadDescription& description, PadState shown, CornerTapTuning tuning);

    // One report of the pad and the contacts made of it (none when the pad is untouched); the
    // frames to write to the copy at `now`, in order.
    std::vector<PadFrame> report(const PadFrame& frame,
                                 const std::vector<TrackpadContact>& contacts, std::int64_t now);
    // Time passed without a report: what is due at `now`.
    std::vector<PadFrame> elapse(std::int64_t now);
    // When elapse has something to do, if ever.
    std::optional<std::int64_t> nextWakeUp() const;
    // Goes by `tuning` from now on; what is held back is shown, as for a tap without gesture.
    std::vector<PadFrame> retune(CornerTapTuning tuning, std::int64_t now);

    State state() const { return state_; }
    const PadState& shown() const { return schedule_.shown(); }

  private:
    struct HeldTouch {
        std::int32_t identifier = 0;
        int slot = 0;
        TrackpadCorner corner = TrackpadCorner::topLeft;
        std::int64_t began = 0;
        TrackpadPoint start;
        TrackpadPoint last;
        TrackpadPoint startMillimetres;
        double travel = 0;
        double travelMillimetres = 0;
        bool isDown = true;
        std::vector<PadFrame> frames;
    };
    // Taps of one corner, every frame from the first tap's touch to the last tap's lift.
    struct HeldTaps {
        TrackpadCorner corner = TrackpadCorner::topLeft;
        int count = 0;
        std::int64_t lastEnded = 0;
        std::vector<PadFrame> frames;
    };
    enum class Release {
        // The recognizer may still make a gesture of the held taps.
        asTheRecognizerDecides,
        // No gesture can come of them (a palm came, the tuning changed): they are shown.
        noGesture,
    };

    void pass(const PadFrame& frame, const std::vector<TrackpadContact>& contacts);
    void hold(const PadFrame& frame, const std::vector<TrackpadContact>& contacts);
    void await(const PadFrame& frame, const std::vector<TrackpadContact>& contacts);

    std::optional<TrackpadCorner> heldCornerOf(const PadFrame& frame,
                                               const std::vector<TrackpadContact>& contacts) const;
    void beginHolding(const PadFrame& frame, const TrackpadContact& contact, TrackpadCorner corner);
    void follow(const TrackpadContact& contact);
    bool isPalm(const TrackpadContact& contact) const;
    void notePalms(const std::vector<TrackpadContact>& contacts, std::int64_t time);
    void endHeldTouch(std::int64_t time);
    bool exceedsHoldTravel() const;

    void expireUntil(std::int64_t time);
    std::optional<std::int64_t> heldTapsExpiry() const;
    std::optional<std::int64_t> heldTouchExpiry() const;
    std::int64_t window(int tapsHeld) const;

    void releaseHeldTouch(Release release, std::int64_t at);
    void releaseHeldTaps(Release release);
    PadFrame shownWhereItBegan(const HeldTouch& touch, std::int64_t at) const;

    CornerTapTuning tuning_;
    ForwardingSchedule schedule_;
    State state_ = State::passing;
    std::optional<HeldTouch> heldTouch_;
    std::optional<HeldTaps> heldTaps_;
    std::int64_t palmSuppressedUntil_ = 0;
    bool frameShowsPalm_ = false;
};

}  // namespace quorelle::multitouch
