#pragma once

#include "quorelle/analytics/AnalyticsProperties.h"

namespace quorelle {

// The product-analytics client the application hands its events to; it owns delivery.
class AnalyticsRecorder {
  public:
    virtual ~AnalyticsRecorder() = default;
    virtual void capture(const AnalyticsEvent& event) = 0;
    virtual void updateUserProperties(const UserPropertyUpdate& update) = 0;
};

}  // namespace quorelle
