#include "DesktopCatalogs.h"

#include "GioApplicationSources.h"
#include "GioWorkspace.h"
#include "NoActiveApplicationTracker.h"
#include "PosixProcessRunner.h"
#include "StartupNotifier.h"
#include "UinputAccessibilityTrust.h"

namespace quorelle {

DesktopCatalogs::DesktopCatalogs(std::string shortcutsToolPath, Logger& logger)
    : sources_(std::make_unique<GioApplicationSources>()),
      processes_(std::make_unique<PosixProcessRunner>()),
      // The picker only asks where applications are, never what is in front.
      noTracker_(std::make_unique<NoActiveApplicationTracker>()),
      noStartups_(std::make_unique<NoStartupNotifier>()),
      workspace_(std::make_unique<GioWorkspace>(*noTracker_, *noStartups_, logger)),
      // The picker only asks; the helper is the one that prompts when an action needs keys.
      trust_(std::make_unique<UinputAccessibilityTrust>([] {})),
      applications_(*sources_),
      shortcuts_(*processes_, std::move(shortcutsToolPath)) {}

DesktopCatalogs::~DesktopCatalogs() = default;

std::optional<std::string> DesktopCatalogs::webBrowserIdentifier() const {
    const std::optional<InstalledApplication> browser = sources_->webBrowser();
    return browser ? browser->bundleIdentifier : std::nullopt;
}

}  // namespace quorelle
