#pragma once

#include <functional>
#include <string>

#include "quorelle/analytics/AnalyticsSink.h"
#include "quorelle/ports/LoginItems.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/UserDefaults.h"
#include "quorelle/ports/Workspace.h"
#include "quorelle/screens/ActionPickerModel.h"

namespace quorelle {

class Updater;

// What the settings sheet needs of the application; all of it outlives the window.
struct SettingsServices {
    // None when the desktop has no place for login items.
    LoginItems* loginItems;
    UserDefaults& userDefaults;
    Updater& updater;
    // Opens the feedback e-mail.
    Workspace& workspace;
    // Build settings: the address the share text ends with, and where feedback goes.
    std::string productAddress;
    std::string feedbackAddress;
    // Where the user sees the login items, for when switching failed.
    std::function<void()> openLoginItemsSettings;
};

// What the main window's sheets need of the application; all of it outlives the window.
struct SheetServices {
    // Made afresh for every opening of the action picker, which reads the catalogues then.
    std::function<ActionPickerEnvironment()> pickerEnvironment;
    MainQueue& queue;
    // Keeps the helper's actions quiet while the calibration screen is open.
    std::function<void(bool)> setActionsSuppressed;
    SettingsServices settings;
    // Every screen's usage events.
    AnalyticsSink analytics;
    // "Fix…" beside the line about a permission the helper lacks.
    std::function<void()> fixPermissions;
    // "Enable" beside the line about the desktop shell's extension.
    std::function<void()> enableShellExtension;
};

}  // namespace quorelle
