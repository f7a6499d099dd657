/*
 * Supplies the default limits for recognizing taps and palms; the corner zone of 0.3 covers the
 * outer 30 percent of each 0-to-1 axis.
 */
#include "quorelle/gesture/RecognizerConfiguration.h"

namespace quorelle {

RecognizerConfiguration RecognizerConfiguration::standard() {
    return {
        .cornerZone = 0.3,
        .doubleTapWindow = 0.45,
        .tripleTapWindow = 0.2,
        .maximumTapDuration = 0.28,
        .maximumTapTravel = 0.08,
        .isPalmRejectionEnabled = true,
        .palmRejectionContactSize = 2.5,
        .palmRejectionMinorAxis = 2.2,
        .palmRejectionCooldown = 0.25,
    };
}

}  // namespace quorelle
