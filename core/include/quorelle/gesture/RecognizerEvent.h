/*
 * Carries what the gesture recognizer reports as one value type, a case tag plus a variant
 * payload. The constructor is private, so a new event comes from one of the four factories, which
 * pair each tag with its matching payload. A reader checks eventCase() first and then calls the
 * accessor for that payload.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/gesture/TrackpadGesture.h"
#include "quorelle/gesture/TrackpadPoint.h"

namespace quorelle {

// The followed touch in one frame.
struct TouchSnapshot {
    std::int32_t deviceID;
    std::int32_t frame;
    std::int32_t identifier;
    std::int32_t state;
    TrackpadPoint position;
    std::optional<TrackpadCorner> corner;
    int validContactCount;
    int totalContactCount;

    bool operator==(const TouchSnapshot&) const = default;
};

// The followed touch has gone.
struct TouchEnd {
    std::int32_t identifier;
    double duration;
    double travel;

    bool operator==(const TouchEnd&) const = default;
};

class RecognizerEvent {
  public:
    enum class Case { touchBegan, touchSample, touchEnded, gesture };

    static RecognizerEvent touchBegan(TouchSnapshot snapshot) {
        return {Case::touchBegan, snapshot};
    }
    static RecognizerEvent touchSample(TouchSnapshot snapshot) {
        return {Case::touchSample, snapshot};
    }
    static RecognizerEvent touchEnded(TouchEnd end) { return {Case::touchEnded, end}; }
    static RecognizerEvent gesture(TrackpadGesture gesture) { return {Case::gesture, gesture}; }

    Case eventCase() const { return case_; }
    // Each accessor is valid only for the cases that carry its type.
    const TouchSnapshot& snapshot() const { return std::get<TouchSnapshot>(value_); }
    // Throws std::bad_variant_access when the event holds another payload, for example when called
    // on a gesture event.
    const TouchEnd& touchEnd() const { return std::get<TouchEnd>(value_); }
    const TrackpadGesture& trackpadGesture() const { return std::get<TrackpadGesture>(value_); }

    bool operator==(const RecognizerEvent&) const = default;

  private:
    using Value = std::variant<TouchSnapshot, TouchEnd, TrackpadGesture>;
    RecognizerEvent(Case eventCase, Value value) : case_(eventCase), value_(value) {}

    // The variant alone cannot replace this tag, because touchBegan and touchSample both hold a
    // TouchSnapshot.
    Case case_;
    Value value_;
};

}  // namespace quorelle
