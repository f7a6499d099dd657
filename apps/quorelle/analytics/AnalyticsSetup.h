#pragma once

#include <QUrl>
#include <filesystem>
#include <string>

#include "quorelle/analytics/AnalyticsClient.h"
#include "quorelle/ports/Clock.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"

namespace quorelle {

struct AnalyticsDeliverySettings {
    // Empty in builds without analytics.
    std::string projectKey;
    // The service's batch capture endpoint.
    QUrl endpoint;
    // Where the install id and the queue of undelivered events are kept.
    std::filesystem::path dataFolder;
    // The value of DO_NOT_TRACK, if set.
    const char* doNotTrack = nullptr;
};

inline constexpr const char* kAnalyticsQueueFileName = "analytics-queue.json";
inline constexpr const char* kAnalyticsInstallIdFileName = "analytics-install-id";

// The program and system as the analytics describe them on Linux.
AnalyticsPlatform linuxAnalyticsPlatform(std::string appVersion, std::string buildNumber);

// Makes the uploader over Qt Network when the build has a key and the user has not opted out;
// otherwise an empty factory, so that nothing is recorded, written or sent.
AnalyticsClient::RecorderFactory analyticsRecorderFactory(AnalyticsDeliverySettings settings,
                                                          MainQueue& queue, const Clock& clock,
                                                          Logger& logger);

}  // namespace quorelle
