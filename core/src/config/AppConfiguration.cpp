/*
 * Holds the corner assignments and answers questions about them. Lookups and updates go by corner,
 * while the counts and the list of action types share forEachAction, which skips empty slots. A
 * corner missing from the list is treated as one with both slots empty, so callers need not care
 * whether an entry exists.
 */
#include "quorelle/config/AppConfiguration.h"

#include <algorithm>
#include <set>

namespace quorelle {

namespace {

// forEachAction visits the slots of a corner in this order, and a pattern left out here would be
// missing from the counts and action types.
constexpr std::array<TapPattern, 2> kTapPatterns{TapPattern::doubleTap, TapPattern::tripleTap};

// Calls `visit` with every assigned slot's action, in list order, double tap first.
template <typename Visitor>
void forEachAction(const std::vector<CornerAssignment>& assignments, Visitor visit) {
    for (const auto& assignment : assignments) {
        for (const auto pattern : kTapPatterns) {
            if (const auto& action = assignment.slot(pattern)) {
                visit(*action);
            }
        }
    }
}

template <typename Predicate>
int countActions(const std::vector<CornerAssignment>& assignments, Predicate predicate) {
    int count = 0;
    forEachAction(assignments, [&](const AssignedAction& action) {
        if (predicate(action)) {
            ++count;
        }
    });
    return count;
}

}  // namespace

// Creates an entry with two empty slots for each corner; the other settings keep their member
// defaults.
AppConfiguration AppConfiguration::makeDefault() {
    AppConfiguration configuration;
    for (const auto corner : allTrackpadCorners) {
        configuration.assignments.push_back({corner, std::nullopt, std::nullopt});
    }
    return configuration;
}

// Returns a copy, so a change takes effect only when it is handed back through update. The first
// entry for the corner is used, here and in update alike.
CornerAssignment AppConfiguration::assignment(TrackpadCorner corner) const {
    const auto found = std::ranges::find(assignments, corner, &CornerAssignment::corner);
    if (found == assignments.end()) {
        return {corner, std::nullopt, std::nullopt};
    }
    return *found;
}

void AppConfiguration::update(const CornerAssignment& assignment) {
    const auto found = std::ranges::find(assignments, assignment.corner, &CornerAssignment::corner);
    if (found == assignments.end()) {
        assignments.push_back(assignment);
    } else {
        *found = assignment;
    }
}

// Disabled actions do not count, even if their kind needs the permission.
bool AppConfiguration::hasEnabledAccessibilityAction() const {
    return countActions(assignments, [](const AssignedAction& action) {
               return action.isEnabled && action.kind.needsAccessibility();
           }) > 0;
}

// Counts slots, not corners: one corner with both a double and a triple tap action adds 2.
int AppConfiguration::assignedSlotsCount() const {
    return countActions(assignments, [](const AssignedAction&) { return true; });
}

int AppConfiguration::enabledSlotsCount() const {
    return countActions(assignments, [](const AssignedAction& action) { return action.isEnabled; });
}

bool AppConfiguration::hasDoubleTapAssignment() const {
    return std::ranges::any_of(assignments, [](const CornerAssignment& assignment) {
        return assignment.doubleTap.has_value();
    });
}

bool AppConfiguration::hasTripleTapAssignment() const {
    return std::ranges::any_of(assignments, [](const CornerAssignment& assignment) {
        return assignment.tripleTap.has_value();
    });
}

// The set drops duplicates and sorts the names, so two openURL slots and one mute give "media" and
// "open_url".
std::vector<std::string> AppConfiguration::configuredActionTypes() const {
    std::set<std::string_view> names;
    forEachAction(assignments, [&](const AssignedAction& action) {
        names.insert(action.kind.actionTypeName());
    });
    return {names.begin(), names.end()};
}

}  // namespace quorelle
