#include "HelperAdapters.h"

#include "CanberraAlertSound.h"
#include "ClipboardPasteboard.h"
#include "DesktopEntryWindowMatcher.h"
#include "EmptyInputSources.h"
#include "EwmhApplicationTracker.h"
#include "GioApplicationSources.h"
#include "GioWorkspace.h"
#include "GnomeSearchHotKeys.h"
#include "KdeKeyboardLayouts.h"
#include "NoActiveApplicationTracker.h"
#include "NotificationPrompt.h"
#include "PosixProcessRunner.h"
#include "SessionEnvironment.h"
#include "UinputAccessibilityTrust.h"
#include "UinputKeyPoster.h"
#include "UinputVirtualKeyboard.h"
#include "X11StartupNotifier.h"
#include "XkbInputSources.h"

namespace quorelle {
namespace {

// Only X11 tells which application is in front; on Wayland the history stays empty.
std::unique_ptr<ActiveApplicationTracker> makeApplicationTracker() {
    if (!SessionEnvironment::isWaylandSession()) {
        if (auto tracker = EwmhApplicationTracker::connect(DesktopEntryWindowMatcher())) {
            return tracker;
        }
    }
    return std::make_unique<NoActiveApplicationTracker>();
}

// Wayland's activation tokens come from the compositor; until there is a way to ask it, a
// program started there may open behind the front window.
std::unique_ptr<StartupNotifier> makeStartupNotifier(MainQueue& queue) {
    if (!SessionEnvironment::isWaylandSession()) {
        if (auto notifier = X11StartupNotifier::connect(queue)) {
            return notifier;
        }
    }
    return std::make_unique<NoStartupNotifier>();
}

// Plasma switches layouts itself and would undo an XKB group change, so it is asked first.
std::unique_ptr<InputSources> makeInputSources(const QDBusConnection& sessionBus) {
    if (KdeKeyboardLayouts::isAvailable(sessionBus)) {
        return std::make_unique<KdeKeyboardLayouts>(sessionBus);
    }
    if (!SessionEnvironment::isWaylandSession()) {
        if (auto layouts = XkbInputSources::connect()) {
            return layouts;
        }
    }
    return std::make_unique<EmptyInputSources>();
}

}  // namespace

HelperAdapters::HelperAdapters(const QDBusConnection& sessionBus, MainQueue& queue, Logger& logger)
    : applicationTracker_(makeApplicationTracker()),
      startupNotifier_(makeStartupNotifier(queue)),
      workspace_(std::make_unique<GioWorkspace>(*applicationTracker_, *startupNotifier_, logger)),
      applicationSources_(std::make_unique<GioApplicationSources>()),
      pasteboard_(std::make_unique<ClipboardPasteboard>(logger, QClipboard::Clipboard)),
      primarySelection_(std::make_unique<ClipboardPasteboard>(logger, QClipboard::Selection)),
      keys_(std::make_unique<UinputKeyPoster>(
          queue, logger, [] { return UinputVirtualKeyboard::create(kUinputDevicePath); })),
      inputSources_(makeInputSources(sessionBus)),
      hotKeys_(std::make_unique<GnomeSearchHotKeys>()),
      accessibilityPrompt_(std::make_unique<NotificationPrompt>(sessionBus)),
      trust_(std::make_unique<UinputAccessibilityTrust>(
          [prompt = accessibilityPrompt_.get()] { prompt->show(); }, *keys_)),
      sound_(std::make_unique<CanberraAlertSound>()),
      processes_(std::make_unique<PosixProcessRunner>()) {}

HelperAdapters::~HelperAdapters() = default;

ActionPorts HelperAdapters::ports() {
    return {*workspace_, *applicationSources_, *pasteboard_, *primarySelection_,
            *keys_,      *inputSources_,       *hotKeys_,    *trust_,
            *sound_,     *processes_};
}

std::vector<SeatDevice*> HelperAdapters::seatDevices() {
    return {keys_.get()};
}

}  // namespace quorelle
