#pragma once

#include <string>
#include <vector>

#include "quorelle/config/CornerAssignment.h"
#include "quorelle/config/RecognizerSettings.h"

namespace quorelle {

// The whole configuration document. `assignments` normally holds one element per corner,
// but a decoded document may repeat, omit or reorder corners; lookups take the first match.
struct AppConfiguration {
    bool isEnabled = true;
    RecognizerSettings recognizer;
    std::vector<CornerAssignment> assignments;
    // Whether the desktop is kept from clicking at the double and triple taps that run an
    // action. On unless a document says otherwise; documents before it read as on.
    bool isCornerTapFilterEnabled = true;

    // Enabled, default tuning, the four corners in order with empty slots.
    static AppConfiguration makeDefault();

    // The first element for the corner, or empty slots for it (not inserted).
    CornerAssignment assignment(TrackpadCorner corner) const;
    // Replaces the first element with the same corner, or appends.
    void update(const CornerAssignment& assignment);

    bool hasEnabledAccessibilityAction() const;

    // Usage counters; a slot is assigned when it holds an action, enabled or not.
    int assignedSlotsCount() const;
    int enabledSlotsCount() const;
    bool hasDoubleTapAssignment() const;
    bool hasTripleTapAssignment() const;
    // Action type names of all assigned slots, each once, in ascending order.
    std::vector<std::string> configuredActionTypes() const;

    bool operator==(const AppConfiguration&) const = default;
};

}  // namespace quorelle
