#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/analytics/AnalyticsRecorder.h"
#include "quorelle/config/Uuid.h"
#include "quorelle/ports/AnalyticsTransport.h"
#include "quorelle/ports/Clock.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/WorkItem.h"

namespace quorelle {

struct AnalyticsUploadSettings {
    std::size_t flushAt = 30;
    MainQueue::Duration flushInterval = std::chrono::seconds(30);
    int maximumRetries = 6;
    // Doubles after every failed retry.
    MainQueue::Duration firstRetryDelay = std::chrono::seconds(2);
    MainQueue::Duration sessionTimeout = std::chrono::seconds(300);
    MainQueue::Duration userPropertyInterval = std::chrono::seconds(30);
    std::size_t queueLimit = 1000;
};

// Delivers events in batches to an analytics service with a batch capture endpoint
// (PostHog's /batch/ shape). Every queued event is in `queueFile` until the service has taken
// it, so quitting, a crash or an outage loses nothing and the next start sends what is left;
// each event carries its own uuid, so the service can tell a resent one. The file keeps at
// most `queueLimit` events, and never more bytes than a file is read back to; the oldest give
// way first, and the log says how many. Main thread only.
class AnalyticsUploader final : public AnalyticsRecorder {
  public:
    AnalyticsUploader(std::string projectKey, Uuid installId, std::filesystem::path queueFile,
                      std::unique_ptr<AnalyticsTransport> transport, MainQueue& queue,
                      const Clock& clock, Logger& logger, AnalyticsUploadSettings settings = {});
    // Pending user properties are queued on disk for the next start; an upload under way is
    // abandoned and its events stay queued.
    ~AnalyticsUploader() override;
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void capture(const AnalyticsEvent& event) override;
    // Collected for up to `userPropertyInterval`, then sent as one update.
    void updateUserProperties(const UserPropertyUpdate& update) override;

    std::size_t queuedCount() const { return events_.size(); }

  private:
    enum class State { idle, waitingToFlush, uploading, waitingToRetry };

    void loadQueue();
    void persistQueue();
    void append(nlohmann::json event);
    // Logs one line for them, with the count of this run so far.
    void dropOldest(std::size_t count, const std::string& reason);
    void scheduleUpload();
    void upload();
    void onUploadFinished(UploadOutcome outcome);
    void removeSentEvents();
    void queuePendingUserProperties();
    nlohmann::json makeEvent(std::string name, nlohmann::json properties) const;
    std::string currentSessionId();

    std::string projectKey_;
    std::string installId_;
    std::filesystem::path queueFile_;
    std::unique_ptr<AnalyticsTransport> transport_;
    MainQueue& queue_;
    const Clock& clock_;
    CategoryLogger log_;
    AnalyticsUploadSettings settings_;

    std::deque<nlohmann::json> events_;
    std::vector<std::string> sentUuids_;
    State state_ = State::idle;
    int failedRetries_ = 0;
    std::shared_ptr<WorkItem> uploadTimer_;
    std::size_t droppedCount_ = 0;

    std::optional<std::string> sessionId_;
    Clock::TimePoint lastEventTime_;

    std::optional<UserPropertyUpdate> pendingUserProperties_;
    std::shared_ptr<WorkItem> userPropertyTimer_;
};

}  // namespace quorelle
