#pragma once

#include "quorelle/config/Uuid.h"
#include "quorelle/gesture/TapPattern.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

// One recognised gesture as the calibration drawing shows it. The id is fresh for every
// gesture, so that two equal gestures in a row are still two callouts.
struct CalibrationGestureFeedback {
    Uuid id;
    TrackpadCorner corner;
    TapPattern pattern;

    bool operator==(const CalibrationGestureFeedback&) const = default;
};

}  // namespace quorelle
