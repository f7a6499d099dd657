#pragma once

namespace quorelle {

// Tuning of one recognizer. No defaults inside the type: every construction names all nine
// values, and `standard()` is the one place the standard tuning is written down.
struct RecognizerConfiguration {
    double cornerZone;
    double doubleTapWindow;
    double tripleTapWindow;
    double maximumTapDuration;
    double maximumTapTravel;
    bool isPalmRejectionEnabled;
    double palmRejectionContactSize;
    double palmRejectionMinorAxis;
    double palmRejectionCooldown;

    static RecognizerConfiguration standard();

    bool operator==(const RecognizerConfiguration&) const = default;
};

}  // namespace quorelle
