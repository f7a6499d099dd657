/*
 * Holds the state behind choosing an action for one corner and tap pattern, from the prefilled
 * inputs to the single answer given back. The constructor loads the applications and shortcuts and
 * fills every input from the stored action or a default; the setters then change one input and
 * announce it. selectedActionKind joins the selected template with its input, and canAssign
 * decides whether assign may go on. An action that needs the accessibility permission is parked
 * until a poll, or a return from the settings, releases it. Once isDecided_ is set, by handOver or
 * cancel, no second answer goes out.
 */
#include "quorelle/screens/ActionPickerModel.h"

#include <algorithm>

#include "quorelle/actions/TextOrdering.h"
#include "quorelle/analytics/AnalyticsEvents.h"
#include "quorelle/config/ActionTextLimits.h"
#include "quorelle/config/DisplayText.h"
#include "quorelle/screens/ActionPickerLayout.h"

namespace quorelle {

namespace {

// The result points into the given vector, or is null when nothing matches, so callers copy what
// they want to keep.
const InstalledApplication* firstWhere(
    const std::vector<InstalledApplication>& apps,
    const std::function<bool(const InstalledApplication&)>& test) {
    const auto found = std::find_if(apps.begin(), apps.end(), test);
    return found == apps.end() ? nullptr : &*found;
}

// The application a stored openApp action names: by identifier, else by exact name, else,
// when the list lacks it but the system knows where it is, that application under the stored
// name.
std::optional<InstalledApplication> applicationNamedBy(
    const std::optional<ActionKind>& kind, const std::vector<InstalledApplication>& apps,
    Workspace& workspace) {
    const auto* openApp = kind ? kind->get<ActionKind::OpenApp>() : nullptr;
    if (!openApp) {
        return std::nullopt;
    }
    const auto& identifier = openApp->bundleIdentifier;
    if (identifier) {
        // The identifier goes first, so an application whose name has changed since the action was
        // stored is still found.
        if (const auto* app = firstWhere(apps, [&](const auto& candidate) {
                return candidate.bundleIdentifier == identifier;
            })) {
            return *app;
        }
    }
    // Also tried when a stored identifier found nothing. The result is then the list's entry with
    // the list's own identifier, not the stored one.
    if (const auto* app = firstWhere(
            apps, [&](const auto& candidate) { return candidate.name == openApp->name; })) {
        return *app;
    }
    if (identifier) {
        if (const auto location = workspace.applicationLocation(*identifier)) {
            return InstalledApplication{openApp->name, identifier, *location};
        }
    }
    return std::nullopt;
}

// The shortcut a stored runShortcut action names; kept when the list lacks it, unless it is
// the placeholder.
std::optional<AppleShortcut> shortcutNamedBy(const std::optional<ActionKind>& kind,
                                             const std::vector<AppleShortcut>& shortcuts) {
    const auto* runShortcut = kind ? kind->get<ActionKind::RunShortcut>() : nullptr;
    if (!runShortcut) {
        return std::nullopt;
    }
    const auto found = std::find_if(
        shortcuts.begin(), shortcuts.end(),
        [&](const AppleShortcut& shortcut) { return shortcut.name == runShortcut->name; });
    if (found != shortcuts.end()) {
        return *found;
    }
    // The placeholder stands for no choice. Returning nothing lets the constructor fall back to
    // the first available shortcut.
    if (runShortcut->name == ActionPickerModel::kShortcutPlaceholder) {
        return std::nullopt;
    }
    return AppleShortcut{runShortcut->name};
}

MediaCommand initialMediaCommand(const std::optional<ActionKind>& kind) {
    if (const auto* media = kind ? kind->get<ActionKind::Media>() : nullptr) {
        return media->command;
    }
    // A stored mute action has no command of its own to read, so it is translated into the media
    // command that selects the same entry in the picker.
    if (kind && kind->get<ActionKind::Mute>()) {
        return MediaCommand::mute;
    }
    return MediaCommand::playPause;
}

std::optional<KeyCombination> initialKeyCombination(const std::optional<ActionKind>& kind) {
    if (const auto* pressKeys = kind ? kind->get<ActionKind::PressKeys>() : nullptr) {
        return pressKeys->combination;
    }
    return std::nullopt;
}

// Pointer subtraction gives the position, so the argument must be a reference into the shared
// list, as templateFor returns; a copy of an entry would make the result meaningless. For a stored
// media action the entry lies seven places after the start, which gives 7.
std::size_t indexOf(const ActionKindTemplate& entry) {
    return static_cast<std::size_t>(&entry - actionKindTemplates().data());
}

}  // namespace

namespace {

// The result has one element per template in the same order, so one index serves both lists. An
// empty element means that no channel is missing for that kind.
std::vector<std::optional<std::string>> missingChannelsOf(DesktopChannels& channels) {
    std::vector<std::optional<std::string>> missing;
    for (const ActionKindTemplate& kindTemplate : actionKindTemplates()) {
        missing.push_back(channels.missingChannel(kindTemplate.kind.kindCase()));
    }
    return missing;
}

}  // namespace

// The lists are loaded through environment_, because the parameter has already been moved from.
// Members are initialised in the order the class declares them, so environment_ must stay declared
// before the three members that read it.
ActionPickerModel::ActionPickerModel(ActionPickerRequest request,
                                     ActionPickerEnvironment environment, AnalyticsSink analytics,
                                     SelectHandler onSelect, std::function<void()> onCancel)
    : request_(std::move(request)),
      environment_(std::move(environment)),
      analytics_(std::move(analytics)),
      onSelect_(std::move(onSelect)),
      onCancel_(std::move(onCancel)),
      installedApps_(environment_.applications.loadApplications()),
      missingChannels_(missingChannelsOf(environment_.channels)),
      availableShortcuts_(environment_.shortcuts.loadShortcuts()) {
    std::optional<ActionKind> existing;
    if (request_.existingAction) {
        existing = request_.existingAction->kind;
    }
    selectedKindIndex_ = indexOf(templateFor(existing));

    // The choice falls in this order: the application of the stored action, the preferred one, the
    // first in the list. With an empty list and no stored application, selectedApp_ stays empty
    // and canAssign refuses the application kind.
    selectedApp_ = applicationNamedBy(existing, installedApps_, environment_.workspace);
    if (!selectedApp_) {
        const auto* preferred = firstWhere(installedApps_, [&](const auto& app) {
            // The preference must be set before it is compared: an application without an
            // identifier could otherwise count as equal to a missing preference.
            return environment_.preferredApplicationIdentifier &&
                   app.bundleIdentifier == environment_.preferredApplicationIdentifier;
        });
        if (preferred) {
            selectedApp_ = *preferred;
        } else if (!installedApps_.empty()) {
            selectedApp_ = installedApps_.front();
        }
    }

    // The inputs of the other kinds get their defaults too, so switching to another kind finds
    // them ready.
    selectedMediaCommand_ = initialMediaCommand(existing);
    keyRecorder_ = KeyCombinationRecorder(initialKeyCombination(existing));

    selectedShortcut_ = shortcutNamedBy(existing, availableShortcuts_);
    if (!selectedShortcut_ && !availableShortcuts_.empty()) {
        selectedShortcut_ = availableShortcuts_.front();
    }

    if (const auto* openURL = existing ? existing->get<ActionKind::OpenURL>() : nullptr) {
        urlString_ = openURL->urlString;
    }
    if (const auto* snippet = existing ? existing->get<ActionKind::TextSnippet>() : nullptr) {
        snippetText_ = snippet->text;
    }
}

// The waiting poll holds a pointer to this model and must not run after it is gone.
ActionPickerModel::~ActionPickerModel() {
    stopTrustPoll();
}

std::string ActionPickerModel::slotTitle() const {
    return std::string(displayTitle(request_.pattern)) + " \u2022 " +
           std::string(displayTitle(request_.corner));
}

const std::vector<ActionKindTemplate>& ActionPickerModel::kindTemplates() const {
    return actionKindTemplates();
}

const ActionKindTemplate& ActionPickerModel::selectedTemplate() const {
    return kindTemplates()[selectedKindIndex_];
}

std::string ActionPickerModel::kindSubtitle(std::size_t index) const {
    // Both lookups use at(), so an index past the end throws here, whereas selectKind ignores it.
    if (const auto& missing = missingChannels_.at(index)) {
        return "Cannot work on this desktop: " + *missing;
    }
    return kindTemplates().at(index).subtitle();
}

void ActionPickerModel::selectKind(std::size_t index) {
    if (index >= kindTemplates().size()) {
        return;
    }
    // The event carries the kind as it stands in the template, without what the person has
    // entered. Selecting the current kind again is reported as well.
    analytics_(AnalyticsEvents::actionTypeSelected(
        request_.corner, request_.pattern, request_.existingAction, kindTemplates()[index].kind));
    // Only the index changes. A typed address or a chosen application survives a visit to another
    // kind.
    selectedKindIndex_ = index;
    // The field that recorded is gone from view.
    keyRecorder_.stop();
    notifyChange();
}

std::string ActionPickerModel::inputLabel() const {
    switch (selectedTemplate().input) {
        case ActionInput::application:
            return "APP";
        case ActionInput::address:
            return "URL";
        case ActionInput::keyCombination:
            return "KEYS";
        case ActionInput::mediaCommand:
            return "MEDIA ACTION";
        case ActionInput::text:
            return "TEXT";
        case ActionInput::shortcut:
            return "SHORTCUT";
        case ActionInput::none:
            break;
    }
    return "ACTION";
}

void ActionPickerModel::setAppSearchText(std::string text) {
    appSearchText_ = std::move(text);
    notifyChange();
}

std::vector<InstalledApplication> ActionPickerModel::filteredApps() const {
    const std::string query = trimmedWhitespace(appSearchText_);
    // A search of nothing but spaces counts as no search and shows the full list.
    if (query.empty()) {
        return installedApps_;
    }
    std::vector<InstalledApplication> matches;
    std::copy_if(
        installedApps_.begin(), installedApps_.end(), std::back_inserter(matches),
        [&](const InstalledApplication& app) { return caseInsensitiveContains(app.name, query); });
    return matches;
}

bool ActionPickerModel::isCurrentApp(const InstalledApplication& application) const {
    // Compares the whole application, while isCurrentShortcut compares names alone. With nothing
    // selected the answer is false.
    return selectedApp_ == application;
}

void ActionPickerModel::toggleAppPicker() {
    // Cleared on opening and on closing. chooseApp and closePickers leave the text alone, so this
    // is what makes the next opening start with an empty search.
    appSearchText_.clear();
    isAppPickerPresented_ = !isAppPickerPresented_;
    notifyChange();
}

void ActionPickerModel::chooseApp(const InstalledApplication& application) {
    selectedApp_ = application;
    isAppPickerPresented_ = false;
    notifyChange();
}

void ActionPickerModel::toggleMediaPicker() {
    isMediaPickerPresented_ = !isMediaPickerPresented_;
    notifyChange();
}

void ActionPickerModel::chooseMediaCommand(MediaCommand command) {
    selectedMediaCommand_ = command;
    isMediaPickerPresented_ = false;
    notifyChange();
}

bool ActionPickerModel::isCurrentShortcut(const AppleShortcut& shortcut) const {
    return selectedShortcut_ && selectedShortcut_->name == shortcut.name;
}

// A disabled field cannot open its list.
void ActionPickerModel::toggleShortcutPicker() {
    if (!isShortcutFieldEnabled()) {
        return;
    }
    isShortcutPickerPresented_ = !isShortcutPickerPresented_;
    notifyChange();
}

void ActionPickerModel::chooseShortcut(const AppleShortcut& shortcut) {
    selectedShortcut_ = shortcut;
    isShortcutPickerPresented_ = false;
    notifyChange();
}

double ActionPickerModel::shortcutListHeight() const {
    // An empty list still gets the height of one row. With three shortcuts the height is three
    // rows plus the padding above and below, until the maximum cuts it off.
    const auto rows = static_cast<double>(std::max<std::size_t>(availableShortcuts_.size(), 1));
    return std::min(
        rows * ActionPickerLayout::shortcutRowHeight + 2 * ActionPickerLayout::listPadding,
        ActionPickerLayout::shortcutListMaximumHeight);
}

void ActionPickerModel::closePickers() {
    // With no list open nothing changes, so nothing is announced.
    if (!isAppPickerPresented_ && !isMediaPickerPresented_ && !isShortcutPickerPresented_) {
        return;
    }
    isAppPickerPresented_ = false;
    isMediaPickerPresented_ = false;
    isShortcutPickerPresented_ = false;
    notifyChange();
}

void ActionPickerModel::startRecordingKeys() {
    keyRecorder_.start();
    notifyChange();
}

// The combination counts for canAssign only after recording has stopped, so listeners must hear of
// this even if no key was pressed.
void ActionPickerModel::stopRecordingKeys() {
    keyRecorder_.stop();
    notifyChange();
}

void ActionPickerModel::clearKeyCombination() {
    keyRecorder_.clear();
    notifyChange();
}

void ActionPickerModel::pressRecordedKey(unsigned int evdevCode) {
    keyRecorder_.press(evdevCode);
    notifyChange();
}

void ActionPickerModel::releaseRecordedKey(unsigned int evdevCode) {
    keyRecorder_.release(evdevCode);
    notifyChange();
}

void ActionPickerModel::setURLString(std::string text) {
    // Kept as typed and trimmed only where it is read; trimming here would take away a space while
    // the person is still typing.
    urlString_ = std::move(text);
    notifyChange();
}

void ActionPickerModel::setSnippetText(std::string text) {
    snippetText_ = std::move(text);
    notifyChange();
}

// Gives a kind even when the input is incomplete, by falling back to the template's own value.
// Without a recorded combination, for example, it returns the Control and W example from the list.
// Callers that act on the result must ask canAssign first, as assign does.
ActionKind ActionPickerModel::selectedActionKind() const {
    const ActionKind& kind = selectedTemplate().kind;
    switch (kind.kindCase()) {
        case ActionKind::Case::openApp:
            return selectedApp_
                       ? ActionKind::openApp(selectedApp_->name, selectedApp_->bundleIdentifier)
                       : kind;
        case ActionKind::Case::openURL:
            return ActionKind::openURL(trimmedWhitespace(urlString_));
        case ActionKind::Case::media:
            return ActionKind::media(selectedMediaCommand_);
        case ActionKind::Case::textSnippet:
            // Unlike the address, the snippet is not trimmed: spaces and line breaks at its ends
            // belong to the text.
            return ActionKind::textSnippet(snippetText_);
        case ActionKind::Case::runShortcut:
            return selectedShortcut_ ? ActionKind::runShortcut(selectedShortcut_->name) : kind;
        case ActionKind::Case::pressKeys:
            return keyRecorder_.combination() ? ActionKind::pressKeys(*keyRecorder_.combination())
                                              : kind;
        default:
            return kind;
    }
}

bool ActionPickerModel::canAssign() const {
    // The text check covers the selected kind only, so an overlong snippet left behind does not
    // block another kind.
    if (actionTextProblem(selectedActionKind())) {
        return false;
    }
    switch (selectedTemplate().input) {
        case ActionInput::application:
            return selectedApp_.has_value();
        case ActionInput::shortcut:
            return selectedShortcut_.has_value();
        case ActionInput::address:
            return !trimmedWhitespace(urlString_).empty();
        // Not while it records: what the person is pressing is not there yet.
        case ActionInput::keyCombination:
            return keyRecorder_.combination() && !keyRecorder_.isRecording();
        case ActionInput::text:
            return !snippetText_.empty();
        // A media command is selected from the start and the remaining kinds need no input, so
        // there is nothing to wait for.
        case ActionInput::mediaCommand:
        case ActionInput::none:
            break;
    }
    return true;
}

// The count shows before the limit is reached, so that a long text does not end in a surprise.
std::optional<InputNote> ActionPickerModel::inputNote() const {
    // A problem takes precedence over the count; the flag set to true marks the note as a problem
    // rather than information.
    if (std::optional<std::string> problem = actionTextProblem(selectedActionKind())) {
        return InputNote{std::move(*problem), true};
    }
    const std::size_t count = characterCount(snippetText_);
    if (selectedTemplate().input == ActionInput::text &&
        count * 5 >= ActionTextLimits::snippet * 4) {
        return InputNote{groupedNumber(count) + " of " + groupedNumber(ActionTextLimits::snippet) +
                             " characters",
                         false};
    }
    return std::nullopt;
}

void ActionPickerModel::assign() {
    if (isDecided_ || !canAssign()) {
        return;
    }
    AssignedAction action = AssignedAction::make(selectedActionKind());
    if (action.kind.needsAccessibility() && !environment_.trust.isTrusted()) {
        // The finished action is stored, not the inputs, so later changes to the inputs do not
        // alter what is handed over. Assigning again replaces it and restarts the poll.
        pendingAccessibilityAction_ = std::move(action);
        isShowingAccessibilityAlert_ = true;
        scheduleTrustPoll();
        notifyChange();
        return;
    }
    handOver(std::move(action));
}

void ActionPickerModel::remove() {
    // An empty action tells the receiver that the slot is to hold none. Neither canAssign nor the
    // permission matters for that.
    handOver(std::nullopt);
}

void ActionPickerModel::cancel() {
    if (isDecided_) {
        return;
    }
    // Set before the callback, so that a call coming back into the model from there finds it
    // decided.
    isDecided_ = true;
    stopTrustPoll();
    // The presenter may destroy this model in the call.
    const auto onCancel = onCancel_;
    onCancel();
}

void ActionPickerModel::declineAccessibility() {
    // Drops the parked action but leaves the model undecided, so the person can change the input
    // and assign again.
    clearAccessibilityState();
    notifyChange();
}

void ActionPickerModel::enableAccessibility() {
    // Set before the settings open, so that applicationBecameActive can tell this return from any
    // other activation. The popup flag stays set and the poll goes on meanwhile.
    isAwaitingAccessibilitySettingsReturn_ = true;
    notifyChange();
    environment_.openAccessibilitySettings();
}

// Coming back from the settings completes the assignment whether or not the user granted the
// permission there: the helper asks again when it needs it.
void ActionPickerModel::applicationBecameActive() {
    if (environment_.trust.isTrusted()) {
        assignPendingActionIfTrusted();
        return;
    }
    // Without the permission both conditions count: becoming active without having gone to the
    // settings leaves the popup waiting.
    if (isAwaitingAccessibilitySettingsReturn_ && pendingAccessibilityAction_) {
        handOver(pendingAccessibilityAction_);
    }
}

void ActionPickerModel::assignPendingActionIfTrusted() {
    if (pendingAccessibilityAction_ && environment_.trust.isTrusted()) {
        handOver(pendingAccessibilityAction_);
    }
}

// Takes the action by value, because callers pass pendingAccessibilityAction_ itself and
// clearAccessibilityState empties that member before the action is delivered.
void ActionPickerModel::handOver(std::optional<AssignedAction> action) {
    if (isDecided_) {
        return;
    }
    isDecided_ = true;
    clearAccessibilityState();
    // Listeners hear of the closed popup first, while the model surely still exists; no member may
    // be touched after onSelect.
    notifyChange();
    // The presenter may destroy this model in the call.
    const auto onSelect = onSelect_;
    onSelect(std::move(action));
}

void ActionPickerModel::clearAccessibilityState() {
    pendingAccessibilityAction_.reset();
    isAwaitingAccessibilitySettingsReturn_ = false;
    isShowingAccessibilityAlert_ = false;
    stopTrustPoll();
}

// Polls only while the popup shows: the permission is granted in another program, which sends
// no word back.
void ActionPickerModel::scheduleTrustPoll() {
    // Keeps at most one poll waiting, however often assign is called.
    stopTrustPoll();
    trustPoll_ = environment_.queue.postAfter(kTrustPollInterval, [this] {
        // This task has already run, so its handle is dropped before anything can try to cancel
        // it.
        trustPoll_.reset();
        if (!isShowingAccessibilityAlert_) {
            return;
        }
        // The next poll is planned before the check, because the check may hand the action over
        // and end this model's life. In that case handOver cancels the new poll on its way;
        // planning afterwards would touch a destroyed object.
        scheduleTrustPoll();
        assignPendingActionIfTrusted();
    });
}

void ActionPickerModel::stopTrustPoll() {
    if (trustPoll_) {
        trustPoll_->cancel();
        trustPoll_.reset();
    }
}

void ActionPickerModel::notifyChange() const {
    if (onChange_) {
        onChange_();
    }
}

}  // namespace quorelle
