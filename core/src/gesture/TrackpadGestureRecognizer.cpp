#include "quorelle/gesture/TrackpadGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "quorelle/gesture/PalmTest.h"

namespace quorelle {

namespace {

using namespace std::chrono_literals;

// A followed touch is reported at most this often while it stays down.
constexpr FrameTime kSampleInterval = 200ms;

// Stricter than isValidContact, which refuses only state 0: a contact in state 4 can keep a
// tracked touch alive but cannot start one.
bool canBeginTouch(const TrackpadContact& contact) {
    return contact.state == 1 || contact.state == 2 || contact.state == 3;
}

// A size that is not a number counts as no size at all.
double comparableSize(const TrackpadContact& contact) {
    // Comparisons with NaN are false, so without this a first candidate of NaN size would hold its
    // place against every later one.
    return std::isnan(contact.size) ? 0.0 : contact.size;
}

}  // namespace

TrackpadGestureRecognizer::TrackpadGestureRecognizer(RecognizerConfiguration configuration)
    : configuration_(configuration),
      limits_(timeLimitsOf(configuration)),
      taps_(limits_.tapWindows) {}

void TrackpadGestureRecognizer::reconfigure(const RecognizerConfiguration& configuration) {
    configuration_ = configuration;
    limits_ = timeLimitsOf(configuration);
    taps_.retime(limits_.tapWindows);
}

TrackpadGestureRecognizer::TimeLimits TrackpadGestureRecognizer::timeLimitsOf(
    const RecognizerConfiguration& configuration) {
    return {
        .maximumTapDuration = toFrameTime(configuration.maximumTapDuration),
        .palmRejectionCooldown = toFrameTime(configuration.palmRejectionCooldown),
        .tapWindows = {.doubleTap = toFrameTime(configuration.doubleTapWindow),
                       .tripleTap = toFrameTime(configuration.tripleTapWindow)},
    };
}

std::vector<RecognizerEvent> TrackpadGestureRecognizer::ingest(const ContactFrame& frame) {
    const FrameTime t = toFrameTime(frame.timestamp);
    selectValidContacts(frame);
    if (configuration_.isPalmRejectionEnabled && palmSuppresses(t)) {
        return {};
    }

    std::vector<RecognizerEvent> events;
    if (const auto released = taps_.timePassed(t)) {
        events.push_back(RecognizerEvent::gesture(*released));
    }
    if (activeTouch_) {
        withTouch(frame, t, events);
    } else {
        withoutTouch(frame, t, events);
    }
    return events;
}

std::vector<TrackpadGesture> TrackpadGestureRecognizer::flushPendingDoubleTap(double at,
                                                                              bool force) {
    const auto released = force ? taps_.flush() : taps_.timePassed(toFrameTime(at));
    if (!released) {
        return {};
    }
    return {*released};
}

void TrackpadGestureRecognizer::selectValidContacts(const ContactFrame& frame) {
    // The list holds pointers into the frame's own contacts, so it may be used only while that
    // frame is being ingested.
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
    taps_.clear();
}

// The largest contact that begins in a corner now is followed; without one, a tap sequence
// whose window has passed ends. An empty frame changes nothing.
void TrackpadGestureRecognizer::withoutTouch(const ContactFrame& frame, FrameTime t,
                                             std::vector<RecognizerEvent>& events) {
    if (validContacts_.empty()) {
        return;
    }
    const TrackpadContact* chosen = nullptr;
    for (const TrackpadContact* contact : validContacts_) {
        const bool candidate = canBeginTouch(*contact) &&
                               corner(contact->normalizedPosition, configuration_.cornerZone);
        if (candidate && (!chosen || comparableSize(*contact) > comparableSize(*chosen))) {
            chosen = contact;
        }
    }
    if (!chosen) {
        taps_.noTap(t);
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
        .lastSampledAt = t,
    };
    events.push_back(RecognizerEvent::touchBegan(snapshot(frame, *chosen)));
}

// The followed touch moves on, sampled now and then, and ends in the first frame of its pad
// without it.
void TrackpadGestureRecognizer::withTouch(const ContactFrame& frame, FrameTime t,
                                          std::vector<RecognizerEvent>& events) {
    if (activeTouch_->deviceID != frame.deviceID) {
        // Another pad's frame says nothing about this touch: its emptiness does not lift the
        // finger, and a contact there with the same identifier is a different finger.
        return;
    }
    const auto found = std::find_if(
        validContacts_.begin(), validContacts_.end(),
        [&](const auto* contact) { return contact->identifier == activeTouch_->identifier; });
    if (found == validContacts_.end()) {
        endActiveTouch(t, events);
        return;
    }
    const TrackpadContact& contact = **found;
    activeTouch_->lastPosition = contact.normalizedPosition;
    activeTouch_->maxTravel = std::max(
        activeTouch_->maxTravel, distance(contact.normalizedPosition, activeTouch_->startPosition));
    if (t - activeTouch_->lastSampledAt >= kSampleInterval) {
        activeTouch_->lastSampledAt = t;
        events.push_back(RecognizerEvent::touchSample(snapshot(frame, contact)));
    }
}

void TrackpadGestureRecognizer::endActiveTouch(FrameTime t, std::vector<RecognizerEvent>& events) {
    const ActiveTouch touch = *activeTouch_;
    activeTouch_.reset();

    const FrameTime duration = t - touch.startedAt;
    const TouchEnd end{touch.identifier, toSeconds(duration), touch.maxTravel};
    const bool isTap =
        duration <= limits_.maximumTapDuration && end.travel <= configuration_.maximumTapTravel;
    const auto endCorner = corner(touch.lastPosition, configuration_.cornerZone);

    std::optional<TrackpadGesture> produced;
    if (isTap && endCorner && endCorner == touch.corner) {
        produced = taps_.tap(*endCorner, t);
    } else {
        // A slow or moving touch between two quick taps does not break them apart.
        taps_.noTap(t);
    }
    events.push_back(RecognizerEvent::touchEnded(end));
    if (produced) {
        events.push_back(RecognizerEvent::gesture(*produced));
    }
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

}  // namespace quorelle
