#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "quorelle/analytics/AnalyticsEvents.h"
#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/helper/HelperStatus.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "quorelle/screens/ActionPickerRequest.h"
#include "quorelle/screens/PermissionNotice.h"
#include "quorelle/screens/TapCountBadge.h"

namespace quorelle {

// One slot of the selected corner as its action row shows it.
struct ActionRow {
    TrackpadCorner corner;
    TapPattern pattern;
    std::optional<AssignedAction> action;
    TapCountBadge badge;
    std::string title;
    std::string subtitle;
    std::string buttonTitle;
};

// One corner of the all-corners table.
struct CornerTableRow {
    TrackpadCorner corner;
    std::array<std::string, 3> cells;
    bool isSelected = false;
};

// The main window: the selected corner, its two slots, the table of all corners, which sheet
// is open, and what each click does to the configuration. Main thread only; the store and the
// monitor must outlive the model, and the store must outlive the wait policy it hands to the
// monitor.
class MainWindowModel {
  public:
    static constexpr const char* kTitle = "Corner Shortcuts";
    static constexpr const char* kSubtitle =
        "Assign a double-tap or triple-tap action to each trackpad corner.";
    static constexpr const char* kCalibrateTitle = "Calibrate";
    static constexpr const char* kSettingsTitle = "Settings";
    static constexpr const char* kAllCornersTitle = "All Corners";
    static constexpr std::array<const char*, 3> kCornerTableHeader{"Corner", "Double Tap",
                                                                   "Triple Tap"};
    static constexpr const char* kGesturesOffNotice =
        "Corner gestures are switched off, so corner taps do nothing.";
    static constexpr const char* kSwitchOnTitle = "Switch On";
    static constexpr const char* kShellExtensionNotice =
        "Quorelle's GNOME Shell extension is installed but not enabled, so Switch Apps and "
        "Change Language cannot work.";
    static constexpr const char* kEnableShellExtensionTitle = "Enable";

    MainWindowModel(ConfigurationStore& store, TrackpadMonitorService& monitor,
                    AnalyticsSink analytics);

    // Called after every change the window has to redraw: the configuration, the selection,
    // the open sheet.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The window's content is on screen; it counts as viewed once for the model's lifetime.
    void appear();

    TrackpadCorner selectedCorner() const { return selectedCorner_; }
    // Also when the corner is already selected: the map and the table both report every click.
    void selectCorner(TrackpadCorner corner, CornerSelectionSource source);

    // One line about a settings file that was there but could not be used, for as long as the
    // application runs; none when there was no such file.
    std::optional<std::string> rejectedDocumentNotice() const;

    // Why the latest change is on screen but not in the settings file, until a save succeeds.
    std::optional<std::string> saveFailureNotice() const;
    static constexpr const char* kRetrySaveTitle = "Try Again";
    void retrySave();

    // What the running helper reports about itself; none while no helper runs.
    void setHelperStatus(const std::optional<HelperStatus>& status);
    const std::optional<HelperStatus>& helperStatus() const { return helperStatus_; }
    // One line about what keeps the helper from working, while something does and the corner
    // gestures are on.
    std::optional<PermissionNotice> permissionNotice() const;

    // While the corner gestures are switched off, the line that says so; its button switches
    // them on again.
    std::optional<std::string> gesturesOffNotice() const;
    void switchCornerGesturesOn();
    // Whether the desktop's shell has our extension, which some actions need, installed but
    // not enabled.
    void setShellExtensionDisabled(bool disabled);
    // One line about it while it is so, with kEnableShellExtensionTitle beside it.
    std::optional<std::string> shellExtensionNotice() const;

    double cornerZone() const { return store_.configuration().recognizer.cornerZone; }
    std::string actionsTitle() const;
    std::array<ActionRow, 2> actionRows() const;
    std::array<CornerTableRow, 4> cornerTableRows() const;

    // "Add Action" / "Edit Action" of the selected corner's row for `pattern`.
    void openActionPicker(TapPattern pattern);
    const std::optional<ActionPickerRequest>& actionRequest() const { return actionRequest_; }
    // The picker's choice; none empties the slot. Stores, saves and closes the picker.
    void selectAction(std::optional<AssignedAction> action);
    void closeActionPicker();

    bool isShowingCalibration() const { return isShowingCalibration_; }
    void setShowingCalibration(bool isShowing);
    // Store the settings and save them; a failure says why they are not in the file.
    std::optional<SaveFailure> saveCalibration(const RecognizerSettings& settings);
    std::optional<SaveFailure> resetCalibration();

    bool isShowingSettings() const { return isShowingSettings_; }
    void setShowingSettings(bool isShowing);

  private:
    std::optional<SaveFailure> replaceRecognizerSettings(const RecognizerSettings& settings);
    void updateTripleTapWaitPolicy();
    void notifyChange() const;

    ConfigurationStore& store_;
    TrackpadMonitorService& monitor_;
    AnalyticsSink analytics_;
    Observable<AppConfiguration>::Subscription storeSubscription_;
    Observable<ConfigurationStore::RejectedDocumentState>::Subscription
        rejectedDocumentSubscription_;
    Observable<std::optional<SaveFailure>>::Subscription saveFailureSubscription_;
    std::function<void()> onChange_;

    std::optional<HelperStatus> helperStatus_;
    bool isShellExtensionDisabled_ = false;
    bool hasAppeared_ = false;
    TrackpadCorner selectedCorner_ = TrackpadCorner::topLeft;
    std::optional<ActionPickerRequest> actionRequest_;
    bool isShowingCalibration_ = false;
    bool isShowingSettings_ = false;
};

}  // namespace quorelle
