/*
 * Switches corner gestures on or off: reports the change, then alters a copy of the configuration,
 * hands it to the store and saves it.
 */
#include "quorelle/screens/CornerGestures.h"

#include <utility>

#include "quorelle/analytics/AnalyticsEvents.h"

namespace quorelle {

void switchCornerGestures(ConfigurationStore& store, const AnalyticsSink& analytics, bool enabled) {
    analytics(AnalyticsEvents::cornerShortcutsEnabledChanged(enabled));
    AppConfiguration changed = store.configuration();
    changed.isEnabled = enabled;
    store.setConfiguration(std::move(changed));
    store.save();
}

}  // namespace quorelle
