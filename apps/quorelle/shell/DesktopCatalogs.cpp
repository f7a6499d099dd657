#include "DesktopCatalogs.h"

#include "GioApplicationSources.h"
#include "GioWorkspace.h"
#include "LaunchTokens.h"
#include "NoActiveApplicationTracker.h"
#include "PosixProcessRunner.h"
#include "UinputAccessibilityTrust.h"

namespace quorelle {

DesktopCatalogs::DesktopCatalogs(std::string shortcutsToolPath)
    : sources_(std::make_unique<GioApplicationSources>()),
      processes_(std::make_unique<PosixProcessRunner>()),
      // The picker only asks where applications are, never what is in front.
      // ... and launches nothing.
      noTracker_(std::make_unique<NoActiveApplicationTracker>()),
      noTokens_(std::make_unique<NoLaunchTokens>()),
      workspace_(std::make_unique<GioWorkspace>(*noTracker_, *noTokens_)),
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
