#pragma once

#include <functional>

#include "quorelle/analytics/AnalyticsProperties.h"

namespace quorelle {

// Where a screen reports its usage events. The application attaches the configuration in
// force at the call, so a screen reports a change before it stores it.
using AnalyticsSink = std::function<void(const AnalyticsEvent&)>;

}  // namespace quorelle
