/*
 * Drives the settings sheet: builds its rows from the store, the login item's state and a few
 * message flags, and carries out the rows' buttons through the functions in the environment. Both
 * switches change a copy of the configuration and save it at once, and a failed save is shown on
 * the switch used last. Changes in the store, the login item or the flags lead to one callback.
 * The queue ends the "copied" message after a while.
 */
#include "quorelle/screens/SettingsModel.h"

#include <utility>

#include "quorelle/screens/CornerGestures.h"

namespace quorelle {

// The parameter is moved from first, so the later initializers read environment_ instead. Members
// are initialized in the order of their declaration, so environment_ must be declared before those
// that use it.
SettingsModel::SettingsModel(SettingsEnvironment environment, std::function<void()> dismiss)
    : environment_(std::move(environment)),
      dismiss_(std::move(dismiss)),
      shareSheetPresenter_(environment_.queue, isShowingShareSheet_,
                           [this] { environment_.showShareMenu(); }),
      storeSubscription_(
          environment_.store.observe([this](const AppConfiguration&) { notifyChange(); })),
      saveFailureSubscription_(environment_.store.observeSaveFailure(
          [this](const std::optional<SaveFailure>&) { notifyChange(); })) {
    // Where the environment has no login items, the controller stays empty: the row is then a
    // default one, and setLoginItemEnabled() does nothing.
    if (environment_.loginItems) {
        loginItemController_.emplace(*environment_.loginItems, environment_.userDefaults);
        loginItemSubscription_ =
            loginItemController_->observe([this](const LoginItemState&) { notifyChange(); });
    }
}

SettingsModel::~SettingsModel() {
    // The delayed task captures this, so it must not run once the model is gone.
    if (pendingConfirmationEnd_) {
        pendingConfirmationEnd_->cancel();
    }
}

void SettingsModel::appear() {
    if (loginItemController_) {
        // Refreshed before the event below is built, so that the event carries the current status
        // and not the one from the last time.
        loginItemController_->refreshStatus();
    }
    track(AnalyticsEvents::settingsScreenViewed(loginItemRow().isOn, isCornerGesturesEnabled()));
}

std::array<SettingsOptionRow, 3> SettingsModel::optionRows() {
    // The copied confirmation goes before the mail failure, so a copy is confirmed even after a
    // failed e-mail. The buttons' functions capture this, so the rows must not be used after the
    // model is gone.
    return {{
        {"Recommend a Friend",
         showsCopiedConfirmation_ ? kCopiedConfirmation
         : shareMailFailed_       ? kNoMailProgramForShare
                                  : "Share Quorelle with someone who might like it.",
         "square.and.arrow.up", "Share", false, [this] { share(); }},
        {"Send Feedback",
         feedbackMailFailed_ ? "No mail program opened, so the address is copied: write to " +
                                   environment_.feedbackAddress + " from any e-mail."
                             : "Share issues, ideas, or anything that feels off.",
         "bubble.left.and.bubble.right", "Send", false, [this] { sendFeedback(); }},
        {"Update App", "Check for the latest available version.", "arrow.triangle.2.circlepath",
         "Check", false, [this] { checkForUpdates(); }},
    }};
}

std::string SettingsModel::shareText() const {
    return std::string(environment_.texts.shareTextOpening) + environment_.productAddress;
}

void SettingsModel::share() {
    trackOptionClicked(SettingsOption::share);
    track(AnalyticsEvents::shareStarted());
    isShowingShareSheet_ = true;
    shareSheetPresenter_.update();
}

void SettingsModel::copyShareText() {
    environment_.copyToClipboard(shareText());
    // Cleared here so that the row returns to its usual text, not to the old failure, when the
    // confirmation ends.
    shareMailFailed_ = false;
    showsCopiedConfirmation_ = true;
    // Without this, the timer of an earlier copy would cut the new confirmation short. With a
    // duration of d, copying at 0 and again at d/2 shows the message until 3d/2, not d.
    if (pendingConfirmationEnd_) {
        pendingConfirmationEnd_->cancel();
    }
    pendingConfirmationEnd_ = environment_.queue.postAfter(kCopiedConfirmationDuration, [this] {
        showsCopiedConfirmation_ = false;
        notifyChange();
    });
    notifyChange();
}

// Without a mail program nothing would happen where the person can see it: what the e-mail
// would have carried goes to the clipboard instead, and the row says so.
void SettingsModel::emailShareText() {
    if (!environment_.openEmail("", kShareEmailSubject, shareText())) {
        environment_.copyToClipboard(shareText());
        shareMailFailed_ = true;
        notifyChange();
    }
}

void SettingsModel::sendFeedback() {
    trackOptionClicked(SettingsOption::feedback);
    track(AnalyticsEvents::feedbackStarted());
    if (!environment_.openEmail(environment_.feedbackAddress, kFeedbackSubject, "")) {
        environment_.copyToClipboard(environment_.feedbackAddress);
        feedbackMailFailed_ = true;
        notifyChange();
    }
}

void SettingsModel::checkForUpdates() {
    trackOptionClicked(SettingsOption::updateApp);
    track(AnalyticsEvents::updateCheckStarted());
    // Set before the call, so that a result delivered during the call itself is accepted.
    isAwaitingUpdateCheckResult_ = true;
    environment_.checkForUpdates();
}

// The updater's own window opens for a found update; the sheet would hide it.
void SettingsModel::receiveUpdateCheckResult(const void* updater, UpdateCheckResult result) {
    // Results nobody asked for in this sheet, and those of another updater, are ignored. The
    // pointer is only compared, never followed.
    if (!isAwaitingUpdateCheckResult_ || updater != environment_.updater) {
        return;
    }
    isAwaitingUpdateCheckResult_ = false;
    if (result == UpdateCheckResult::foundUpdate) {
        dismiss_();
    }
}

LoginItemRow SettingsModel::loginItemRow() const {
    if (!loginItemController_) {
        return {};
    }
    const LoginItemState& state = loginItemController_->state();
    const bool needsApproval = state.status == LoginItemStatus::requiresApproval;
    // Needed approval goes before an error message, and both before the usual subtitle. The row is
    // on only in the enabled state, so a login item that waits for approval is shown as off.
    std::string subtitle = needsApproval ? std::string(environment_.texts.loginItemNeedsApproval)
                           : state.errorMessage ? *state.errorMessage
                                                : std::string(environment_.texts.loginItemSubtitle);
    return {std::move(subtitle), state.status == LoginItemStatus::enabled,
            needsApproval || state.errorMessage.has_value()};
}

// Reported before the change is tried, so the event tells the state the user saw.
void SettingsModel::setLoginItemEnabled(bool enabled) {
    if (!loginItemController_) {
        return;
    }
    const LoginItemState& state = loginItemController_->state();
    track(AnalyticsEvents::loginItemChanged(enabled,
                                            state.status == LoginItemStatus::requiresApproval,
                                            state.errorMessage.has_value()));
    loginItemController_->setEnabled(enabled);
}

void SettingsModel::openLoginItemsSettings() {
    trackOptionClicked(SettingsOption::loginItem);
    environment_.openLoginItemsSettings();
}

bool SettingsModel::isCornerGesturesEnabled() const {
    return environment_.store.configuration().isEnabled;
}

CornerGesturesRow SettingsModel::cornerGesturesRow() const {
    return switchRow(SavingSwitch::cornerGestures, kCornerGesturesSubtitle,
                     isCornerGesturesEnabled());
}

CornerGesturesRow SettingsModel::switchRow(SavingSwitch which, const char* subtitle,
                                           bool isOn) const {
    const std::optional<SaveFailure>& failure = environment_.store.saveFailure();
    // The store knows of a failure but not which switch caused it, so the switch used last gets
    // the message. If saving fails after a change of the tap filter, its row says "Not saved" and
    // the corner gestures row keeps its subtitle. Both still show the store's value, saved or not.
    if (!failure || which != lastSavingSwitch_) {
        return {subtitle, isOn, false};
    }
    return {"Not saved: " + failure->reason + ".", isOn, true};
}

void SettingsModel::retrySave() {
    environment_.store.save();
}

void SettingsModel::setCornerGesturesEnabled(bool enabled) {
    // Set before the store is touched: its announcements may have the rows built again, and a
    // failure would then appear on the switch used before.
    lastSavingSwitch_ = SavingSwitch::cornerGestures;
    switchCornerGestures(environment_.store, environment_.analytics, enabled);
}

bool SettingsModel::isCornerTapFilterEnabled() const {
    return environment_.store.configuration().isCornerTapFilterEnabled;
}

CornerGesturesRow SettingsModel::cornerTapFilterRow() const {
    return switchRow(SavingSwitch::cornerTapFilter, kCornerTapFilterSubtitle,
                     isCornerTapFilterEnabled());
}

void SettingsModel::setCornerTapFilterEnabled(bool enabled) {
    lastSavingSwitch_ = SavingSwitch::cornerTapFilter;
    // Changing a copy of the whole configuration keeps the other settings as they are.
    AppConfiguration changed = environment_.store.configuration();
    changed.isCornerTapFilterEnabled = enabled;
    environment_.store.setConfiguration(std::move(changed));
    environment_.store.save();
}

void SettingsModel::done() {
    dismiss_();
}

void SettingsModel::track(const AnalyticsEvent& event) const {
    environment_.analytics(event);
}

void SettingsModel::trackOptionClicked(SettingsOption option) const {
    track(AnalyticsEvents::settingsOptionClicked(option));
}

void SettingsModel::notifyChange() const {
    if (onChange_) {
        onChange_();
    }
}

}  // namespace quorelle
