#pragma once

#include <optional>

#include "quorelle/config/AssignedAction.h"
#include "quorelle/gesture/TapPattern.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

// The two slots of one corner; an absent action is an empty slot.
struct CornerAssignment {
    TrackpadCorner corner;
    std::optional<AssignedAction> doubleTap;
    std::optional<AssignedAction> tripleTap;

    const std::optional<AssignedAction>& slot(TapPattern pattern) const {
        return pattern == TapPattern::doubleTap ? doubleTap : tripleTap;
    }
    std::optional<AssignedAction>& slot(TapPattern pattern) {
        return pattern == TapPattern::doubleTap ? doubleTap : tripleTap;
    }

    bool operator==(const CornerAssignment&) const = default;
};

}  // namespace quorelle
