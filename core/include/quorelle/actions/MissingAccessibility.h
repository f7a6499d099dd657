#pragma once

#include "quorelle/ports/AccessibilityTrust.h"
#include "quorelle/ports/AlertSound.h"

namespace quorelle {

// What happens when an action that synthesises input runs without the permission: the
// system's prompt while the process is still untrusted, then the alert sound. The action is
// dropped, not retried later.
void reportMissingAccessibility(AccessibilityTrust& trust, AlertSound& sound);

}  // namespace quorelle
