#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/actions/AppleShortcut.h"
#include "quorelle/actions/AppleShortcutCatalog.h"
#include "quorelle/actions/InstalledAppCatalog.h"
#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/ports/AccessibilityTrust.h"
#include "quorelle/ports/DesktopChannels.h"
#include "quorelle/ports/InstalledApplication.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/Workspace.h"
#include "quorelle/screens/ActionKindTemplate.h"
#include "quorelle/screens/ActionPickerRequest.h"
#include "quorelle/screens/KeyCombinationRecorder.h"

namespace quorelle {

// What the action picker reads and asks of the system. Everything must outlive the picker.
struct ActionPickerEnvironment {
    const InstalledAppCatalog& applications;  // read once, at construction
    const AppleShortcutCatalog& shortcuts;    // read once, at construction
    // The application an empty slot starts with when it is listed; none: the first listed one.
    std::optional<std::string> preferredApplicationIdentifier;
    // Where an application with a stored identifier is, when the list lacks it.
    Workspace& workspace;
    // Asked without prompting.
    AccessibilityTrust& trust;
    // Runs the trust poll while the permission popup shows.
    MainQueue& queue;
    // Leads the user to where the permission is granted.
    std::function<void()> openAccessibilitySettings;
    // Which kinds of action cannot work on this desktop, asked once, at construction.
    DesktopChannels& channels;
};

// A line under the chosen kind's input: how much of its room a long text takes, or why the
// input cannot be assigned as it is.
struct InputNote {
    std::string text;
    bool isProblem = false;

    bool operator==(const InputNote&) const = default;
};

// The action picker of one slot: the chosen kind of action, the input of every kind (kept
// while the user switches kinds), the three lists, and the decision it hands to its presenter.
// Before handing over an action that sends key presses it makes sure the permission is there,
// or that the user has been to the settings. Main thread only; safe to destroy at any time,
// also from inside onSelect or onCancel.
class ActionPickerModel {
  public:
    static constexpr const char* kTitle = "Choose Action";
    static constexpr const char* kAppPlaceholder = "Choose App";
    static constexpr const char* kShortcutPlaceholder = "Choose Shortcut";
    static constexpr const char* kNoAppsFound = "No apps found";
    static constexpr const char* kAppSearchPrompt = "Search apps";
    static constexpr const char* kURLPrompt = "https://example.com";
    static constexpr const char* kRemoveTitle = "Remove Action";
    static constexpr const char* kCancelTitle = "Cancel";
    static constexpr const char* kAssignTitle = "Assign Action";
    static constexpr const char* kNotNowTitle = "Not Now";
    static constexpr MainQueue::Duration kTrustPollInterval{0.5};

    using SelectHandler = std::function<void(std::optional<AssignedAction>)>;

    ActionPickerModel(ActionPickerRequest request, ActionPickerEnvironment environment,
                      AnalyticsSink analytics, SelectHandler onSelect,
                      std::function<void()> onCancel);
    ~ActionPickerModel();
    ActionPickerModel(const ActionPickerModel&) = delete;
    ActionPickerModel& operator=(const ActionPickerModel&) = delete;

    // Called after every change the view has to redraw.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    const ActionPickerRequest& request() const { return request_; }
    // "Triple Tap • Bottom Right".
    std::string slotTitle() const;

    // The kind list and the chosen row.
    const std::vector<ActionKindTemplate>& kindTemplates() const;
    std::size_t selectedKindIndex() const { return selectedKindIndex_; }
    const ActionKindTemplate& selectedTemplate() const;
    // What the kind list's row and the card say under a kind's title: its description, or why
    // it cannot work on this desktop.
    std::string kindSubtitle(std::size_t index) const;
    // The user's pick of a row; the kind shown at opening is no pick.
    void selectKind(std::size_t index);

    // The input label of the chosen kind: "APP", "URL", ...
    std::string inputLabel() const;

    // Applications.
    const std::vector<InstalledApplication>& installedApps() const { return installedApps_; }
    const std::optional<InstalledApplication>& selectedApp() const { return selectedApp_; }
    const std::string& appSearchText() const { return appSearchText_; }
    void setAppSearchText(std::string text);
    std::vector<InstalledApplication> filteredApps() const;
    bool isCurrentApp(const InstalledApplication& application) const;
    bool isAppPickerPresented() const { return isAppPickerPresented_; }
    // A click on the field: starts a fresh search and opens or closes the list.
    void toggleAppPicker();
    void chooseApp(const InstalledApplication& application);

    // Media commands.
    MediaCommand selectedMediaCommand() const { return selectedMediaCommand_; }
    bool isMediaPickerPresented() const { return isMediaPickerPresented_; }
    void toggleMediaPicker();
    void chooseMediaCommand(MediaCommand command);

    // Shortcuts.
    const std::vector<AppleShortcut>& availableShortcuts() const { return availableShortcuts_; }
    const std::optional<AppleShortcut>& selectedShortcut() const { return selectedShortcut_; }
    bool isShortcutFieldEnabled() const { return !availableShortcuts_.empty(); }
    bool isCurrentShortcut(const AppleShortcut& shortcut) const;
    bool isShortcutPickerPresented() const { return isShortcutPickerPresented_; }
    void toggleShortcutPicker();
    void chooseShortcut(const AppleShortcut& shortcut);
    // Points: room for every row, within bounds.
    double shortcutListHeight() const;

    // Any list closed otherwise than by its field or a choice, e.g. a click outside it.
    void closePickers();

    // The key combination, recorded in its field.
    const KeyCombinationRecorder& keyRecorder() const { return keyRecorder_; }
    void startRecordingKeys();
    void stopRecordingKeys();
    void clearKeyCombination();
    void pressRecordedKey(unsigned int evdevCode);
    void releaseRecordedKey(unsigned int evdevCode);

    const std::string& urlString() const { return urlString_; }
    void setURLString(std::string text);
    const std::string& snippetText() const { return snippetText_; }
    void setSnippetText(std::string text);

    // What "Assign Action" would save, and whether it may: not while the input is empty, or
    // too long to save, or an address that could not be opened as written.
    ActionKind selectedActionKind() const;
    bool canAssign() const;
    std::optional<InputNote> inputNote() const;

    // The footer. The first decision is the only one: once onSelect or onCancel has been
    // called, the footer and the permission popup do nothing more.
    bool isDecided() const { return isDecided_; }
    void assign();
    void remove();
    void cancel();

    // The permission popup.
    bool isShowingAccessibilityAlert() const { return isShowingAccessibilityAlert_; }
    bool isAwaitingAccessibilitySettingsReturn() const {
        return isAwaitingAccessibilitySettingsReturn_;
    }
    const std::optional<AssignedAction>& pendingAccessibilityAction() const {
        return pendingAccessibilityAction_;
    }
    // "Not Now": back to the choices, as they were.
    void declineAccessibility();
    // The popup's button: opens the settings; coming back completes the assignment.
    void enableAccessibility();
    // Each time the application comes to the front.
    void applicationBecameActive();

  private:
    void assignPendingActionIfTrusted();
    void handOver(std::optional<AssignedAction> action);
    void clearAccessibilityState();
    void scheduleTrustPoll();
    void stopTrustPoll();
    void notifyChange() const;

    ActionPickerRequest request_;
    ActionPickerEnvironment environment_;
    AnalyticsSink analytics_;
    SelectHandler onSelect_;
    std::function<void()> onCancel_;
    std::function<void()> onChange_;
    std::vector<InstalledApplication> installedApps_;
    // Per kind template, why the desktop cannot perform it.
    std::vector<std::optional<std::string>> missingChannels_;
    std::vector<AppleShortcut> availableShortcuts_;

    std::size_t selectedKindIndex_;
    std::optional<InstalledApplication> selectedApp_;
    bool isAppPickerPresented_ = false;
    std::string appSearchText_;
    MediaCommand selectedMediaCommand_;
    bool isMediaPickerPresented_ = false;
    std::optional<AppleShortcut> selectedShortcut_;
    bool isShortcutPickerPresented_ = false;
    KeyCombinationRecorder keyRecorder_{std::nullopt};
    std::string urlString_;
    std::string snippetText_;

    bool isShowingAccessibilityAlert_ = false;
    std::optional<AssignedAction> pendingAccessibilityAction_;
    bool isAwaitingAccessibilitySettingsReturn_ = false;
    std::shared_ptr<WorkItem> trustPoll_;
    bool isDecided_ = false;
};

}  // namespace quorelle
