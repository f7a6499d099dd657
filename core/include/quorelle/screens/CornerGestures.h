#pragma once

#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/config/ConfigurationStore.h"

namespace quorelle {

// Switches the corner gestures on or off as the person asked, from the settings or from the
// main window's line that says they are off: reported first, then stored and saved, which the
// helper picks up.
void switchCornerGestures(ConfigurationStore& store, const AnalyticsSink& analytics, bool enabled);

}  // namespace quorelle
