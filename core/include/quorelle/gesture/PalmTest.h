#pragma once

#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle {

// Whether a contact looks like a resting palm rather than a fingertip. Shared by the
// recognizer's palm rejection and the monitor's touch-shape log.
bool isPalm(const TrackpadContact& contact, double palmContactSize, double palmMinorAxis);

// Valid contacts have a non-zero state and both normalized coordinates finite in [0, 1].
bool isValidContact(const TrackpadContact& contact);

}  // namespace quorelle
