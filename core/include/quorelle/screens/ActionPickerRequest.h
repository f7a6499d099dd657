#pragma once

#include <optional>

#include "quorelle/config/AssignedAction.h"
#include "quorelle/config/Uuid.h"
#include "quorelle/gesture/TapPattern.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

// One opening of the action picker. The id is new on every opening, so every opening gets a
// fresh picker that starts from what the slot held.
struct ActionPickerRequest {
    Uuid id;
    TrackpadCorner corner;
    TapPattern pattern;
    std::optional<AssignedAction> existingAction;

    bool operator==(const ActionPickerRequest&) const = default;
};

}  // namespace quorelle
