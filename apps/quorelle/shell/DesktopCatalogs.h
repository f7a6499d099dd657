#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorelle/actions/AppleShortcutCatalog.h"
#include "quorelle/actions/InstalledAppCatalog.h"

namespace quorelle {

class AccessibilityTrust;
class DesktopChannels;
class GnomeShellExtension;
class Logger;
class ActiveApplicationTracker;
class GioApplicationSources;
class PosixProcessRunner;
class StartupNotifier;
class Workspace;

// What the action picker reads of the desktop: its applications (desktop entries), the user's
// shortcuts (through the shortcuts tool), where an application is, whether key presses may
// be sent, and which actions the session has no way for (by the same choice the helper makes).
// Nothing is cached: each opening of the picker reads afresh.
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
    DesktopChannels& channels() { return *channels_; }
    const GnomeShellExtension& gnomeExtension() const { return *gnomeExtension_; }
    // Whether this session's actions go through Quorelle's GNOME Shell extension and it is
    // installed but not enabled.
    bool isShellExtensionDisabled() const;
    // The desktop's web browser, which a new slot offers first.
    std::optional<std::string> webBrowserIdentifier() const;

  private:
    std::unique_ptr<GioApplicationSources> sources_;
    std::unique_ptr<PosixProcessRunner> processes_;
    std::unique_ptr<ActiveApplicationTracker> noTracker_;
    std::unique_ptr<StartupNotifier> noStartups_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<AccessibilityTrust> trust_;
    std::unique_ptr<GnomeShellExtension> gnomeExtension_;
    bool usesGnomeExtension_ = false;
    std::unique_ptr<DesktopChannels> channels_;
    InstalledAppCatalog applications_;
    AppleShortcutCatalog shortcuts_;
};

}  // namespace quorelle
