#include "quorelle/gesture/TrackpadGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "quorelle/gesture/PalmTest.h"

namespace quorelle {

namespace {

using namespace std::chrono_literals;

// A followed touch is reported at most this often while it stays down.
constexpr FrameTime kSampleInterval = 200ms;

bool canBeginTouch(const TrackpadContact& contact) {
    return contact.state == 1 || contact.state == 2 || contact.state == 3;
}

// A size that is not a number counts as no size at all.
double comparableSize(const TrackpadContact& contact) {
    return std::isnan(contact.size) ? 0.0 : contact.size;
}

}  // namespace

TrackpadGestureRecognizer::TrackpadGestureRecognizer(RecognizerConfiguration configuration)
    : configuration_(configuration), limits_(timeLimitsOf(configuration)) {}

void TrackpadGestureRecognizer::reconfigure(const RecognizerConfiguration& configuration) {
    configuration_ = configuration;
    limits_ = timeLimitsOf(configuration);
}

TrackpadGestureRecognizer::TimeLimits TrackpadGestureRecognizer::timeLimitsOf(
    const RecognizerConfiguration& configuration) {
    return {
        .doubleTapWindow = toFrameTime(configuration.doubleTapWindow),
        .tripleTapWindow = toFrameTime(configuration.tripleTapWindow),
        .maximumTapDuration = toFrameTime(configuration.maximumTapDuration),
        .palmRejectionCooldown = toFrameTime(configuration.palmRejectionCooldown),
    };
}

std::vector<RecognizerEvent> TrackpadGestureRecognizer::ingest(const ContactFrame& frame) {
    const FrameTime t = toFrameTime(frame.timestamp);
    selectValidContacts(frame);
    if (configuration_.isPalmRejectionEnabled && palmSuppresses(t)) {
        return {};
    }

    std::vector<RecognizerEvent> events;
    if (pendingDoubleTap_ && gap(t) >= limits_.tripleTapWindow) {
        events.push_back(RecognizerEvent::gesture(*pendingDoubleTap_));
        resetTapSequence();
    }
    if (activeTouch_ && activeTouch_->deviceID != frame.deviceID) {
        // Another pad's frame says nothing about this touch: its emptiness does not lift the
        // finger, and a contact there with the same identifier is a different finger.
        return events;
    }
    if (validContacts_.empty()) {
        appendActiveTouchEnd(t, events);
    } else if (activeTouch_) {
        followActiveTouch(frame, t, events);
    } else {
        pickUpTouch(frame, t, events);
    }
    return events;
}

std::vector<TrackpadGesture> TrackpadGestureRecognizer::flushPendingDoubleTap(double at,
                                                                              bool force) {
    if (!pendingDoubleTap_ || (!force && gap(toFrameTime(at)) < limits_.tripleTapWindow)) {
        return {};
    }
    const TrackpadGesture released = *pendingDoubleTap_;
    resetTapSequence();
    return {released};
}

void TrackpadGestureRecognizer::selectValidContacts(const ContactFrame& frame) {
    validContacts_.clear();
    for (const TrackpadContact& contact : frame.contacts) {
        if (isValidContact(contact)) {
            validContacts_.push_back(&contact);
        }
    }
}

bool TrackpadGestureRecognizer::palmSuppresses(FrameTime t) {
    const bool palmInCorner =
        std::any_of(validContacts_.begin(), validContacts_.end(), [&](const auto* contact) {
            return corner(contact->normalizedPosition, configuration_.cornerZone) &&
                   isPalm(*contact, configuration_.palmRejectionContactSize,
                          configuration_.palmRejectionMinorAxis);
        });
    if (palmInCorner) {
        suppressRecognition();
        palmSuppressedUntil_ = std::max(palmSuppressedUntil_, t + limits_.palmRejectionCooldown);
        return true;
    }
    if (t < palmSuppressedUntil_) {
        suppressRecognition();
        return true;
    }
    return false;
}

// A resting palm must not leave half a tap sequence behind: everything is dropped silently,
// including a double tap that was being held back.
void TrackpadGestureRecognizer::suppressRecognition() {
    activeTouch_.reset();
    resetTapSequence();
    lastTapTimestamp_ = FrameTime::zero();
}

void TrackpadGestureRecognizer::followActiveTouch(const ContactFrame& frame, FrameTime t,
                                                  std::vector<RecognizerEvent>& events) {
    const auto found = std::find_if(
        validContacts_.begin(), validContacts_.end(),
        [&](const auto* contact) { return contact->identifier == activeTouch_->identifier; });
    if (found == validContacts_.end()) {
        appendActiveTouchEnd(t, events);
        return;
    }
    const TrackpadContact& contact = **found;
    activeTouch_->lastPosition = contact.normalizedPosition;
    activeTouch_->maxTravel = std::max(
        activeTouch_->maxTravel, distance(contact.normalizedPosition, activeTouch_->startPosition));
    if (t - lastSampleTimestamp_ >= kSampleInterval) {
        lastSampleTimestamp_ = t;
        events.push_back(RecognizerEvent::touchSample(snapshot(frame, contact)));
    }
}

void TrackpadGestureRecognizer::pickUpTouch(const ContactFrame& frame, FrameTime t,
                                            std::vector<RecognizerEvent>& events) {
    const TrackpadContact* chosen = nullptr;
    for (const TrackpadContact* contact : validContacts_) {
        const bool candidate = canBeginTouch(*contact) &&
                               corner(contact->normalizedPosition, configuration_.cornerZone);
        if (candidate && (!chosen || comparableSize(*contact) > comparableSize(*chosen))) {
            chosen = contact;
        }
    }
    if (!chosen) {
        resetTapSequenceIfWindowPassed(t);
        return;
    }
    const TrackpadPoint position = chosen->normalizedPosition;
    activeTouch_ = ActiveTouch{
        .deviceID = frame.deviceID,
        .identifier = chosen->identifier,
        .corner = corner(position, configuration_.cornerZone),
        .startedAt = t,
        .startPosition = position,
        .lastPosition = position,
        .maxTravel = 0,
    };
    lastSampleTimestamp_ = t;
    events.push_back(RecognizerEvent::touchBegan(snapshot(frame, *chosen)));
}

void TrackpadGestureRecognizer::appendActiveTouchEnd(FrameTime t,
                                                     std::vector<RecognizerEvent>& events) {
    if (!activeTouch_) {
        return;
    }
    const ActiveTouch touch = *activeTouch_;
    activeTouch_.reset();

    const FrameTime duration = t - touch.startedAt;
    const TouchEnd end{touch.identifier, toSeconds(duration), touch.maxTravel};
    const bool isTap =
        duration <= limits_.maximumTapDuration && end.travel <= configuration_.maximumTapTravel;
    const auto endCorner = corner(touch.lastPosition, configuration_.cornerZone);

    std::optional<TrackpadGesture> produced;
    if (isTap && endCorner && endCorner == touch.corner) {
        produced = countTap(*endCorner, t);
    } else {
        // A slow or moving touch between two quick taps does not break them apart.
        resetTapSequenceIfWindowPassed(t);
    }
    events.push_back(RecognizerEvent::touchEnded(end));
    if (produced) {
        events.push_back(RecognizerEvent::gesture(*produced));
    }
}

std::optional<TrackpadGesture> TrackpadGestureRecognizer::countTap(TrackpadCorner tapCorner,
                                                                   FrameTime t) {
    if (lastTapCorner_ != tapCorner || gap(t) > window()) {
        // A double tap still held back in another corner is dropped, not released.
        tapCount_ = 1;
        pendingDoubleTap_.reset();
        lastTapCorner_ = tapCorner;
        lastTapTimestamp_ = t;
        return std::nullopt;
    }
    ++tapCount_;
    lastTapTimestamp_ = t;
    if (tapCount_ == 3) {
        resetTapSequence();
        return TrackpadGesture{tapCorner, TapPattern::tripleTap, toSeconds(t)};
    }
    pendingDoubleTap_ = TrackpadGesture{tapCorner, TapPattern::doubleTap, toSeconds(t)};
    return std::nullopt;
}

TouchSnapshot TrackpadGestureRecognizer::snapshot(const ContactFrame& frame,
                                                  const TrackpadContact& contact) const {
    return TouchSnapshot{
        .deviceID = frame.deviceID,
        .frame = frame.frame,
        .identifier = contact.identifier,
        .state = contact.state,
        .position = contact.normalizedPosition,
        .corner = corner(contact.normalizedPosition, configuration_.cornerZone),
        .validContactCount = static_cast<int>(validContacts_.size()),
        .totalContactCount = static_cast<int>(frame.contacts.size()),
    };
}

FrameTime TrackpadGestureRecognizer::window() const {
    return tapCount_ < 2 ? limits_.doubleTapWindow : limits_.tripleTapWindow;
}

void TrackpadGestureRecognizer::resetTapSequence() {
    tapCount_ = 0;
    pendingDoubleTap_.reset();
    lastTapCorner_.reset();
}

void TrackpadGestureRecognizer::resetTapSequenceIfWindowPassed(FrameTime t) {
    if (gap(t) > window()) {
        resetTapSequence();
    }
}

}  // namespace quorelle
