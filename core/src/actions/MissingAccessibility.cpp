#include "quorelle/actions/MissingAccessibility.h"

namespace quorelle {

void reportMissingAccessibility(AccessibilityTrust& trust, AlertSound& sound) {
    // The user may have granted the permission since the caller readied the input; asking
    // again makes nothing.
    if (!trust.isTrusted()) {
        trust.requestWithPrompt();
    }
    sound.play();
}

}  // namespace quorelle
