/*
 * Lets a person tune the tap recognizer and try the values at once on the running trackpad
 * monitor, with actions suppressed meanwhile. Settings are edited in a draft: each change goes
 * through changeDraft, which reports it, passes it to the monitor and announces it. Recognized
 * gestures come back through a subscription and show as feedback for a limited time. Nothing is
 * stored until done saves the draft or backToDefault resets it, and close ends the suppression and
 * stops the monitor.
 */
#include "quorelle/screens/CalibrationModel.h"

#include <utility>

#include "quorelle/analytics/AnalyticsEvents.h"
#include "quorelle/screens/PermissionNotice.h"

namespace quorelle {

CalibrationModel::CalibrationModel(RecognizerSettings saved, TrackpadMonitorService& monitor,
                                   MainQueue& queue, AnalyticsSink analytics,
                                   std::function<void(bool)> setActionsSuppressed,
                                   SaveSettings onSave, ResetSettings onReset,
                                   std::function<void()> dismiss)
    : draft_(saved.withinSaneRanges()),
      monitor_(monitor),
      queue_(queue),
      analytics_(std::move(analytics)),
      setActionsSuppressed_(std::move(setActionsSuppressed)),
      onSave_(std::move(onSave)),
      onReset_(std::move(onReset)),
      dismiss_(std::move(dismiss)) {
    // Suppression comes before the monitor starts, so that no trial tap sets off its action.
    setActionsSuppressed_(true);
    // The answer is yes for every corner, whatever actions are assigned there.
    monitor_.setShouldWaitForTripleTap([](TrackpadCorner) { return true; });
    monitor_.start(draft_.recognizerConfiguration());

    gestureSubscription_ = monitor_.observeGestureEventID([this](const Uuid&) {
        // The event brings only an identifier; the gesture itself is read from the monitor.
        if (const std::optional<TrackpadGesture>& gesture = monitor_.lastGesture()) {
            showFeedback(*gesture);
        }
    });
    // The message is not kept: statusLine asks the monitor for it each time.
    statusSubscription_ =
        monitor_.observeStatusMessage([this](const std::string&) { notifyChange(); });
    runningSubscription_ = monitor_.observeIsRunning([this](bool) { notifyChange(); });
    analytics_(AnalyticsEvents::calibrationScreenViewed(draft_));
}

// The owner may be half torn down by now: nothing is announced to it any more.
CalibrationModel::~CalibrationModel() {
    onChange_ = nullptr;
    gestureSubscription_.cancel();
    statusSubscription_.cancel();
    runningSubscription_.cancel();
    // The waiting task holds a pointer to this model, so it must not outlive it.
    if (pendingFeedbackClear_) {
        pendingFeedbackClear_->cancel();
    }
    // Leaving without done still lifts the suppression and stops the monitor, but saves nothing.
    // After done this call has no effect.
    close();
}

std::string CalibrationModel::valueText(const CalibrationSetting& setting) const {
    return formattedValue(value(setting), setting.format);
}

void CalibrationModel::setValue(const CalibrationSetting& setting, double value) {
    // A copy is edited, because changeDraft needs the old and the new values side by side.
    RecognizerSettings draft = draft_;
    draft.*setting.field = value;
    changeDraft(draft);
}

void CalibrationModel::selectCorner(TrackpadCorner corner) {
    selectedCorner_ = corner;
    notifyChange();
}

std::optional<std::string> CalibrationModel::statusLine() const {
    if (!isOpen_ || monitor_.isRunning() || hasReceivedGesture_) {
        return std::nullopt;
    }
    // A notice about touchpad access goes before the monitor's own message, which shows only when
    // there is no such notice.
    if (touchpadAccess_) {
        if (const std::optional<PermissionNotice> notice = touchpadNoticeFor(*touchpadAccess_)) {
            return notice->text;
        }
    }
    return monitor_.statusMessage();
}

void CalibrationModel::setTouchpadAccess(std::optional<TouchpadAccess> access) {
    if (access != touchpadAccess_) {
        touchpadAccess_ = access;
        notifyChange();
    }
}

std::optional<std::string> CalibrationModel::saveFailureLine() const {
    if (!saveFailure_) {
        return std::nullopt;
    }
    // With the reason "disk full" this reads "Not saved: disk full. Done tries again." It also
    // shows after a failed reset, where Done then saves the default values now in the draft.
    return "Not saved: " + saveFailure_->reason + ". Done tries again.";
}

void CalibrationModel::backToDefault() {
    analytics_(AnalyticsEvents::calibrationReset(draft_));
    changeDraft(RecognizerSettings{});
    // Runs even if the draft already held the defaults, since the stored settings may differ from
    // it. Success leaves the failure empty and so removes an earlier message, which the next line
    // announces.
    saveFailure_ = onReset_();
    notifyChange();
}

// The callbacks may end this model's life: dismissing comes last. A closed screen saves
// nothing, so a second click on Done cannot write the draft again. A save that failed leaves
// the screen open: closing it would hide what was not saved.
void CalibrationModel::done() {
    if (!isOpen_) {
        return;
    }
    analytics_(AnalyticsEvents::calibrationSaved(draft_));
    saveFailure_ = onSave_(draft_);
    if (saveFailure_) {
        notifyChange();
        return;
    }
    // Copied, because destroying the model during the call would destroy the member being called.
    const std::function<void()> dismiss = dismiss_;
    close();
    dismiss();
}

void CalibrationModel::close() {
    if (!isOpen_) {
        return;
    }
    // Set first, so that a call arriving from the steps below returns at once.
    isOpen_ = false;
    setActionsSuppressed_(false);
    monitor_.stop();
}

// Retuned live: a tap in progress carries over, and the taps after it meet the new values.
void CalibrationModel::changeDraft(const RecognizerSettings& draft) {
    if (draft == draft_) {
        return;
    }
    // The events compare old and new values, so they are made before the draft is replaced.
    for (const AnalyticsEvent& event : AnalyticsEvents::calibrationSettingChanges(draft_, draft)) {
        analytics_(event);
    }
    draft_ = draft;
    monitor_.update(draft_.recognizerConfiguration());
    notifyChange();
}

void CalibrationModel::showFeedback(const TrackpadGesture& gesture) {
    hasReceivedGesture_ = true;
    const CalibrationGestureFeedback feedback{Uuid::random(), gesture.corner, gesture.pattern};
    selectedCorner_ = gesture.corner;
    feedback_ = feedback;
    // Without this, the clear planned for the previous gesture would still be waiting. Each
    // gesture gets the full display time, counted from its own arrival.
    if (pendingFeedbackClear_) {
        pendingFeedbackClear_->cancel();
    }
    pendingFeedbackClear_ =
        queue_.postAfter(kFeedbackDuration, [this, id = feedback.id] { clearFeedback(id); });
    notifyChange();
}

void CalibrationModel::clearFeedback(const Uuid& id) {
    pendingFeedbackClear_.reset();
    // The identifier is new for each gesture, even for two equal ones, so a clear can remove only
    // the feedback it was planned for.
    if (feedback_ && feedback_->id == id) {
        feedback_.reset();
        notifyChange();
    }
}

void CalibrationModel::notifyChange() const {
    if (onChange_) {
        onChange_();
    }
}

}  // namespace quorelle
