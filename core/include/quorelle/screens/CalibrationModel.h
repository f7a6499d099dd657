#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/config/RecognizerSettings.h"
#include "quorelle/config/SaveFailure.h"
#include "quorelle/helper/HelperStatus.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/screens/CalibrationGestureFeedback.h"
#include "quorelle/screens/SliderRange.h"
#include "quorelle/screens/ValueFormat.h"

namespace quorelle {

// One tuning value the calibration screen offers as a labelled slider.
struct CalibrationSetting {
    std::string_view title;
    double RecognizerSettings::*field;
    SliderRange range;
    ValueFormat format;
};

// The sliders, top to bottom. The tap duration and travel are not offered; they keep the
// values they had.
inline constexpr std::array<CalibrationSetting, 3> calibrationSettings{{
    {"Corner Zone", &RecognizerSettings::cornerZone, {0.2, 0.4}, ValueFormat::percent},
    {"Double Tap Window",
     &RecognizerSettings::doubleTapWindow,
     {0.25, 0.65},
     ValueFormat::milliseconds},
    {"Third Tap Window (for Triple Tap)",
     &RecognizerSettings::tripleTapWindow,
     {0.1, 0.3},
     ValueFormat::milliseconds},
}};

// The calibration screen: the settings being tried out, the corner and gesture shown on its
// drawing, and what its buttons do. While it is open the helper's actions are suppressed and
// the application's monitor runs with the draft, holding every double tap back long enough
// for a third tap, so that both patterns can be tried in every corner.
//
// Constructing the model opens the screen. It closes exactly once: by done(), by close()
// (Escape, closing the window, quitting) or, failing both, by its destruction, so that the
// suppression marker can never outlive the screen. The draft starts from the saved settings
// as they apply (within their sane ranges) and reaches the configuration only through onSave
// (Done) and onReset (Back to Default). Main thread only; the monitor and the
// queue must outlive the model.
class CalibrationModel {
  public:
    static constexpr const char* kTitle = "Calibrate Corners";
    static constexpr const char* kSubtitle =
        "Double/triple tap the corners of your trackpad to test them. Adjust sensitivity as "
        "needed.";
    static constexpr const char* kBadgeTitle = "Test It";
    static constexpr const char* kSensitivityTitle = "Sensitivity";
    static constexpr const char* kSensitivitySubtitle =
        "Adjust if taps feel too hard to hit or too easy to trigger by accident.";
    static constexpr const char* kBackToDefaultTitle = "Back to Default";
    static constexpr const char* kDoneTitle = "Done";
    // How long a gesture stays on the drawing unless a newer one replaces it.
    static constexpr MainQueue::Duration kFeedbackDuration{1.6};

    // Writes settings to the configuration; a failure says why they are not in the file.
    using SaveSettings = std::function<std::optional<SaveFailure>(const RecognizerSettings&)>;
    using ResetSettings = std::function<std::optional<SaveFailure>()>;

    CalibrationModel(RecognizerSettings saved, TrackpadMonitorService& monitor, MainQueue& queue,
                     AnalyticsSink analytics, std::function<void(bool)> setActionsSuppressed,
                     SaveSettings onSave, ResetSettings onReset, std::function<void()> dismiss);
    CalibrationModel(const CalibrationModel&) = delete;
    CalibrationModel& operator=(const CalibrationModel&) = delete;
    ~CalibrationModel();

    // Called after every change the screen has to redraw.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    const RecognizerSettings& draft() const { return draft_; }
    double value(const CalibrationSetting& setting) const { return draft_.*setting.field; }
    std::string valueText(const CalibrationSetting& setting) const;
    // A slider movement: the monitor takes the new value at once.
    void setValue(const CalibrationSetting& setting, double value);

    TrackpadCorner selectedCorner() const { return selectedCorner_; }
    void selectCorner(TrackpadCorner corner);
    const std::optional<CalibrationGestureFeedback>& feedback() const { return feedback_; }

    // Why the drawing stays still, while the monitor could not start and no gesture has come:
    // what the helper says about the touchpad, in the main window's words, where that explains
    // it, else the monitor's status; none otherwise.
    std::optional<std::string> statusLine() const;
    // The helper's word on the touchpad; none while no helper says anything.
    void setTouchpadAccess(std::optional<TouchpadAccess> access);

    // Why the last Done or Back to Default did not reach the settings file; none once one did.
    std::optional<std::string> saveFailureLine() const;

    bool isOpen() const { return isOpen_; }
    // Puts the defaults on screen and writes them to the configuration at once.
    void backToDefault();
    // Saves the draft, closes and dismisses the screen; when the save fails the screen stays,
    // with the draft and the reason, and Done tries again.
    void done();
    // Closes without saving. Safe to call again, and after done().
    void close();

  private:
    void changeDraft(const RecognizerSettings& draft);
    void showFeedback(const TrackpadGesture& gesture);
    void clearFeedback(const Uuid& id);
    void notifyChange() const;

    RecognizerSettings draft_;
    TrackpadMonitorService& monitor_;
    MainQueue& queue_;
    AnalyticsSink analytics_;
    std::function<void(bool)> setActionsSuppressed_;
    SaveSettings onSave_;
    ResetSettings onReset_;
    std::optional<SaveFailure> saveFailure_;
    std::function<void()> dismiss_;
    std::function<void()> onChange_;

    bool isOpen_ = true;
    TrackpadCorner selectedCorner_ = TrackpadCorner::topLeft;
    std::optional<CalibrationGestureFeedback> feedback_;
    bool hasReceivedGesture_ = false;
    std::optional<TouchpadAccess> touchpadAccess_;
    std::shared_ptr<WorkItem> pendingFeedbackClear_;

    Observable<Uuid>::Subscription gestureSubscription_;
    Observable<std::string>::Subscription statusSubscription_;
    Observable<bool>::Subscription runningSubscription_;
};

}  // namespace quorelle
