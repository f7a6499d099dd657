#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "quorelle/config/Uuid.h"
#include "quorelle/gesture/FrameTime.h"
#include "quorelle/gesture/TrackpadGestureRecognizer.h"
#include "quorelle/monitor/MultitouchBinding.h"
#include "quorelle/monitor/RecoverySignalLimit.h"
#include "quorelle/monitor/TouchShapeLog.h"
#include "quorelle/ports/Clock.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/SystemNotifications.h"
#include "quorelle/support/Observable.h"

namespace quorelle {

// Watches the trackpads: loads the multitouch framework library, starts its devices, feeds
// every frame to a tap recognizer on the main thread, decides when a double tap is reported
// and announces gestures and status. In the helper it also rebuilds monitoring after sleep,
// unlock, display and device changes (installWakeRecovery).
//
// Main thread only. Work it schedules holds it weakly, so it lives in a shared_ptr: use
// create(). Destroying it releases the devices and the library.
class TrackpadMonitorService : public std::enable_shared_from_this<TrackpadMonitorService> {
  public:
    using GestureHandler = std::function<void(const TrackpadGesture&)>;
    using TripleTapPolicy = std::function<bool(TrackpadCorner)>;
    using TouchHandler = std::function<void()>;

    // `notifications` may be null for a program that never installs recovery.
    static std::shared_ptr<TrackpadMonitorService> create(std::string frameworkPath,
                                                          MainQueue& queue, Clock& clock,
                                                          Logger& logger,
                                                          SystemNotifications* notifications);

    TrackpadMonitorService(const TrackpadMonitorService&) = delete;
    TrackpadMonitorService& operator=(const TrackpadMonitorService&) = delete;

    // Begins monitoring, or only updates the configuration when already running.
    void start(const RecognizerConfiguration& configuration);
    // Retunes the recognizer; a gesture in flight, held-back double tap included, carries
    // over. The devices are left as they are.
    void update(const RecognizerConfiguration& configuration);
    void stop();
    // Rebuilds monitoring whenever the system notifications say it may have gone quiet.
    // Registers once, however often it is called.
    void installWakeRecovery();

    void setOnGesture(GestureHandler handler) { onGesture_ = std::move(handler); }
    // Called for every frame in which a finger touches down, anywhere on any trackpad, before
    // the frame reaches the recognizer.
    void setOnTouchBegan(TouchHandler handler) { onTouchBegan_ = std::move(handler); }
    // Asked whether a double tap in a corner must wait for a possible third tap; without a
    // policy every double tap waits.
    void setShouldWaitForTripleTap(TripleTapPolicy policy) {
        shouldWaitForTripleTap_ = std::move(policy);
    }
    const TripleTapPolicy& shouldWaitForTripleTap() const { return shouldWaitForTripleTap_; }

    bool isRunning() const { return isRunning_.get(); }
    const std::string& statusMessage() const { return statusMessage_.get(); }
    // The status apart from the gestures it announces: what the monitor says about its devices.
    const std::string& deviceStatus() const { return deviceStatus_.get(); }
    const std::optional<TrackpadGesture>& lastGesture() const { return lastGesture_.get(); }
    const Uuid& gestureEventID() const { return gestureEventID_.get(); }

    [[nodiscard]] Observable<bool>::Subscription observeIsRunning(
        Observable<bool>::Observer observer) {
        return isRunning_.subscribe(std::move(observer));
    }
    [[nodiscard]] Observable<std::string>::Subscription observeStatusMessage(
        Observable<std::string>::Observer observer) {
        return statusMessage_.subscribe(std::move(observer));
    }
    [[nodiscard]] Observable<std::string>::Subscription observeDeviceStatus(
        Observable<std::string>::Observer observer) {
        return deviceStatus_.subscribe(std::move(observer));
    }
    [[nodiscard]] Observable<std::optional<TrackpadGesture>>::Subscription observeLastGesture(
        Observable<std::optional<TrackpadGesture>>::Observer observer) {
        return lastGesture_.subscribe(std::move(observer));
    }
    [[nodiscard]] Observable<Uuid>::Subscription observeGestureEventID(
        Observable<Uuid>::Observer observer) {
        return gestureEventID_.subscribe(std::move(observer));
    }

  private:
    void setDeviceStatus(const std::string& status);
    TrackpadMonitorService(std::string frameworkPath, MainQueue& queue, Clock& clock,
                           Logger& logger, SystemNotifications* notifications);

    void resetRecognizer();
    void startDevices();
    std::optional<MultitouchStartFailure> openDevices();
    void cleanupMultitouchResources();

    void ingest(const ContactFrame& frame);
    void report(const TrackpadGesture& gesture);
    bool emitPendingDoubleTapImmediatelyIfNeeded(double at);
    void schedulePendingDoubleFlush(double after);
    void releasePendingDoubleTap(double heldSince);
    void cancelPendingFlush();

    void followRecoverySignal(const std::string& reason, RecoverySignalLimit::Decision decision);
    void scheduleRecoveryRestart(const std::string& reason, std::size_t heldBack);
    void restartForRecovery(const std::string& reason, std::uint64_t generation, int attempt);
    void checkRecovery(const std::string& reason, std::uint64_t generation, int attempt);
    bool receivedFrameSinceLastRestart() const;

    const std::string frameworkPath_;
    MainQueue& queue_;
    Clock& clock_;
    CategoryLogger logger_;
    SystemNotifications* const notifications_;

    Observable<bool> isRunning_{false};
    Observable<std::string> statusMessage_{"Not started"};
    Observable<std::string> deviceStatus_{"Not started"};
    Observable<std::optional<TrackpadGesture>> lastGesture_{std::nullopt};
    Observable<Uuid> gestureEventID_;
    GestureHandler onGesture_;
    TouchHandler onTouchBegan_;
    TripleTapPolicy shouldWaitForTripleTap_;

    RecognizerConfiguration currentConfiguration_ = RecognizerConfiguration::standard();
    TrackpadGestureRecognizer recognizer_{currentConfiguration_};
    std::shared_ptr<WorkItem> pendingFlushWorkItem_;
    // The triple-tap window in the recognizer's own time, so that the timer releases a held
    // double tap exactly when a frame at that moment would.
    FrameTime pendingDoubleTapDelay_ = toFrameTime(currentConfiguration_.tripleTapWindow);
    TouchShapeLog touchShapeLog_;
    MultitouchBinding binding_;

    bool recoveryInstalled_ = false;
    RecoverySignalLimit recoverySignalLimit_;
    // One per kind of signal whose held-back repeats wait for their answer.
    std::map<std::string, std::shared_ptr<WorkItem>> heldBackSignalAnswers_;
    std::uint64_t recoveryGeneration_ = 0;
    // Between start and stop; recovery brings back only monitoring that is wanted.
    bool isWanted_ = false;
    std::optional<Clock::TimePoint> lastRestartAt_;
    std::optional<Clock::TimePoint> lastFrameReceivedAt_;
    std::shared_ptr<WorkItem> pendingRestartWorkItem_;
};

}  // namespace quorelle
