#include "CornerTapFilter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ContactAssembler.h"
#include "quorelle/gesture/PalmTest.h"

namespace quorelle::multitouch {

namespace {

ForwardingSchedule::StillDistance stillDistance(const TouchpadDescription& description) {
    const auto units = [](double perMillimetre) {
        return static_cast<int>(std::lround(CornerTapFilter::kStillMillimetres * perMillimetre));
    };
    return {units(description.unitsPerMillimetreX()), units(description.unitsPerMillimetreY())};
}

const TrackpadContact* contactWithIdentifier(const std::vector<TrackpadContact>& contacts,
                                             std::int32_t identifier) {
    const auto found = std::ranges::find(contacts, identifier, &TrackpadContact::identifier);
    return found == contacts.end() ? nullptr : &*found;
}

std::optional<std::int64_t> earliest(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
    if (!a) {
        return b;
    }
    return b ? std::min(*a, *b) : a;
}

}  // namespace

CornerTapFilter::CornerTapFilter(const TouchpadDescription& description, PadState shown,
                                 CornerTapTuning tuning)
    : tuning_(tuning), schedule_(std::move(shown), stillDistance(description)) {}

std::vector<PadFrame> CornerTapFilter::report(const PadFrame& frame,
                                              const std::vector<TrackpadContact>& contacts,
                                              std::int64_t now) {
    expireUntil(frame.time);
    notePalms(contacts, frame.time);
    switch (state_) {
        case State::passing:
            pass(frame, contacts);
            break;
        case State::holding:
            hold(frame, contacts);
            break;
        case State::awaitingTap:
            await(frame, contacts);
            break;
    }
    return schedule_.takeDue(now);
}

std::vector<PadFrame> CornerTapFilter::elapse(std::int64_t now) {
    expireUntil(now);
    return schedule_.takeDue(now);
}

std::optional<std::int64_t> CornerTapFilter::nextWakeUp() const {
    return earliest(earliest(heldTapsExpiry(), heldTouchExpiry()), schedule_.nextDue());
}

std::vector<PadFrame> CornerTapFilter::retune(CornerTapTuning tuning, std::int64_t now) {
    if (heldTouch_) {
        releaseHeldTouch(Release::noGesture, now);
    } else {
        releaseHeldTaps(Release::noGesture);
    }
    state_ = State::passing;
    tuning_ = tuning;
    return schedule_.takeDue(now);
}

void CornerTapFilter::pass(const PadFrame& frame, const std::vector<TrackpadContact>& contacts) {
    if (const auto corner = heldCornerOf(frame, contacts)) {
        beginHolding(frame, contacts.front(), *corner);
        return;
    }
    schedule_.add(frame);
}

void CornerTapFilter::hold(const PadFrame& frame, const std::vector<TrackpadContact>& contacts) {
    HeldTouch& touch = *heldTouch_;
    touch.frames.push_back(frame);
    const TrackpadContact* contact = contactWithIdentifier(contacts, touch.identifier);
    const bool somethingJoined = frame.isResync || frame.state.hasButtonDown() ||
                                 frame.state.reportsSeveralFingers() ||
                                 contacts.size() > (contact != nullptr ? 1U : 0U);
    if (frameShowsPalm_ || somethingJoined) {
        releaseHeldTouch(frameShowsPalm_ ? Release::noGesture : Release::asTheRecognizerDecides,
                         frame.time);
        return;
    }
    if (contact == nullptr) {
        touch.isDown = false;
        endHeldTouch(frame.time);
        return;
    }
    follow(*contact);
    if (exceedsHoldTravel()) {
        releaseHeldTouch(Release::asTheRecognizerDecides, frame.time);
    }
}

void CornerTapFilter::await(const PadFrame& frame, const std::vector<TrackpadContact>& contacts) {
    if (const auto corner = heldCornerOf(frame, contacts)) {
        // A tap in another corner begins a sequence of its own there.
        if (*corner != heldTaps_->corner) {
            releaseHeldTaps(Release::asTheRecognizerDecides);
        }
        beginHolding(frame, contacts.front(), *corner);
        return;
    }
    if (frame.state.isIdle() && !frame.isResync) {
        heldTaps_->frames.push_back(frame);
        return;
    }
    releaseHeldTaps(frameShowsPalm_ ? Release::noGesture : Release::asTheRecognizerDecides);
    state_ = State::passing;
    schedule_.add(frame);
}

// The corner whose tap the frame begins, when it is to be held: a new touch, alone on the pad
// without a button, in a corner with an action, and no palm near.
std::optional<TrackpadCorner> CornerTapFilter::heldCornerOf(
    const PadFrame& frame, const std::vector<TrackpadContact>& contacts) const {
    if (!tuning_.holdsAnyCorner() || frame.isResync || contacts.size() != 1 ||
        contacts.front().state != kContactStateMakeTouch || frame.state.hasButtonDown() ||
        frame.state.reportsSeveralFingers()) {
        return std::nullopt;
    }
    if (tuning_.isPalmRejectionEnabled && frame.time < palmSuppressedUntil_) {
        return std::nullopt;
    }
    const auto found = corner(contacts.front().normalizedPosition, tuning_.cornerZone);
    if (!found || !tuning_.patterns(*found).any()) {
        return std::nullopt;
    }
    return found;
}

void CornerTapFilter::beginHolding(const PadFrame& frame, const TrackpadContact& contact,
                                   TrackpadCorner corner) {
    HeldTouch touch;
    touch.identifier = contact.identifier;
    touch.slot = contact.raw2;
    touch.corner = corner;
    touch.began = frame.time;
    touch.start = contact.normalizedPosition;
    touch.last = contact.normalizedPosition;
    touch.startMillimetres = contact.absolutePosition;
    touch.frames.push_back(frame);
    heldTouch_ = std::move(touch);
    state_ = State::holding;
}

void CornerTapFilter::follow(const TrackpadContact& contact) {
    HeldTouch& touch = *heldTouch_;
    touch.last = contact.normalizedPosition;
    touch.travel = std::max(touch.travel, distance(contact.normalizedPosition, touch.start));
    touch.travelMillimetres = std::max(touch.travelMillimetres,
                                       distance(contact.absolutePosition, touch.startMillimetres));
}

bool CornerTapFilter::isPalm(const TrackpadContact& contact) const {
    return quorelle::isPalm(contact, tuning_.palmContactSize, tuning_.palmMinorAxis);
}

// The recognizer's palm rejection: a palm in any corner zone keeps it from counting taps for
// a while, and drops the taps it counted.
void CornerTapFilter::notePalms(const std::vector<TrackpadContact>& contacts, std::int64_t time) {
    frameShowsPalm_ = false;
    if (!tuning_.isPalmRejectionEnabled) {
        return;
    }
    for (const TrackpadContact& contact : contacts) {
        if (corner(contact.normalizedPosition, tuning_.cornerZone) && isPalm(contact)) {
            frameShowsPalm_ = true;
            palmSuppressedUntil_ = std::max(palmSuppressedUntil_, time + tuning_.palmCooldown);
        }
    }
}

void CornerTapFilter::endHeldTouch(std::int64_t time) {
    const HeldTouch& touch = *heldTouch_;
    const bool isTap = time - touch.began <= tuning_.maximumTapDuration &&
                       touch.travel <= tuning_.maximumTapTravel &&
                       corner(touch.last, tuning_.cornerZone) == touch.corner;
    if (!isTap) {
        releaseHeldTouch(Release::asTheRecognizerDecides, time);
        return;
    }
    HeldTaps taps = heldTaps_ ? std::move(*heldTaps_) : HeldTaps{touch.corner, 0, 0, {}};
    taps.count += 1;
    taps.lastEnded = time;
    std::ranges::move(heldTouch_->frames, std::back_inserter(taps.frames));
    heldTouch_.reset();
    heldTaps_.reset();

    // A double tap runs at once when its corner has no triple tap to wait for.
    const CornerTapTuning::Patterns& patterns = tuning_.patterns(taps.corner);
    const bool isGesture =
        taps.count == 3 || (taps.count == 2 && patterns.doubleTap && !patterns.tripleTap);
    if (isGesture) {
        state_ = State::passing;
        return;
    }
    heldTaps_ = std::move(taps);
    state_ = State::awaitingTap;
}

// Until it is known whether the held touch follows held taps, only the recognizer's limits
// count; alone it is shown as soon as no desktop takes it for a tap.
bool CornerTapFilter::exceedsHoldTravel() const {
    const HeldTouch& touch = *heldTouch_;
    return touch.travel > tuning_.maximumTapTravel ||
           (!heldTaps_ && touch.travelMillimetres > kDesktopTapTravelMillimetres);
}

void CornerTapFilter::expireUntil(std::int64_t time) {
    for (;;) {
        const auto taps = heldTapsExpiry();
        const auto touch = heldTouchExpiry();
        if (taps && *taps <= time && (!touch || *taps <= *touch)) {
            releaseHeldTaps(Release::asTheRecognizerDecides);
            if (state_ == State::awaitingTap) {
                state_ = State::passing;
            }
        } else if (touch && *touch <= time) {
            releaseHeldTouch(Release::asTheRecognizerDecides, time);
        } else {
            return;
        }
    }
}

// The first moment at which the next tap would end too late to count.
std::optional<std::int64_t> CornerTapFilter::heldTapsExpiry() const {
    if (!heldTaps_) {
        return std::nullopt;
    }
    return heldTaps_->lastEnded + window(heldTaps_->count) + 1;
}

std::optional<std::int64_t> CornerTapFilter::heldTouchExpiry() const {
    if (!heldTouch_ || !heldTouch_->isDown) {
        return std::nullopt;
    }
    const std::int64_t tooLongForTheRecognizer = tuning_.maximumTapDuration + 1;
    const std::int64_t limit = heldTaps_ ? tooLongForTheRecognizer
                                         : std::min(kDesktopTapDuration, tooLongForTheRecognizer);
    return heldTouch_->began + limit;
}

std::int64_t CornerTapFilter::window(int tapsHeld) const {
    return tapsHeld < 2 ? tuning_.doubleTapWindow : tuning_.tripleTapWindow;
}

// The held taps go first, so that everything reaches the desktop in the order it happened.
void CornerTapFilter::releaseHeldTouch(Release release, std::int64_t at) {
    HeldTouch touch = std::move(*heldTouch_);
    heldTouch_.reset();
    releaseHeldTaps(release);
    state_ = State::passing;
    if (touch.isDown && schedule_.isCaughtUp() &&
        touch.travelMillimetres <= kCatchUpTravelMillimetres) {
        schedule_.add(shownWhereItBegan(touch, at), touch.began);
        return;
    }
    for (PadFrame& frame : touch.frames) {
        schedule_.add(std::move(frame));
    }
}

void CornerTapFilter::releaseHeldTaps(Release release) {
    if (!heldTaps_) {
        return;
    }
    HeldTaps taps = std::move(*heldTaps_);
    heldTaps_.reset();
    // Two taps in a corner with a double-tap action make a gesture whatever follows, unless a
    // palm drops them.
    if (release == Release::asTheRecognizerDecides && taps.count == 2 &&
        tuning_.patterns(taps.corner).doubleTap) {
        return;
    }
    for (PadFrame& frame : taps.frames) {
        schedule_.add(std::move(frame));
    }
}

// The pad as it is now, but with the held touch where and as it began: the desktop sees the
// touch begin now and, with the next frame, the way it came so far, so that a touch that
// moved is not taken for a tap.
PadFrame CornerTapFilter::shownWhereItBegan(const HeldTouch& touch, std::int64_t at) const {
    PadFrame frame = touch.frames.back();
    frame.state.takeTouchValues(touch.frames.front().state, touch.slot);
    frame.time = at;
    return frame;
}

}  // namespace quorelle::multitouch
