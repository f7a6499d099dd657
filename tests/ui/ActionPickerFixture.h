/*
 * Builds action picker sheets and the services of the main window's sheets on top of fakes, and
 * records what comes back from them. A test first adjusts the fakes, then calls makeSheet() or
 * sheetServices(), and afterwards reads the vectors and counters. The callbacks capture this
 * object, so it has to outlive every sheet made from it and must not be moved or copied while one
 * exists. The records are not cleared between sheets, so several sheets made in turn add to the
 * same counts.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ActionPickerSheet.h"
#include "SheetServices.h"
#include "Updater.h"
#include "support/FakeAccessibilityTrust.h"
#include "support/FakeApplicationSources.h"
#include "support/FakeDesktopChannels.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeUserDefaults.h"
#include "support/FakeWorkspace.h"
#include "support/ManualMainQueue.h"
#include "support/RefusingPort.h"

namespace quorelle::test {

// A desktop with a few applications (with icons of the Adwaita theme, one without any) and
// three shortcuts, and an action picker sheet that records its decisions; also the main
// window's sheets on that desktop, with a record of the helper's suppression, and an updater
// whose feed nobody serves.
struct ActionPickerFixture {
    ActionPickerFixture() {
        // The outer list holds one source and the inner one its six entries, so a test adds an
        // application with sources.sources[0].push_back().
        sources.sources = {{
            {"Calculator", "org.gnome.Calculator", "/apps/calculator.desktop",
             "accessories-calculator"},
            {"Files", "org.gnome.Nautilus", "/apps/files.desktop", "system-file-manager"},
            {"Firefox", "firefox-esr", "/apps/firefox.desktop", "web-browser"},
            {"Notes", "org.example.Notes", "/apps/notes.desktop", ""},
            {"Terminal", "org.gnome.Terminal", "/apps/terminal.desktop", "utilities-terminal"},
            {"Text Editor", "org.gnome.TextEditor", "/apps/editor.desktop",
             "accessories-text-editor"},
        }};
        // One name to a line, giving three shortcuts.
        setShortcuts("Backup Photos\nMorning Routine\nResize Images\n");
    }

    // Sets what the process runner returns to the shortcut catalogue. An empty listing stands for
    // a desktop without shortcuts; set it before making the sheet that should see it.
    void setShortcuts(const std::string& listing) { processes.output = ProcessOutput{0, listing}; }

    std::unique_ptr<ActionPickerSheet> makeSheet(
        std::optional<ActionKind> existing = std::nullopt,
        TrackpadCorner corner = TrackpadCorner::bottomRight,
        TapPattern pattern = TapPattern::tripleTap) {
        // Stays empty when no kind is given, so the request then carries no existing action.
        std::optional<AssignedAction> action;
        if (existing) {
            action = AssignedAction::make(*existing);
        }
        // The decisions end in this fixture's records: a chosen action or a removal in
        // `selections`, a cancel in `cancels`.
        auto model = std::make_unique<ActionPickerModel>(
            ActionPickerRequest{Uuid::random(), corner, pattern, action}, environment(),
            [this](const AnalyticsEvent& event) { analyticsEvents.push_back(event); },
            [this](std::optional<AssignedAction> chosen) { selections.push_back(chosen); },
            [this] { ++cancels; });
        // Made without a parent, so the returned pointer is the only owner.
        return std::make_unique<ActionPickerSheet>(std::move(model), nullptr);
    }

    // The application id given here is the one a fresh picker preselects: with the default
    // applications its dropdown shows Firefox.
    ActionPickerEnvironment environment() {
        return {catalog,
                shortcuts,
                "firefox-esr",
                workspace,
                trust,
                queue,
                [this] { ++settingsOpened; },
                channels};
    }

    // The calibration screen runs on `calibrationQueue`, the one its monitor runs on.
    SheetServices sheetServices(MainQueue& calibrationQueue) {
        // The environment is built anew on each request. Its picker keeps running on the fixture's
        // own `queue`, not on `calibrationQueue`.
        return {[this] { return environment(); },
                calibrationQueue,
                [this](bool suppressed) { suppressions.push_back(suppressed); },
                SettingsServices{loginItems, userDefaults, updater, workspace,
                                 "https://quorelle.example", "feedback@quorelle.example",
                                 [this] { ++loginItemSettingsOpened; }},
                [this](const AnalyticsEvent& event) { analyticsEvents.push_back(event); },
                [this] { ++permissionFixes; },
                [this] { ++shellExtensionEnables; }};
    }

    std::vector<AnalyticsEvent> analyticsEvents;
    int shellExtensionEnables = 0;
    FakeApplicationSources sources;
    // Members are initialised in the order of declaration, so each fake stands above what is built
    // from it: sources before this catalogue, processes before the shortcuts, the clock before the
    // queue.
    InstalledAppCatalog catalog{sources};
    FakeProcessRunner processes;
    AppleShortcutCatalog shortcuts{processes, "/usr/bin/shortcuts"};
    FakeWorkspace workspace;
    FakeDesktopChannels channels;
    FakeAccessibilityTrust trust;
    ManualClock clock;
    ManualMainQueue queue{clock};
    // One entry per decision, in order; an empty optional means that the action was removed.
    std::vector<std::optional<AssignedAction>> selections;
    int cancels = 0;
    int settingsOpened = 0;
    std::vector<bool> suppressions;
    // The settings sheet's; none leaves out its login row.
    LoginItems* loginItems = nullptr;
    FakeUserDefaults userDefaults;
    // Has to stand above the updater, whose initialiser asks it for the feed's address.
    RefusingPort noFeedServer;
    Updater updater{QUrl(QString::fromStdString(noFeedServer.url("/appcast.xml"))),
                    QStringLiteral("1.0"), queue};
    int loginItemSettingsOpened = 0;
    int permissionFixes = 0;
};

}  // namespace quorelle::test
