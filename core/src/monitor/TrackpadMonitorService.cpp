/*
 * Runs the multitouch devices and turns their contact frames into gestures for the owner's
 * callbacks. Frames arrive through a process-wide sink on the main queue, pass through the
 * recognizer and come out as gestures; a double tap may be held back until a triple tap is ruled
 * out. After a system signal the devices are closed and reopened, and this is repeated until
 * frames arrive or the attempts run out. Delayed work holds the monitor weakly, and a generation
 * number makes steps of a superseded recovery do nothing.
 */
#include "quorelle/monitor/TrackpadMonitorService.h"

#include <algorithm>

#include "quorelle/monitor/AppContactCallback.h"

namespace quorelle {

namespace {

using namespace std::chrono_literals;

// Counted from the latest signal followed: each one cancels the restart still pending, so signals
// less than 900 ms apart end in a single restart.
constexpr MainQueue::Duration kRecoveryDelay = 900ms;
// Restarts per recovery, the first included.
constexpr int kRecoveryAttemptLimit = 8;

// Pause between a recovery restart and the check whether frames came back; it grows with
// every attempt, because a pad that needs longer after wake needs longer each time.
MainQueue::Duration recoveryCheckPause(int attempt) {
    // Attempt 1 waits 900 + 1000 = 1900 ms, attempt 2 waits 2800 ms; from attempt 5 on the pause
    // stays at 4500 + 1000 = 5500 ms.
    return std::min<MainQueue::Duration>(attempt * 900ms, 4500ms) + 1000ms;
}

void cancel(std::shared_ptr<WorkItem>& item) {
    if (item) {
        item->cancel();
        item.reset();
    }
}

bool touchesDown(const TrackpadContact& contact) {
    return contact.state == kContactStateMakeTouch;
}

std::string deviceCountStatus(long count) {
    return "Monitoring " + std::to_string(count) + " multitouch device" + (count == 1 ? "" : "s");
}

}  // namespace

std::shared_ptr<TrackpadMonitorService> TrackpadMonitorService::create(
    std::string frameworkPath, MainQueue& queue, Clock& clock, Logger& logger,
    SystemNotifications* notifications) {
    return std::shared_ptr<TrackpadMonitorService>(
        new TrackpadMonitorService(std::move(frameworkPath), queue, clock, logger, notifications));
}

TrackpadMonitorService::TrackpadMonitorService(std::string frameworkPath, MainQueue& queue,
                                               Clock& clock, Logger& logger,
                                               SystemNotifications* notifications)
    : frameworkPath_(std::move(frameworkPath)),
      queue_(queue),
      clock_(clock),
      logger_(logger, "Quorelle", "TrackpadMonitor"),
      notifications_(notifications),
      gestureEventID_(Uuid::random()) {}

void TrackpadMonitorService::start(const RecognizerConfiguration& configuration) {
    // Stays set even if no device opens, so a later system signal can still bring monitoring up.
    isWanted_ = true;
    currentConfiguration_ = configuration;
    if (isRunning_.get()) {
        update(configuration);
        return;
    }
    resetRecognizer();
    startDevices();
}

// Drops whatever the old recognizer was following, a held double tap included; update keeps the
// recognizer and changes only its settings.
void TrackpadMonitorService::resetRecognizer() {
    recognizer_ = TrackpadGestureRecognizer(currentConfiguration_);
    pendingDoubleTapDelay_ = toFrameTime(currentConfiguration_.tripleTapWindow);
}

void TrackpadMonitorService::update(const RecognizerConfiguration& configuration) {
    currentConfiguration_ = configuration;
    recognizer_.reconfigure(configuration);
    pendingDoubleTapDelay_ = toFrameTime(configuration.tripleTapWindow);
}

// A stopped monitor has nothing to recover, and it forgets the signals it held back.
void TrackpadMonitorService::stop() {
    isWanted_ = false;
    // This item is either a delayed restart or a recovery check, so one cancel ends the recovery
    // at whichever stage it is.
    cancel(pendingRestartWorkItem_);
    for (auto& [reason, answer] : heldBackSignalAnswers_) {
        answer->cancel();
    }
    heldBackSignalAnswers_.clear();
    recoverySignalLimit_ = {};
    // Frames already posted to the queue are dropped if their turn comes while no sink is set.
    setAppContactSink(nullptr);
    cancelPendingFlush();
    cleanupMultitouchResources();
    setDeviceStatus("Stopped");
}

void TrackpadMonitorService::startDevices() {
    if (const auto failure = openDevices()) {
        logger_.error(failure->logMessage);
    }
}

std::optional<MultitouchStartFailure> TrackpadMonitorService::openDevices() {
    // Must precede the start of the binding: the contact callback drops frames as long as it has
    // no queue.
    setAppContactQueue(&queue_);
    if (auto failure = binding_.start(frameworkPath_, appContactCallback)) {
        setDeviceStatus(failure->statusMessage);
        return failure;
    }
    // The sink belongs to the process, not to this object, so it holds the monitor weakly. Frames
    // that arrive between the start and this line wait in the queue and still find the sink.
    setAppContactSink([monitor = weak_from_this()](const ContactFrame& frame) {
        if (auto self = monitor.lock()) {
            self->ingest(frame);
        }
    });
    const long count = binding_.listedDeviceCount();
    isRunning_.set(true);
    setDeviceStatus(deviceCountStatus(count));
    logger_.info("Monitoring " + std::to_string(count) + " multitouch device(s)");
    return std::nullopt;
}

void TrackpadMonitorService::cleanupMultitouchResources() {
    binding_.release();
    isRunning_.set(false);
}

void TrackpadMonitorService::ingest(const ContactFrame& frame) {
    // Taken from the clock, not from the frame's own timestamp, because the recovery check
    // compares it with the restart time, which comes from the same clock.
    lastFrameReceivedAt_ = clock_.now();
    // Told before recognition, so the listener hears of a touch ahead of any gesture that the same
    // frame completes.
    if (onTouchBegan_ && std::ranges::any_of(frame.contacts, touchesDown)) {
        onTouchBegan_();
    }
    touchShapeLog_.sample(frame, currentConfiguration_, logger_);
    for (const RecognizerEvent& event : recognizer_.ingest(frame)) {
        if (event.eventCase() == RecognizerEvent::Case::gesture) {
            report(event.trackpadGesture());
        }
    }
    if (emitPendingDoubleTapImmediatelyIfNeeded(frame.timestamp)) {
        return;
    }
    if (!recognizer_.pendingDoubleTapGesture()) {
        return;
    }
    schedulePendingDoubleFlush(frame.timestamp);
}

// Gestures overwrite statusMessage_ alone, so observers of deviceStatus_ are not woken by taps.
void TrackpadMonitorService::setDeviceStatus(const std::string& status) {
    deviceStatus_.set(status);
    statusMessage_.set(status);
}

void TrackpadMonitorService::report(const TrackpadGesture& gesture) {
    lastGesture_.set(gesture);
    // A new ID lets two equal gestures in a row be told apart.
    gestureEventID_.set(Uuid::random());
    statusMessage_.set(std::string(displayTitle(gesture.corner)) + " " +
                       std::string(displayTitle(gesture.pattern)));
    if (onGesture_) {
        onGesture_(gesture);
    }
}

// Releases a held double tap at once when its corner has no use for a triple tap. Without a
// shouldWaitForTripleTap_ callback the delay is always waited out.
bool TrackpadMonitorService::emitPendingDoubleTapImmediatelyIfNeeded(double at) {
    const auto pending = recognizer_.pendingDoubleTapGesture();
    if (!pending || !shouldWaitForTripleTap_ || shouldWaitForTripleTap_(pending->corner)) {
        return false;
    }
    // An earlier frame may have scheduled a flush for the same tap.
    cancelPendingFlush();
    for (const TrackpadGesture& gesture : recognizer_.flushPendingDoubleTap(at, true)) {
        report(gesture);
    }
    return true;
}

// Rescheduled after every frame while a double tap is held back, so the release follows the
// last frame by the delay unless a later frame has released it already.
void TrackpadMonitorService::schedulePendingDoubleFlush(double after) {
    cancelPendingFlush();
    // The delay runs on the queue's time, while the recognizer reckons in frame timestamps; the
    // last timestamp is therefore carried along.
    pendingFlushWorkItem_ =
        queue_.postAfter(pendingDoubleTapDelay_, [monitor = weak_from_this(), after] {
            if (auto self = monitor.lock()) {
                self->releasePendingDoubleTap(after);
            }
        });
}

// No frame supplies the current time here, so it is computed: held since 12.0 s with a delay of
// 0.3 s, the tap is flushed as of 12.3 s.
void TrackpadMonitorService::releasePendingDoubleTap(double heldSince) {
    pendingFlushWorkItem_.reset();
    for (const TrackpadGesture& gesture :
         recognizer_.flushPendingDoubleTap(heldSince + toSeconds(pendingDoubleTapDelay_), true)) {
        report(gesture);
    }
}

void TrackpadMonitorService::cancelPendingFlush() {
    cancel(pendingFlushWorkItem_);
}

void TrackpadMonitorService::installWakeRecovery() {
    if (notifications_ == nullptr || recoveryInstalled_) {
        return;
    }
    recoveryInstalled_ = true;
    // Only monitoring that was asked for is brought back: a monitor switched off stays off.
    notifications_->observe([monitor = weak_from_this()](const std::string& reason) {
        // isWanted_ is tested before admit, so signals that reach a stopped monitor do not use up
        // the limit.
        if (auto self = monitor.lock(); self && self->isWanted_) {
            self->followRecoverySignal(
                reason, self->recoverySignalLimit_.admit(reason, self->clock_.now()));
        }
    });
}

// A decision may follow the signal now, name a time to ask again, or do neither when an answer is
// already pending. If the answer comes before the window has ended, the limit holds it back again
// and names a time anew.
void TrackpadMonitorService::followRecoverySignal(const std::string& reason,
                                                  RecoverySignalLimit::Decision decision) {
    if (decision.answerAt) {
        const MainQueue::Duration delay = *decision.answerAt - clock_.now();
        // Kept by reason so that stop can cancel it; the limit names a time only while no answer
        // is pending for that reason.
        heldBackSignalAnswers_[reason] =
            queue_.postAfter(delay, [monitor = weak_from_this(), reason] {
                if (auto self = monitor.lock()) {
                    self->heldBackSignalAnswers_.erase(reason);
                    self->followRecoverySignal(reason, self->recoverySignalLimit_.answerHeldBack(
                                                           reason, self->clock_.now()));
                }
            });
    }
    if (decision.follow) {
        scheduleRecoveryRestart(reason, decision.heldBack);
    }
}

void TrackpadMonitorService::scheduleRecoveryRestart(const std::string& reason,
                                                     std::size_t heldBack) {
    cancel(pendingRestartWorkItem_);
    // Outdates the restarts and checks of earlier signals, and the attempts count from 1 again.
    const std::uint64_t generation = ++recoveryGeneration_;
    setDeviceStatus("Refreshing trackpad monitor");
    logger_.info("Scheduling monitor refresh for " + reason +
                 (heldBack == 0 ? std::string()
                                : " (" + std::to_string(heldBack) +
                                      " more in the last minute were held back)"));
    pendingRestartWorkItem_ =
        queue_.postAfter(kRecoveryDelay, [monitor = weak_from_this(), reason, generation] {
            if (auto self = monitor.lock()) {
                self->restartForRecovery(reason, generation, 1);
            }
        });
}

// A restart takes the configuration in force when it happens: a tuning saved while the
// recovery waited must not be undone by it.
void TrackpadMonitorService::restartForRecovery(const std::string& reason, std::uint64_t generation,
                                                int attempt) {
    if (generation != recoveryGeneration_) {
        return;
    }
    pendingRestartWorkItem_.reset();
    setAppContactSink(nullptr);
    cancelPendingFlush();
    cleanupMultitouchResources();
    // Noted before the devices open, so that even a frame arriving at once counts as one since the
    // restart.
    lastRestartAt_ = clock_.now();
    resetRecognizer();
    if (const auto failure = openDevices()) {
        // Unplugging the last pad is no fault to retry: the pad that comes next is announced
        // as a device change of its own and recovers monitoring then.
        if (failure->noDevicesFound) {
            logger_.info("No multitouch devices after " + reason + "; waiting for one to appear");
            return;
        }
        // Other failures go on to the check below, which finds no frames and tries again.
        logger_.error(failure->logMessage);
    }
    // The eighth restart is the last and gets no check, but devices it opened stay open and
    // deliver frames. The seven pauses before it add up to 29.5 s.
    if (attempt >= kRecoveryAttemptLimit) {
        logger_.error("Monitor refresh attempts finished for " + reason);
        return;
    }
    pendingRestartWorkItem_ = queue_.postAfter(
        recoveryCheckPause(attempt), [monitor = weak_from_this(), reason, generation, attempt] {
            if (auto self = monitor.lock()) {
                self->checkRecovery(reason, generation, attempt);
            }
        });
}

// Ends the recovery once a frame has arrived, otherwise restarts with the next attempt number,
// which also lengthens the next pause.
void TrackpadMonitorService::checkRecovery(const std::string& reason, std::uint64_t generation,
                                           int attempt) {
    if (generation != recoveryGeneration_) {
        return;
    }
    pendingRestartWorkItem_.reset();
    if (receivedFrameSinceLastRestart()) {
        logger_.info("Monitor refreshed after " + reason);
        return;
    }
    setDeviceStatus("Refreshing trackpad monitor");
    logger_.info("No multitouch frames after " + reason + "; retrying refresh");
    restartForRecovery(reason, generation, attempt + 1);
}

// Only frames of the restarted devices count: one from before a failed restart would pass a
// dead monitor for a working one.
bool TrackpadMonitorService::receivedFrameSinceLastRestart() const {
    // A recovery restart must have been noted and a frame received; an equal time counts as after
    // the restart.
    return lastRestartAt_ && lastFrameReceivedAt_ && *lastFrameReceivedAt_ >= *lastRestartAt_;
}

}  // namespace quorelle
