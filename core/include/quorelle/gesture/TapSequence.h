#pragma once

#include <optional>
#include <variant>

#include "quorelle/gesture/FrameTime.h"
#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/gesture/TrackpadGesture.h"

namespace quorelle {

// The taps that may still become a double or triple tap, as the recognizer counts them. A tap
// is known by its corner and the frame time it ended; the next one continues the sequence if it
// ends in the same corner within the window after it. Three states, each with its own rules:
// no taps; one tap, waiting for a second; a double tap, held back while a third may still make
// it a triple tap. What counts as a tap is the recognizer's to say.
class TapSequence {
  public:
    struct Windows {
        FrameTime doubleTap;
        FrameTime tripleTap;
    };

    struct NoTaps {};
    struct OneTap {
        TrackpadCorner corner;
        FrameTime endedAt;
    };
    struct DoubleTapHeld {
        TrackpadCorner corner;
        FrameTime endedAt;
    };
    using State = std::variant<NoTaps, OneTap, DoubleTapHeld>;

    explicit TapSequence(Windows windows) : windows_(windows) {}

    // A tap in `corner` ended at `t`; returns the triple tap it completes.
    std::optional<TrackpadGesture> tap(TrackpadCorner corner, FrameTime t);
    // A touch that was no tap ended, or a frame touched the pad without beginning a touch, at
    // `t`: a sequence whose window has passed ends, any other goes on.
    void noTap(FrameTime t) { handle({Event::Kind::noTap, t}); }
    // Returns the held double tap once the triple-tap window after it has passed by `t`.
    std::optional<TrackpadGesture> timePassed(FrameTime t) {
        return handle({Event::Kind::timePassed, t});
    }
    // Returns the held double tap, whatever the time.
    std::optional<TrackpadGesture> flush() { return handle({Event::Kind::flush, FrameTime{0}}); }
    // Drops every tap, a held double tap too, silently.
    void clear() { state_ = NoTaps{}; }

    std::optional<TrackpadGesture> heldDoubleTap() const;
    // New windows for the taps to come; the taps so far are judged by them too.
    void retime(Windows windows) { windows_ = windows; }

  private:
    struct Event {
        enum class Kind { tap, noTap, timePassed, flush };
        Kind kind;
        FrameTime at;
        TrackpadCorner corner = TrackpadCorner::topLeft;
    };
    struct Step {
        State next;
        std::optional<TrackpadGesture> gesture;
    };

    std::optional<TrackpadGesture> handle(const Event& event);
    Step withNoTaps(const Event& event) const;
    Step withOneTap(const OneTap& first, const Event& event) const;
    Step withDoubleTapHeld(const DoubleTapHeld& held, const Event& event) const;

    Windows windows_;
    State state_;
};

}  // namespace quorelle
