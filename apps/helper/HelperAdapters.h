#pragma once

#include <QDBusConnection>
#include <memory>
#include <vector>

#include "quorelle/actions/ActionPorts.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/SeatDevice.h"

namespace quorelle {

class ActiveApplicationTracker;
class CanberraAlertSound;
class GioApplicationSources;
class GioWorkspace;
class GnomeSearchHotKeys;
class GnomeShellExtension;
class ClipboardPasteboard;
class NotificationPrompt;
class PosixProcessRunner;
class SessionActionChannels;
class StartupNotifier;
class UinputAccessibilityTrust;
class UinputKeyPoster;
class WaylandDisplay;
class XkbKeymapMirror;
struct SessionChannels;

// The Linux services the helper's actions go through, each picked for the session the helper
// runs in (see SessionChannels). Build it on the main thread after the QGuiApplication.
class HelperAdapters {
  public:
    HelperAdapters(const QDBusConnection& sessionBus, MainQueue& queue, Logger& logger);
    HelperAdapters(const HelperAdapters&) = delete;
    HelperAdapters& operator=(const HelperAdapters&) = delete;
    ~HelperAdapters();

    ActionPorts ports();
    // The devices that only the user in front may hold: the virtual keyboard.
    std::vector<SeatDevice*> seatDevices();

  private:
    void chooseAdapters(const SessionChannels& channels, const QDBusConnection& sessionBus,
                        MainQueue& queue, Logger& logger);

    std::unique_ptr<WaylandDisplay> display_;
    std::unique_ptr<GnomeShellExtension> gnomeExtension_;
    std::unique_ptr<SessionActionChannels> channels_;
    std::unique_ptr<ActiveApplicationTracker> applicationTracker_;
    std::unique_ptr<StartupNotifier> startupNotifier_;
    std::unique_ptr<GioWorkspace> workspace_;
    std::unique_ptr<GioApplicationSources> applicationSources_;
    std::unique_ptr<Pasteboard> pasteboard_;
    std::unique_ptr<ClipboardPasteboard> primarySelection_;
    std::unique_ptr<UinputKeyPoster> keys_;
    std::unique_ptr<XkbKeymapMirror> keymapMirror_;
    std::unique_ptr<InputSources> inputSources_;
    std::unique_ptr<GnomeSearchHotKeys> hotKeys_;
    std::unique_ptr<NotificationPrompt> accessibilityPrompt_;
    std::unique_ptr<UinputAccessibilityTrust> trust_;
    std::unique_ptr<CanberraAlertSound> sound_;
    std::unique_ptr<PosixProcessRunner> processes_;
};

}  // namespace quorelle
