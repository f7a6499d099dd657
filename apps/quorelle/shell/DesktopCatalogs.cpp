#include "DesktopCatalogs.h"

#include <QDBusConnection>

#include "GioApplicationSources.h"
#include "GioWorkspace.h"
#include "GnomeShellExtension.h"
#include "NoActiveApplicationTracker.h"
#include "PosixProcessRunner.h"
#include "SessionActionChannels.h"
#include "SessionChannels.h"
#include "StartupNotifier.h"
#include "UinputAccessibilityTrust.h"
#include "WaylandDisplay.h"

namespace quorelle {
namespace {

// The session's channels as the helper chooses them; the compositor's globals are read on a
// connection of its own, closed again at once.
SessionChannels sessionChannels() {
    const std::unique_ptr<WaylandDisplay> display =
        isWaylandSession() ? WaylandDisplay::connect() : nullptr;
    return chooseSessionChannels(readSessionFacts(display.get()));
}

}  // namespace

DesktopCatalogs::DesktopCatalogs(std::string shortcutsToolPath, Logger& logger)
    : sources_(std::make_unique<GioApplicationSources>()),
      processes_(std::make_unique<PosixProcessRunner>()),
      // The picker only asks where applications are, never what is in front.
      // ... and launches nothing.
      noTracker_(std::make_unique<NoActiveApplicationTracker>()),
      noStartups_(std::make_unique<NoStartupNotifier>()),
      workspace_(std::make_unique<GioWorkspace>(*noTracker_, *noStartups_, logger)),
      // The picker only asks; the helper is the one that prompts when an action needs keys.
      trust_(std::make_unique<UinputAccessibilityTrust>([] {})),
      gnomeExtension_(std::make_unique<GnomeShellExtension>(QDBusConnection::sessionBus())),
      applications_(*sources_),
      shortcuts_(*processes_, std::move(shortcutsToolPath)) {
    const SessionChannels channels = sessionChannels();
    usesGnomeExtension_ =
        channels.frontApplication == SessionChannels::FrontApplication::gnomeExtension;
    channels_ = std::make_unique<SessionActionChannels>(channels, *gnomeExtension_);
}

bool DesktopCatalogs::isShellExtensionDisabled() const {
    return usesGnomeExtension_ && gnomeExtension_->state() == GnomeShellExtension::State::disabled;
}

DesktopCatalogs::~DesktopCatalogs() = default;

std::optional<std::string> DesktopCatalogs::webBrowserIdentifier() const {
    const std::optional<InstalledApplication> browser = sources_->webBrowser();
    return browser ? browser->bundleIdentifier : std::nullopt;
}

}  // namespace quorelle
