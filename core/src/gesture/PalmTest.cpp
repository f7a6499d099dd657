#include "quorelle/gesture/PalmTest.h"

#include <cmath>

namespace quorelle {

namespace {

// Absolute positions beyond these (in the framework's units) only come from a hand resting
// on the pad, not from a fingertip near the edge.
constexpr double kPalmAbsoluteX = 10.0;
constexpr double kPalmAbsoluteY = 8.5;

// Missing, negative and non-finite readings count as nothing measured.
double positive(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

bool inUnitRange(double value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

}  // namespace

bool isPalm(const TrackpadContact& contact, double palmContactSize, double palmMinorAxis) {
    if (positive(contact.size) >= palmContactSize) {
        return true;
    }
    if (positive(contact.minorAxis) < palmMinorAxis) {
        return false;
    }
    return contact.state != 1 || contact.raw1 != 0 ||
           positive(contact.absolutePosition.x) >= kPalmAbsoluteX ||
           positive(contact.absolutePosition.y) >= kPalmAbsoluteY;
}

bool isValidContact(const TrackpadContact& contact) {
    return contact.state != 0 && inUnitRange(contact.normalizedPosition.x) &&
           inUnitRange(contact.normalizedPosition.y);
}

}  // namespace quorelle
