#pragma once

#include <array>

#include "quorelle/gesture/RecognizerConfiguration.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

// Which taps of a corner run an action.
struct CornerTapPatterns {
    bool doubleTap = false;
    bool tripleTap = false;

    bool operator==(const CornerTapPatterns&) const = default;
};

// What the multitouch library is to keep from the desktop, which reads the same touchpad: the
// taps of the double and triple taps that run an action, recognised by the recognizer's rules.
// Off, the desktop reads the pad as it is.
struct CornerTapFilterSettings {
    bool isEnabled = false;
    RecognizerConfiguration recognizer = RecognizerConfiguration::standard();
    // In TrackpadCorner order.
    std::array<CornerTapPatterns, 4> corners{};

    CornerTapPatterns& patterns(TrackpadCorner corner) {
        return corners[static_cast<std::size_t>(corner)];
    }

    bool operator==(const CornerTapFilterSettings&) const = default;
};

}  // namespace quorelle
