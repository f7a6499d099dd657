/*
 * Describes the program for analytics and decides whether events are recorded at all. Consent is
 * checked once, when the factory is requested, while the install id is loaded or created only when
 * the factory runs.
 */
#include "AnalyticsSetup.h"

#include "QtAnalyticsTransport.h"
#include "quorelle/analytics/AnalyticsUploader.h"
#include "quorelle/analytics/InstallId.h"
#include "quorelle/analytics/OsRelease.h"

namespace quorelle {

AnalyticsPlatform linuxAnalyticsPlatform(std::string appVersion, std::string buildNumber) {
    // An empty version or build number is reported as "unknown"; other text passes through
    // unchanged.
    const auto knownOrUnknown = [](std::string text) {
        return text.empty() ? std::string("unknown") : text;
    };
    return {knownOrUnknown(std::move(appVersion)), knownOrUnknown(std::move(buildNumber)), "linux",
            osMajorVersionFromFile(), "linux_app"};
}

AnalyticsClient::RecorderFactory analyticsRecorderFactory(AnalyticsDeliverySettings settings,
                                                          MainQueue& queue, const Clock& clock,
                                                          Logger& logger) {
    if (!analyticsAllowed(settings.projectKey, settings.doNotTrack)) {
        return nullptr;
    }
    // The settings move into the factory, but queue, clock and logger are captured by reference
    // and must outlive it.
    return [settings = std::move(settings), &queue, &clock,
            &logger]() -> std::unique_ptr<AnalyticsRecorder> {
        return std::make_unique<AnalyticsUploader>(
            settings.projectKey,
            loadOrCreateInstallId(settings.dataFolder / kAnalyticsInstallIdFileName),
            settings.dataFolder / kAnalyticsQueueFileName,
            std::make_unique<QtAnalyticsTransport>(settings.endpoint), queue, clock, logger);
    };
}

}  // namespace quorelle
