#pragma once

#include <string>
#include <vector>

#include "SheetServices.h"
#include "quorelle/actions/AppleShortcutCatalog.h"
#include "quorelle/actions/InstalledAppCatalog.h"
#include "support/FakeAccessibilityTrust.h"
#include "support/FakeApplicationSources.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeWorkspace.h"

namespace quorelle::test {

// The main window's sheets on a desktop the test makes up: its applications, its shortcuts,
// whether key presses are allowed, and a record of the suppression and of the help page.
class FakeSheetServices {
  public:
    explicit FakeSheetServices(MainQueue& queue) : queue_(queue) {}

    void setApplications(std::vector<InstalledApplication> applications) {
        sources.sources = {std::move(applications)};
    }
    void setShortcuts(const std::string& listing) { processes.output = {{0, listing}}; }

    SheetServices services() {
        return {[this] {
                    return ActionPickerEnvironment{
                        applications, shortcuts,       preferredApplicationIdentifier,
                        workspace,    trust,           queue_,
                        [this] { ++settingsOpenings; }};
                },
                queue_, [this](bool suppressed) { suppressions.push_back(suppressed); }};
    }

    FakeApplicationSources sources;
    FakeProcessRunner processes;
    FakeWorkspace workspace;
    FakeAccessibilityTrust trust;
    InstalledAppCatalog applications{sources};
    AppleShortcutCatalog shortcuts{processes, "/usr/libexec/quorelle/quorelle-shortcuts"};
    std::optional<std::string> preferredApplicationIdentifier;
    std::vector<bool> suppressions;
    int settingsOpenings = 0;

  private:
    MainQueue& queue_;
};

}  // namespace quorelle::test
