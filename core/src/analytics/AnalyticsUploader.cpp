/*
 * Collects usage events, keeps them in a file and sends them in batches. A captured event is
 * appended and saved, then either waits for the flush timer or, once enough have gathered, is sent
 * at once. Events stay in the queue until the service has delivered or refused them, so a failed
 * upload or a restart can send them again. The state allows one upload or one timer for it at a
 * time. User properties are collected separately for a while and leave as a single event.
 */
#include "quorelle/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/PrivateFolder.h"

namespace quorelle {

namespace {

using nlohmann::json;

// ISO 8601 in UTC with milliseconds, as the service expects its timestamps.
std::string isoTimestamp(Clock::TimePoint time) {
    // The time is split into whole seconds for the calendar part and the remainder for the
    // fraction: 1234567 ms gives 1234 s and 567, written as 1970-01-01T00:20:34.567Z.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(milliseconds % 1000));
    return std::string(text, length) + fraction;
}

// Entries from the file must pass this before they are queued, because upload and removeSentEvents
// read "uuid" as a string without checking.
bool isQueuedEvent(const json& event) {
    return event.is_object() && event.contains("uuid") && event["uuid"].is_string() &&
           event.contains("event") && event["event"].is_string();
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(std::string projectKey, Uuid installId,
                                     std::filesystem::path queueFile,
                                     std::unique_ptr<AnalyticsTransport> transport,
                                     MainQueue& queue, const Clock& clock, Logger& logger,
                                     AnalyticsUploadSettings settings)
    : projectKey_(std::move(projectKey)),
      installId_(installId.string()),
      queueFile_(std::move(queueFile)),
      transport_(std::move(transport)),
      queue_(queue),
      clock_(clock),
      log_(logger, "Quorelle", "Analytics"),
      settings_(settings) {
    loadQueue();
    if (!events_.empty()) {
        // What an earlier run could not deliver goes out now.
        state_ = State::waitingToFlush;
        // Even with no delay the upload runs from the queue, not inside the constructor.
        uploadTimer_ = queue_.postAfter(MainQueue::Duration::zero(), [this] { upload(); });
    }
}

// The timers are cancelled because their callbacks use this object. Properties still being
// collected become an event in the saved queue; nothing is sent here, so the next run delivers it.
AnalyticsUploader::~AnalyticsUploader() {
    if (uploadTimer_) {
        uploadTimer_->cancel();
    }
    if (userPropertyTimer_) {
        userPropertyTimer_->cancel();
    }
    if (pendingUserProperties_) {
        append(makeEvent("$set", {}));
        queuePendingUserProperties();
    }
    // Completions passed to the transport also use this object, so it is destroyed while the
    // members they touch still exist.
    transport_.reset();
}

void AnalyticsUploader::capture(const AnalyticsEvent& event) {
    json properties = toJson(event.properties);
    properties["$session_id"] = currentSessionId();
    append(makeEvent(event.name, std::move(properties)));
    scheduleUpload();
}

// The first update starts the timer and later ones join it without extending the wait. For set the
// last value wins, for setOnce the first: two updates giving a key 1 and then 2 send 2 under set,
// but 1 under setOnce.
void AnalyticsUploader::updateUserProperties(const UserPropertyUpdate& update) {
    if (!pendingUserProperties_) {
        pendingUserProperties_.emplace();
        userPropertyTimer_ = queue_.postAfter(settings_.userPropertyInterval, [this] {
            userPropertyTimer_.reset();
            append(makeEvent("$set", {}));
            queuePendingUserProperties();
            scheduleUpload();
        });
    }
    for (const auto& [key, value] : update.set) {
        pendingUserProperties_->set.insert_or_assign(key, value);
    }
    for (const auto& [key, value] : update.setOnce) {
        pendingUserProperties_->setOnce.try_emplace(key, value);
    }
}

// Fills the "$set" event just appended with the collected properties.
void AnalyticsUploader::queuePendingUserProperties() {
    // Writes to the last event, so makeEvent("$set") must be appended directly before the call.
    // Clearing the collected properties lets the next update start a new timer.
    json& properties = events_.back()["properties"];
    properties["$set"] = toJson(pendingUserProperties_->set);
    properties["$set_once"] = toJson(pendingUserProperties_->setOnce);
    pendingUserProperties_.reset();
    persistQueue();
}

json AnalyticsUploader::makeEvent(std::string name, json properties) const {
    // Callers with no properties pass an empty value, which is null in JSON and must become an
    // object before keys are added.
    if (!properties.is_object()) {
        properties = json::object();
    }
    properties["distinct_id"] = installId_;
    return {{"event", std::move(name)},
            {"properties", std::move(properties)},
            {"timestamp", isoTimestamp(clock_.now())},
            {"uuid", Uuid::random().string()}};
}

// The timeout runs from the latest captured event, not from the start of the session, so steady
// use keeps one identifier however long it lasts. A gap of exactly the timeout still belongs to
// the old session.
std::string AnalyticsUploader::currentSessionId() {
    const Clock::TimePoint now = clock_.now();
    if (!sessionId_ || now - lastEventTime_ > settings_.sessionTimeout) {
        sessionId_ = Uuid::random().string();
    }
    lastEventTime_ = now;
    return *sessionId_;
}

// Over the limit the oldest events give way to the new one: with a limit of 100, the 101st event
// pushes out the first. The file is rewritten each time, so that a crash loses little.
void AnalyticsUploader::append(json event) {
    events_.push_back(std::move(event));
    if (events_.size() > settings_.queueLimit) {
        dropOldest(events_.size() - settings_.queueLimit, "Analytics queue is full");
    }
    persistQueue();
}

// The count must not exceed the number of queued events. Saving is left to the caller.
void AnalyticsUploader::dropOldest(std::size_t count, const std::string& reason) {
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count));
    droppedCount_ += count;
    log_.error(
        reason + "; dropped its " +
        (count == 1 ? std::string("oldest event") : std::to_string(count) + " oldest events") +
        " (" + std::to_string(droppedCount_) + " dropped so far)");
}

// While an upload or a retry is pending nothing is started; the new events wait in the queue for a
// later batch. Below the flushAt threshold a timer already running is kept, so the wait counts
// from when it was set and further events do not push it back.
void AnalyticsUploader::scheduleUpload() {
    if (state_ == State::uploading || state_ == State::waitingToRetry || events_.empty()) {
        return;
    }
    if (events_.size() >= settings_.flushAt) {
        upload();
    } else if (state_ == State::idle) {
        state_ = State::waitingToFlush;
        uploadTimer_ = queue_.postAfter(settings_.flushInterval, [this] { upload(); });
    }
}

void AnalyticsUploader::upload() {
    // When the threshold is reached before the flush timer fires, that timer must go, or it would
    // start a second upload.
    if (uploadTimer_) {
        uploadTimer_->cancel();
        uploadTimer_.reset();
    }
    if (events_.empty()) {
        state_ = State::idle;
        return;
    }
    // The state and the list of sent identifiers are set before send, so that they are ready
    // whenever the completion comes. The batch holds copies; the queue itself is untouched until
    // the outcome is known.
    state_ = State::uploading;
    sentUuids_.clear();
    json batch = json::array();
    for (const json& event : events_) {
        sentUuids_.push_back(event["uuid"].get<std::string>());
        batch.push_back(event);
    }
    const json body = {{"api_key", projectKey_}, {"batch", std::move(batch)}};
    transport_->send(body.dump(), [this](UploadOutcome outcome) { onUploadFinished(outcome); });
}

void AnalyticsUploader::onUploadFinished(UploadOutcome outcome) {
    state_ = State::idle;
    switch (outcome) {
        case UploadOutcome::rejected:
            // Refused events are removed just like delivered ones, so that a batch the service
            // will not take does not hold up those behind it.
            log_.error("The analytics service refused " + std::to_string(sentUuids_.size()) +
                       " events; they are dropped");
            [[fallthrough]];
        case UploadOutcome::delivered:
            failedRetries_ = 0;
            removeSentEvents();
            // Events captured during the upload found it busy and started nothing, so they are
            // scheduled now.
            scheduleUpload();
            return;
        case UploadOutcome::failed:
            break;
    }
    // The first attempt is not a retry: with maximumRetries at 3, the fourth failure in a row ends
    // here. The state is idle by now, so the next event that is queued schedules an upload again.
    if (failedRetries_ == settings_.maximumRetries) {
        failedRetries_ = 0;
        log_.error("Analytics upload failed " + std::to_string(settings_.maximumRetries + 1) +
                   " times; " + std::to_string(events_.size()) + " events stay queued");
        return;
    }
    // The wait doubles with each retry: with a first delay of 5 s it is 5, 10, then 20 s, since
    // the exponent starts at 0.
    const MainQueue::Duration delay = settings_.firstRetryDelay * std::pow(2.0, failedRetries_);
    ++failedRetries_;
    state_ = State::waitingToRetry;
    uploadTimer_ = queue_.postAfter(delay, [this] { upload(); });
}

// Matches by identifier, not by position, as the queue may change during an upload. If A, B and C
// were sent, A was then dropped for space and D added, the queue B, C, D must shrink to D.
void AnalyticsUploader::removeSentEvents() {
    std::erase_if(events_, [this](const json& event) {
        return std::ranges::find(sentUuids_, event["uuid"].get<std::string>()) != sentUuids_.end();
    });
    sentUuids_.clear();
    persistQueue();
}

void AnalyticsUploader::loadQueue() {
    std::string text;
    if (const std::error_code error = readFileContents(queueFile_, text)) {
        // A missing file is normal, as on a first start, and is not logged.
        if (error != std::errc::no_such_file_or_directory) {
            log_.error("The analytics queue file cannot be read (" + error.message() +
                       "); its events are dropped");
        }
        return;
    }
    // With exceptions turned off, a parse error yields a discarded value, which is not an object
    // and so is caught by the next check.
    const json stored = json::parse(text, nullptr, false);
    if (!stored.is_object() || !stored.contains("events") || !stored["events"].is_array()) {
        log_.error("The analytics queue file is unreadable; starting with an empty queue");
        return;
    }
    for (const json& event : stored["events"]) {
        if (isQueuedEvent(event)) {
            events_.push_back(event);
        }
    }
    if (events_.size() > settings_.queueLimit) {
        dropOldest(events_.size() - settings_.queueLimit,
                   "The analytics queue file holds more than " +
                       std::to_string(settings_.queueLimit) + " events");
    }
}

// The file is read back only up to the size every file is read to; rather than write one that
// the next start would throw away whole, the oldest events give way.
void AnalyticsUploader::persistQueue() {
    static constexpr std::string_view kOpening = R"({"events":[)";
    static constexpr std::string_view kClosing = "]}";
    std::deque<std::string> texts;
    // The size counts a comma after each event, one more than is written. Events of 10 and 20
    // bytes give 13 + 11 + 21 = 45 for a document of 44, so the estimate never falls short.
    std::size_t size = kOpening.size() + kClosing.size();
    for (const json& event : events_) {
        texts.push_back(event.dump());
        size += texts.back().size() + 1;
    }
    std::size_t tooMany = 0;
    while (size > kMaximumFileContentsSize && tooMany < texts.size()) {
        size -= texts[tooMany++].size() + 1;
    }
    // The texts and the queue lose the same number from the front, so the file and the memory hold
    // the same events.
    if (tooMany > 0) {
        texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(tooMany));
        dropOldest(tooMany, "The analytics queue would be larger than " +
                                std::to_string(kMaximumFileContentsSize) + " bytes");
    }
    std::string document(kOpening);
    for (const std::string& text : texts) {
        document += text;
        document += ',';
    }
    // Removes the comma after the last event, which JSON does not allow; an empty queue has none
    // to remove.
    if (!texts.empty()) {
        document.pop_back();
    }
    document += kClosing;

    // The folder must exist before the file can be written. On failure the events remain in
    // memory, and the next change to the queue tries to save them again.
    std::error_code error = preparePrivateFolder(queueFile_.parent_path());
    if (!error) {
        error = writeFileAtomically(queueFile_, document);
    }
    if (error) {
        log_.error("Cannot save the analytics queue: " + error.message());
    }
}

}  // namespace quorelle
