/*
 * Holds the state behind the main window: the selected corner, the open action request, the
 * helper's status and which sheets are shown. Rows and notices are built at each call from this
 * state and the store's current configuration. Edits go to the store, whose announcements of a new
 * configuration, a rejected document or a save failure end in the same callback as the model's own
 * changes. Calibration also changes how the touchpad monitor treats double taps.
 */
#include "quorelle/screens/MainWindowModel.h"

#include <utility>

#include "quorelle/screens/CornerGestures.h"

namespace quorelle {

namespace {

// The order here is the order of the rows in actionRows(), which takes exactly these two entries
// by index.
constexpr std::array<TapPattern, 2> kPatterns{TapPattern::doubleTap, TapPattern::tripleTap};

std::string tableCellTitle(const std::optional<AssignedAction>& action) {
    return action ? action->displayTitle() : "No Action";
}

}  // namespace

// The three observers capture this, so the model has to stay at one address for as long as they
// are subscribed.
MainWindowModel::MainWindowModel(ConfigurationStore& store, TrackpadMonitorService& monitor,
                                 AnalyticsSink analytics)
    : store_(store),
      monitor_(monitor),
      analytics_(std::move(analytics)),
      storeSubscription_(store.observe([this](const AppConfiguration&) { notifyChange(); })),
      rejectedDocumentSubscription_(store.observeRejectedDocument(
          [this](const ConfigurationStore::RejectedDocumentState&) { notifyChange(); })),
      saveFailureSubscription_(
          store.observeSaveFailure([this](const std::optional<SaveFailure>&) { notifyChange(); })) {
}

void MainWindowModel::appear() {
    // exchange() sets the flag and returns its old value: false at the first call, which is
    // reported, and true at later ones, which stop here.
    if (std::exchange(hasAppeared_, true)) {
        return;
    }
    analytics_(AnalyticsEvents::mainScreenViewed());
}

void MainWindowModel::selectCorner(TrackpadCorner corner, CornerSelectionSource source) {
    analytics_(AnalyticsEvents::cornerSelected(corner, source));
    selectedCorner_ = corner;
    notifyChange();
}

// Before the first save the file is still there as it was; the person learns that a change
// will not destroy it, and afterwards where it went.
std::optional<std::string> MainWindowModel::rejectedDocumentNotice() const {
    const ConfigurationStore::RejectedDocumentState& rejected = store_.rejectedDocument();
    if (!rejected) {
        return std::nullopt;
    }
    if (rejected->keptAs) {
        return "Your settings file could not be read; it was kept as " +
               rejected->keptAs->filename().string() + ".";
    }
    return std::string(
        "Your settings file could not be read, so the defaults are shown. It will be kept when "
        "you make a change.");
}

std::optional<std::string> MainWindowModel::saveFailureNotice() const {
    const std::optional<SaveFailure>& failure = store_.saveFailure();
    if (!failure) {
        return std::nullopt;
    }
    // A full stop follows the reason at once, so a reason that ends in one would show two.
    return "Your change was not saved: " + failure->reason +
           ". It stays here, and your next change or Try Again saves it.";
}

void MainWindowModel::retrySave() {
    store_.save();
}

// A status equal to the last one causes no callback, so the helper's status can be passed in
// repeatedly without needless redraws.
void MainWindowModel::setHelperStatus(const std::optional<HelperStatus>& status) {
    if (status == helperStatus_) {
        return;
    }
    helperStatus_ = status;
    notifyChange();
}

void MainWindowModel::setShellExtensionDisabled(bool disabled) {
    if (disabled == isShellExtensionDisabled_) {
        return;
    }
    isShellExtensionDisabled_ = disabled;
    notifyChange();
}

std::optional<std::string> MainWindowModel::shellExtensionNotice() const {
    if (!isShellExtensionDisabled_) {
        return std::nullopt;
    }
    return kShellExtensionNotice;
}

// Switched off, the helper reads no touchpad: what it says about its devices would only mislead.
std::optional<PermissionNotice> MainWindowModel::permissionNotice() const {
    // Until a helper status has arrived nothing is known about the devices, so there is no notice
    // then either.
    if (!store_.configuration().isEnabled || !helperStatus_) {
        return std::nullopt;
    }
    return permissionNoticeFor(*helperStatus_);
}

std::optional<std::string> MainWindowModel::gesturesOffNotice() const {
    if (store_.configuration().isEnabled) {
        return std::nullopt;
    }
    return std::string(kGesturesOffNotice);
}

void MainWindowModel::switchCornerGesturesOn() {
    switchCornerGestures(store_, analytics_, true);
}

std::string MainWindowModel::actionsTitle() const {
    return std::string(displayTitle(selectedCorner_)) + " Actions";
}

std::array<ActionRow, 2> MainWindowModel::actionRows() const {
    // A copy of the corner's assignment, which lives until both rows are built, so the row lambda
    // may refer to its slots. An empty slot gives "No Action Assigned" with the button "Add
    // Action"; a filled one gives the action's own title with "Edit Action".
    const CornerAssignment assignment = store_.configuration().assignment(selectedCorner_);
    auto row = [&](TapPattern pattern) {
        const std::optional<AssignedAction>& action = assignment.slot(pattern);
        return ActionRow{
            .corner = selectedCorner_,
            .pattern = pattern,
            .action = action,
            .badge = TapCountBadge::make(pattern),
            .title = action ? action->displayTitle() : "No Action Assigned",
            .subtitle = std::string(displayTitle(pattern)) + " \u2022 " +
                        std::string(displayTitle(selectedCorner_)),
            .buttonTitle = action ? "Edit Action" : "Add Action",
        };
    };
    return {row(kPatterns[0]), row(kPatterns[1])};
}

std::array<CornerTableRow, 4> MainWindowModel::cornerTableRows() const {
    std::array<CornerTableRow, 4> rows;
    // The table has four rows and is filled by the index of the corner list, so that list must not
    // grow beyond four without the array.
    for (std::size_t index = 0; index < allTrackpadCorners.size(); ++index) {
        const TrackpadCorner corner = allTrackpadCorners[index];
        const CornerAssignment assignment = store_.configuration().assignment(corner);
        rows[index] = {corner,
                       {std::string(displayTitle(corner)), tableCellTitle(assignment.doubleTap),
                        tableCellTitle(assignment.tripleTap)},
                       corner == selectedCorner_};
    }
    return rows;
}

void MainWindowModel::openActionPicker(TapPattern pattern) {
    const std::optional<AssignedAction> current =
        store_.configuration().assignment(selectedCorner_).slot(pattern);
    analytics_(AnalyticsEvents::actionPickerOpened(selectedCorner_, pattern, current));
    // The request keeps its own corner, pattern and action, as they were when the picker opened.
    // The random identifier tells two openings for the same slot apart.
    actionRequest_ = ActionPickerRequest{Uuid::random(), selectedCorner_, pattern, current};
    notifyChange();
}

// Acts once per opened picker: the request is taken out at the first call, so a second choice
// finds none and is dropped. The corner comes from the request, not from the current selection, so
// selecting another corner meanwhile does not redirect the action. An empty action is passed on to
// the store too.
void MainWindowModel::selectAction(std::optional<AssignedAction> action) {
    if (!actionRequest_) {
        return;
    }
    // Closed before storing, so that the store's announcement already shows the closed picker.
    const ActionPickerRequest request = *std::exchange(actionRequest_, std::nullopt);
    // Reported before storing, so that its counts start from the configuration as it was.
    if (const std::optional<AnalyticsEvent> event = AnalyticsEvents::slotResult(
            store_.configuration(), request.corner, request.pattern, action)) {
        analytics_(*event);
    }
    store_.setAction(std::move(action), request.corner, request.pattern);
}

// Closes the picker without touching the store, so the slot keeps what it had.
void MainWindowModel::closeActionPicker() {
    actionRequest_.reset();
    notifyChange();
}

void MainWindowModel::setShowingCalibration(bool isShowing) {
    if (isShowing == isShowingCalibration_) {
        return;
    }
    isShowingCalibration_ = isShowing;
    // The policy is chosen by the flag, so the flag has to be set before this call.
    updateTripleTapWaitPolicy();
    notifyChange();
}

std::optional<SaveFailure> MainWindowModel::saveCalibration(const RecognizerSettings& settings) {
    return replaceRecognizerSettings(settings);
}

std::optional<SaveFailure> MainWindowModel::resetCalibration() {
    return replaceRecognizerSettings(RecognizerSettings{});
}

void MainWindowModel::setShowingSettings(bool isShowing) {
    isShowingSettings_ = isShowing;
    notifyChange();
}

// Only the recognizer's part of the copied configuration is replaced; the other settings go back
// as they were. The failure is read after save(), since before it the store could only tell about
// an earlier save. An empty result means that no failure is recorded.
std::optional<SaveFailure> MainWindowModel::replaceRecognizerSettings(
    const RecognizerSettings& settings) {
    AppConfiguration changed = store_.configuration();
    changed.recognizer = settings;
    store_.setConfiguration(std::move(changed));
    store_.save();
    return store_.saveFailure();
}

// While calibrating every double tap waits, so that the live view shows triple taps in every
// corner. Otherwise only a corner with an enabled triple-tap action makes its double tap wait;
// the configuration is read on every question, so later edits count without a new policy.
void MainWindowModel::updateTripleTapWaitPolicy() {
    if (isShowingCalibration_) {
        monitor_.setShouldWaitForTripleTap([](TrackpadCorner) { return true; });
        return;
    }
    // The monitor keeps this function, which refers to the store and not to the model, so the
    // store must live as long as the policy is in use.
    monitor_.setShouldWaitForTripleTap([&store = store_](TrackpadCorner corner) {
        const std::optional<AssignedAction> action =
            store.configuration().assignment(corner).tripleTap;
        // An action that is assigned but switched off gives false, so its corner's double tap does
        // not wait.
        return action.has_value() && action->isEnabled;
    });
}

// The callback is optional; without one, changes are kept and nobody is told.
void MainWindowModel::notifyChange() const {
    if (onChange_) {
        onChange_();
    }
}

}  // namespace quorelle
