#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <ios>
#include <ostream>
#include <string>

#include "quorelle/gesture/RecognizerEvent.h"
#include "quorelle/gesture/TrackpadGesture.h"

namespace quorelle {

// Readable failure messages for the recognizer's values. Every test file of a program that
// prints them includes this header: the printer a program gets is whichever file's the linker
// keeps, and one without it would print raw bytes for all.

inline void PrintTo(const TrackpadGesture& gesture, std::ostream* out) {
    const auto flags = out->flags();
    *out << rawValue(gesture.corner) << " x" << rawValue(gesture.pattern) << " at " << std::fixed
         << gesture.timestamp;
    out->flags(flags);
}

inline void PrintTo(RecognizerEvent::Case eventCase, std::ostream* out) {
    switch (eventCase) {
        case RecognizerEvent::Case::touchBegan:
            *out << "touchBegan";
            return;
        case RecognizerEvent::Case::touchSample:
            *out << "touchSample";
            return;
        case RecognizerEvent::Case::touchEnded:
            *out << "touchEnded";
            return;
        case RecognizerEvent::Case::gesture:
            *out << "gesture";
            return;
    }
}

}  // namespace quorelle

namespace quorelle::test {

// A gesture whose time is the given frame time to the microsecond, the precision a pad
// reports. Expected times written as sums of seconds can be a rounding error off.
MATCHER_P3(IsGesture, corner, pattern, timestamp,
           std::string(negation ? "is not " : "is ") + std::string(rawValue(corner)) + " x" +
               std::to_string(rawValue(pattern)) + " at " + std::to_string(timestamp)) {
    return arg.corner == corner && arg.pattern == pattern &&
           std::abs(arg.timestamp - timestamp) < 0.5e-6;
}

}  // namespace quorelle::test
