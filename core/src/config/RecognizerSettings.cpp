/*
 * Combines the adjustable tap settings with fixed palm rejection values into the configuration for
 * the recognizer; palm rejection stays on whatever the settings say.
 */
#include "quorelle/config/RecognizerSettings.h"

namespace quorelle {

RecognizerConfiguration RecognizerSettings::recognizerConfiguration() const {
    return {
        .cornerZone = cornerZone,
        .doubleTapWindow = doubleTapWindow,
        .tripleTapWindow = tripleTapWindow,
        .maximumTapDuration = maximumTapDuration,
        .maximumTapTravel = maximumTapTravel,
        .isPalmRejectionEnabled = true,
        .palmRejectionContactSize = 2.5,
        .palmRejectionMinorAxis = 2.2,
        .palmRejectionCooldown = 0.25,
    };
}

}  // namespace quorelle
