#pragma once

#include "quorelle/gesture/RecognizerConfiguration.h"

namespace quorelle {

// The five persisted tuning values; meanings and units as in RecognizerConfiguration.
struct RecognizerSettings {
    double cornerZone = 0.3;
    double doubleTapWindow = 0.45;
    double tripleTapWindow = 0.2;
    double maximumTapDuration = 0.28;
    double maximumTapTravel = 0.08;

    // Copies the five values and adds the fixed palm rejection tuning, which is neither
    // persisted nor configurable.
    RecognizerConfiguration recognizerConfiguration() const;

    bool operator==(const RecognizerSettings&) const = default;
};

}  // namespace quorelle
