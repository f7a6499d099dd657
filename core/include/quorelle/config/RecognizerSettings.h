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

    // Each value taken into the range where it still makes sense: a hand-edited document may
    // hold any number, and the document keeps it, but nothing applies or shows more than that.
    RecognizerSettings withinSaneRanges() const;

    // The five values within their sane ranges, and the fixed palm rejection tuning, which is
    // neither persisted nor configurable.
    RecognizerConfiguration recognizerConfiguration() const;

    bool operator==(const RecognizerSettings&) const = default;
};

}  // namespace quorelle
