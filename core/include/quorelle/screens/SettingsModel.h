#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quorelle/analytics/AnalyticsEvents.h"
#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/PlatformTexts.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/screens/LoginItemController.h"
#include "quorelle/screens/SettingsOptionRow.h"
#include "quorelle/screens/ShareSheetPresenter.h"

namespace quorelle {

// What the settings sheet asks of the application and the desktop. Everything must outlive
// the sheet.
struct SettingsEnvironment {
    ConfigurationStore& store;
    // None when the desktop has no place for login items; the sheet then has no login row.
    LoginItems* loginItems;
    UserDefaults& userDefaults;
    MainQueue& queue;
    const PlatformTexts& texts;
    // Build settings: the address the share text ends with, and where feedback goes.
    std::string productAddress;
    std::string feedbackAddress;
    // Identifies the updater whose answers count: the one checkForUpdates asks.
    const void* updater;
    std::function<void()> checkForUpdates;
    // Whether a mail program took the new e-mail.
    std::function<bool(const std::string& recipient, const std::string& subject,
                       const std::string& body)>
        openEmail;
    std::function<void(const std::string& text)> copyToClipboard;
    // Shows the sharing choices, which call copyShareText or emailShareText.
    std::function<void()> showShareMenu;
    // Where the user sees and changes the login items, for when switching failed.
    std::function<void()> openLoginItemsSettings;
    AnalyticsSink analytics;
};

enum class UpdateCheckResult { foundUpdate, foundNoUpdate };

// The "Open at Login" row as it shows now.
struct LoginItemRow {
    std::string subtitle;
    bool isOn = false;
    bool showsOpenButton = false;
};

// A switch row about the corner gestures ("Corner Gestures", "Corner Taps Don't Click") as it
// shows now: while the settings file could not be saved after a change of that switch, it says
// why and offers to try again.
struct CornerGesturesRow {
    std::string subtitle;
    bool isOn = false;
    bool showsRetryButton = false;
};

// The settings sheet: sharing, feedback, the update check, opening at login, the switch of
// the corner gestures and the one that keeps their taps from clicking. The sheet owns a login-item
// controller of its own, which reads the system when the sheet appears. Main thread only; safe to
// destroy with blocks still queued.
class SettingsModel {
  public:
    static constexpr const char* kTitle = "Settings";
    static constexpr const char* kDoneTitle = "Done";
    static constexpr const char* kLoginItemTitle = "Open at Login";
    static constexpr const char* kLoginItemIcon = "power";
    static constexpr const char* kOpenTitle = "Open";
    static constexpr const char* kCornerGesturesTitle = "Corner Gestures";
    static constexpr const char* kCornerGesturesSubtitle =
        "Turn trackpad corner gestures on or off.";
    static constexpr const char* kCornerGesturesIcon = "hand.tap";
    static constexpr const char* kCornerTapFilterTitle = "Corner Taps Don't Click";
    static constexpr const char* kCornerTapFilterSubtitle =
        "Gestures run without clicking; a single tap clicks a moment later.";
    static constexpr const char* kCornerTapFilterIcon = "cursorarrow.click";
    static constexpr const char* kCopyTextTitle = "Copy Text";
    static constexpr const char* kSendByEmailTitle = "Send by E-mail";
    static constexpr const char* kCopiedConfirmation = "Copied. Paste it wherever you like.";
    static constexpr const char* kNoMailProgramForShare =
        "No mail program opened, so the text is copied: paste it into any e-mail.";
    static constexpr const char* kShareEmailSubject = "Quorelle";
    static constexpr const char* kFeedbackSubject = "Quorelle Feedback";
    // How long the share row says the text was copied.
    static constexpr MainQueue::Duration kCopiedConfirmationDuration{3.0};

    SettingsModel(SettingsEnvironment environment, std::function<void()> dismiss);
    ~SettingsModel();
    SettingsModel(const SettingsModel&) = delete;
    SettingsModel& operator=(const SettingsModel&) = delete;

    // Called after every change the sheet has to redraw.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The sheet is on screen: the login-item state is read anew.
    void appear();

    // Share, feedback and update, in this order.
    std::array<SettingsOptionRow, 3> optionRows();
    std::string shareText() const;
    void share();
    void copyShareText();
    void emailShareText();
    void sendFeedback();
    void checkForUpdates();
    bool isAwaitingUpdateCheckResult() const { return isAwaitingUpdateCheckResult_; }
    // An answer of some updater; only one to a check started here counts.
    void receiveUpdateCheckResult(const void* updater, UpdateCheckResult result);

    bool hasLoginItemRow() const { return loginItemController_.has_value(); }
    LoginItemRow loginItemRow() const;
    void setLoginItemEnabled(bool enabled);
    void openLoginItemsSettings();

    bool isCornerGesturesEnabled() const;
    CornerGesturesRow cornerGesturesRow() const;
    // Saved at once; the helper picks it up with its next look at the configuration.
    void setCornerGesturesEnabled(bool enabled);
    static constexpr const char* kRetrySaveTitle = "Try Again";
    void retrySave();

    // Whether the desktop is kept from clicking at the taps of gestures with an action; saved
    // at once as well. A failed save shows on the row of the switch that made it.
    bool isCornerTapFilterEnabled() const;
    CornerGesturesRow cornerTapFilterRow() const;
    void setCornerTapFilterEnabled(bool enabled);

    void done();

  private:
    void track(const AnalyticsEvent& event) const;
    void trackOptionClicked(SettingsOption option) const;
    void notifyChange() const;
    enum class SavingSwitch { cornerGestures, cornerTapFilter };
    CornerGesturesRow switchRow(SavingSwitch which, const char* subtitle, bool isOn) const;

    SettingsEnvironment environment_;
    std::function<void()> dismiss_;
    std::function<void()> onChange_;
    std::optional<LoginItemController> loginItemController_;
    // The switch whose change was saved last; a save failure shows on its row.
    SavingSwitch lastSavingSwitch_ = SavingSwitch::cornerGestures;
    bool isShowingShareSheet_ = false;
    bool isAwaitingUpdateCheckResult_ = false;
    bool showsCopiedConfirmation_ = false;
    // No mail program took the e-mail; what it would have carried is on the clipboard.
    bool shareMailFailed_ = false;
    bool feedbackMailFailed_ = false;
    ShareSheetPresenter shareSheetPresenter_;
    std::shared_ptr<WorkItem> pendingConfirmationEnd_;
    Observable<AppConfiguration>::Subscription storeSubscription_;
    Observable<std::optional<SaveFailure>>::Subscription saveFailureSubscription_;
    Observable<LoginItemState>::Subscription loginItemSubscription_;
};

}  // namespace quorelle
