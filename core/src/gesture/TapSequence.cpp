#include "quorelle/gesture/TapSequence.h"

namespace quorelle {

namespace {

// Whether a tap in `corner` at `t` continues a sequence whose last tap, in `last`, ended at
// `lastEnded`: up to and including the end of the window.
bool continues(TrackpadCorner last, FrameTime lastEnded, TrackpadCorner corner, FrameTime t,
               FrameTime window) {
    return corner == last && t - lastEnded <= window;
}

TrackpadGesture doubleTapOf(const TapSequence::DoubleTapHeld& held) {
    return {held.corner, TapPattern::doubleTap, toSeconds(held.endedAt)};
}

}  // namespace

std::optional<TrackpadGesture> TapSequence::tap(TrackpadCorner corner, FrameTime t) {
    return handle({Event::Kind::tap, t, corner});
}

std::optional<TrackpadGesture> TapSequence::heldDoubleTap() const {
    if (const auto* held = std::get_if<DoubleTapHeld>(&state_)) {
        return doubleTapOf(*held);
    }
    return std::nullopt;
}

std::optional<TrackpadGesture> TapSequence::handle(const Event& event) {
    Step step;
    if (std::holds_alternative<NoTaps>(state_)) {
        step = withNoTaps(event);
    } else if (const auto* first = std::get_if<OneTap>(&state_)) {
        step = withOneTap(*first, event);
    } else {
        step = withDoubleTapHeld(std::get<DoubleTapHeld>(state_), event);
    }
    state_ = step.next;
    return step.gesture;
}

// A tap begins a sequence; nothing else happens without one.
TapSequence::Step TapSequence::withNoTaps(const Event& event) const {
    if (event.kind == Event::Kind::tap) {
        return {OneTap{event.corner, event.at}, std::nullopt};
    }
    return {NoTaps{}, std::nullopt};
}

// A second tap in the corner within the double-tap window makes a double tap, held back for
// a third; a tap elsewhere or later begins a sequence of its own. A touch that is no tap does
// not break the sequence, but once the window has passed it ends it, so that a new tuning with
// a longer window does not bring it back.
TapSequence::Step TapSequence::withOneTap(const OneTap& first, const Event& event) const {
    switch (event.kind) {
        case Event::Kind::tap:
            if (continues(first.corner, first.endedAt, event.corner, event.at,
                          windows_.doubleTap)) {
                return {DoubleTapHeld{event.corner, event.at}, std::nullopt};
            }
            return {OneTap{event.corner, event.at}, std::nullopt};
        case Event::Kind::noTap:
            if (event.at - first.endedAt > windows_.doubleTap) {
                return {NoTaps{}, std::nullopt};
            }
            return {first, std::nullopt};
        case Event::Kind::timePassed:
        case Event::Kind::flush:
            break;
    }
    return {first, std::nullopt};
}

// A third tap in the corner within the triple-tap window makes a triple tap, and the double
// tap is never released. A tap elsewhere drops the double tap, unreleased, and begins a
// sequence of its own. From the end of the window on, the double tap goes out; the recognizer
// looks at the time before anything else of a frame, so a touch that is no tap finds the
// window still open and leaves the double tap held.
TapSequence::Step TapSequence::withDoubleTapHeld(const DoubleTapHeld& held,
                                                 const Event& event) const {
    switch (event.kind) {
        case Event::Kind::tap:
            if (continues(held.corner, held.endedAt, event.corner, event.at, windows_.tripleTap)) {
                return {NoTaps{},
                        TrackpadGesture{event.corner, TapPattern::tripleTap, toSeconds(event.at)}};
            }
            return {OneTap{event.corner, event.at}, std::nullopt};
        case Event::Kind::noTap:
            break;
        case Event::Kind::timePassed:
            if (event.at - held.endedAt >= windows_.tripleTap) {
                return {NoTaps{}, doubleTapOf(held)};
            }
            break;
        case Event::Kind::flush:
            return {NoTaps{}, doubleTapOf(held)};
    }
    return {held, std::nullopt};
}

}  // namespace quorelle
