#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorelle/actions/AppleShortcutCatalog.h"
#include "quorelle/actions/InstalledAppCatalog.h"

namespace quorelle {

class AccessibilityTrust;
class Logger;
class ActiveApplicationTracker;
class GioApplicationSources;
class PosixProcessRunner;
class StartupNotifier;
class Workspace;

// What the action picker reads of the desktop: its applications (desktop entries), the user's
// shortcuts (through the shortcuts tool), where an application is, and whether key presses may
// be sent. Nothing is cached: each opening of the picker reads afresh.
class DesktopCatalogs {
  public:
    DesktopCatalogs(std::string shortcutsToolPath, Logger& logger);
    DesktopCatalogs(const DesktopCatalogs&) = delete;
    DesktopCatalogs& operator=(const DesktopCatalogs&) = delete;
    ~DesktopCatalogs();

    const InstalledAppCatalog& applications() const { return applications_; }
    const AppleShortcutCatalog& shortcuts() const { return shortcuts_; }
    Workspace& workspace() { return *workspace_; }
    AccessibilityTrust& trust() { return *trust_; }
    // The desktop's web browser, which a new slot offers first.
    std::optional<std::string> webBrowserIdentifier() const;

  private:
    std::unique_ptr<GioApplicationSources> sources_;
    std::unique_ptr<PosixProcessRunner> processes_;
    std::unique_ptr<ActiveApplicationTracker> noTracker_;
    std::unique_ptr<StartupNotifier> noStartups_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<AccessibilityTrust> trust_;
    InstalledAppCatalog applications_;
    AppleShortcutCatalog shortcuts_;
};

}  // namespace quorelle
