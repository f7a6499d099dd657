#include "quorelle/config/RecognizerSettings.h"

#include <algorithm>

namespace quorelle {

namespace {

// Wide enough for any tuning a person could want, hand edits included (a corner zone up to
// half the pad, windows up to two seconds); narrow enough that every value still converts to
// whole microseconds and a percentage.
constexpr double kZoneRange[] = {0.05, 0.5};
constexpr double kTimeRange[] = {0.05, 2.0};
constexpr double kTravelRange[] = {0.005, 0.5};

double within(double value, const double (&range)[2]) {
    return std::clamp(value, range[0], range[1]);
}

}  // namespace

RecognizerSettings RecognizerSettings::withinSaneRanges() const {
    return {
        .cornerZone = within(cornerZone, kZoneRange),
        .doubleTapWindow = within(doubleTapWindow, kTimeRange),
        .tripleTapWindow = within(tripleTapWindow, kTimeRange),
        .maximumTapDuration = within(maximumTapDuration, kTimeRange),
        .maximumTapTravel = within(maximumTapTravel, kTravelRange),
    };
}

RecognizerConfiguration RecognizerSettings::recognizerConfiguration() const {
    const RecognizerSettings applied = withinSaneRanges();
    return {
        .cornerZone = applied.cornerZone,
        .doubleTapWindow = applied.doubleTapWindow,
        .tripleTapWindow = applied.tripleTapWindow,
        .maximumTapDuration = applied.maximumTapDuration,
        .maximumTapTravel = applied.maximumTapTravel,
        .isPalmRejectionEnabled = true,
        .palmRejectionContactSize = 2.5,
        .palmRejectionMinorAxis = 2.2,
        .palmRejectionCooldown = 0.25,
    };
}

}  // namespace quorelle
