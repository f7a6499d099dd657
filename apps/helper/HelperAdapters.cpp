/*
 * Builds the desktop services that the helper's actions run through, choosing the ones for window
 * tracking, launching, clipboard and keyboard layouts by session. The constructor connects to the
 * compositor where there is one, turns what it learns into a set of channels, and passes these to
 * factory functions. Those factories end in a fallback object, so the pointers they fill can be
 * dereferenced unchecked. The constructed object owns everything, and ports() and seatDevices()
 * only lend it out, so it has to outlive whoever uses them.
 */
#include "HelperAdapters.h"

#include <cstdlib>

#include "CanberraAlertSound.h"
#include "ClipboardPasteboard.h"
#include "DataControlPasteboard.h"
#include "DesktopEntryWindowMatcher.h"
#include "EmptyInputSources.h"
#include "EwmhApplicationTracker.h"
#include "ForeignToplevelTracker.h"
#include "GioApplicationSources.h"
#include "GioWorkspace.h"
#include "GnomeSearchHotKeys.h"
#include "GnomeShellApplicationTracker.h"
#include "GnomeShellExtension.h"
#include "GnomeShellInputSources.h"
#include "KWinScriptTracker.h"
#include "KdeKeyboardLayouts.h"
#include "NoActiveApplicationTracker.h"
#include "NotificationPrompt.h"
#include "PosixProcessRunner.h"
#include "SessionActionChannels.h"
#include "SessionChannels.h"
#include "SwayKeyboardLayouts.h"
#include "UinputAccessibilityTrust.h"
#include "UinputKeyPoster.h"
#include "UinputVirtualKeyboard.h"
#include "WaylandDisplay.h"
#include "X11StartupNotifier.h"
#include "XdgActivationTokens.h"
#include "XkbInputSources.h"
#include "XkbKeymapMirror.h"

namespace quorelle {
namespace {

using Channels = SessionChannels;

// The foreignToplevel case dereferences display, so that channel may only be chosen while a
// compositor connection exists. The other cases don't touch it.
std::unique_ptr<ActiveApplicationTracker> makeApplicationTracker(
    Channels::FrontApplication channel, WaylandDisplay* display, const QDBusConnection& sessionBus,
    const GnomeShellExtension& gnomeExtension) {
    std::unique_ptr<ActiveApplicationTracker> tracker;
    switch (channel) {
        case Channels::FrontApplication::ewmh:
            tracker = EwmhApplicationTracker::connect(DesktopEntryWindowMatcher());
            break;
        case Channels::FrontApplication::foreignToplevel:
            tracker = ForeignToplevelTracker::create(*display, DesktopEntryWindowMatcher());
            break;
        case Channels::FrontApplication::kwinScript:
            tracker = KWinScriptTracker::load(sessionBus, DesktopEntryWindowMatcher());
            break;
        case Channels::FrontApplication::gnomeExtension:
            tracker = std::make_unique<GnomeShellApplicationTracker>(gnomeExtension,
                                                                     DesktopEntryWindowMatcher());
            break;
        case Channels::FrontApplication::none:
            break;
    }
    // Reached with null both for the none channel and when a tracker's connect, create or load
    // gave nothing. chooseAdapters dereferences the result, so null must not get out.
    if (!tracker) {
        tracker = std::make_unique<NoActiveApplicationTracker>();
    }
    return tracker;
}

// Launches announce themselves the way the session takes: a startup-notification sequence on
// X11, an activation token from the compositor on Wayland.
std::unique_ptr<StartupNotifier> makeStartupNotifier(WaylandDisplay* display, MainQueue& queue) {
    std::unique_ptr<StartupNotifier> notifier;
    // Decided by the connection and not by a channel: a Wayland session whose connect() returned
    // null takes the X11 branch too.
    if (display != nullptr) {
        notifier = XdgActivationTokens::create(*display);
    } else {
        notifier = X11StartupNotifier::connect(queue);
    }
    if (!notifier) {
        notifier = std::make_unique<NoStartupNotifier>();
    }
    return notifier;
}

// The data-control clipboard needs a non-null display. If it can't be created, control falls
// through to Qt's clipboard, the same object that every other channel gets.
std::unique_ptr<Pasteboard> makePasteboard(Channels::Clipboard channel, WaylandDisplay* display,
                                           Logger& logger) {
    if (channel == Channels::Clipboard::dataControl) {
        if (auto pasteboard = DataControlPasteboard::create(*display, logger)) {
            return pasteboard;
        }
    }
    // Where there is no clipboard to reach, the dispatcher refuses snippets before this one is
    // asked.
    return std::make_unique<ClipboardPasteboard>(logger, QClipboard::Clipboard);
}

std::unique_ptr<InputSources> makeInputSources(Channels::Layouts channel,
                                               const QDBusConnection& sessionBus,
                                               const GnomeShellExtension& gnomeExtension) {
    std::unique_ptr<InputSources> sources;
    switch (channel) {
        case Channels::Layouts::plasma:
            sources = std::make_unique<KdeKeyboardLayouts>(sessionBus);
            break;
        case Channels::Layouts::xkb:
            sources = XkbInputSources::connect();
            break;
        case Channels::Layouts::gnomeExtension:
            sources = std::make_unique<GnomeShellInputSources>(gnomeExtension);
            break;
        case Channels::Layouts::sway:
            sources = std::make_unique<SwayKeyboardLayouts>(std::getenv("SWAYSOCK"));
            break;
        case Channels::Layouts::none:
            break;
    }
    // Covers the none channel and an XKB connection that came back null; the remaining cases
    // always construct an object.
    if (!sources) {
        sources = std::make_unique<EmptyInputSources>();
    }
    return sources;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order of this list.
// trust_ uses accessibilityPrompt_ and keys_, so both must stay declared above it. display_ is
// declared first and so is destroyed last, after the adapters that were built on it.
HelperAdapters::HelperAdapters(const QDBusConnection& sessionBus, MainQueue& queue, Logger& logger)
    : gnomeExtension_(std::make_unique<GnomeShellExtension>(sessionBus)),
      applicationSources_(std::make_unique<GioApplicationSources>()),
      primarySelection_(std::make_unique<ClipboardPasteboard>(logger, QClipboard::Selection)),
      keys_(std::make_unique<UinputKeyPoster>(
          queue, logger, [] { return UinputVirtualKeyboard::create(kUinputDevicePath); })),
      hotKeys_(std::make_unique<GnomeSearchHotKeys>()),
      accessibilityPrompt_(std::make_unique<NotificationPrompt>(sessionBus)),
      trust_(std::make_unique<UinputAccessibilityTrust>(
          [prompt = accessibilityPrompt_.get()] { prompt->show(); }, *keys_)),
      sound_(std::make_unique<CanberraAlertSound>()),
      processes_(std::make_unique<PosixProcessRunner>()) {
    // Outside Wayland display_ stays null, and the steps below read that null as "no compositor".
    if (isWaylandSession()) {
        display_ = WaylandDisplay::connect();
    }
    // One set of channels feeds both the adapters and channels_ below, so what the actions are
    // told about the session matches the adapters that were picked.
    const SessionChannels channels = chooseSessionChannels(readSessionFacts(display_.get()));
    chooseAdapters(channels, sessionBus, queue, logger);
    // The X server reads the virtual keyboard itself only in an X11 session; XWayland has a
    // keyboard of its own.
    if (!display_) {
        keymapMirror_ = XkbKeymapMirror::connect(UinputVirtualKeyboard::kName, logger);
    }
    channels_ = std::make_unique<SessionActionChannels>(channels, *gnomeExtension_);
    // Comes last, when the adapters that use the connection have been built.
    if (display_) {
        display_->dispatchFromEventLoop();
    }
}

// The tracker and the notifier must be assigned before workspace_, which is built from references
// to both. The header also declares them above workspace_, so it is destroyed before they are.
void HelperAdapters::chooseAdapters(const SessionChannels& channels,
                                    const QDBusConnection& sessionBus, MainQueue& queue,
                                    Logger& logger) {
    applicationTracker_ = makeApplicationTracker(channels.frontApplication, display_.get(),
                                                 sessionBus, *gnomeExtension_);
    startupNotifier_ = makeStartupNotifier(display_.get(), queue);
    workspace_ = std::make_unique<GioWorkspace>(*applicationTracker_, *startupNotifier_, logger);
    pasteboard_ = makePasteboard(channels.clipboard, display_.get(), logger);
    inputSources_ = makeInputSources(channels.layouts, sessionBus, *gnomeExtension_);
}

// Defined here because the header only forward-declares the adapter types, and unique_ptr needs
// the complete type to delete one.
HelperAdapters::~HelperAdapters() = default;

// The values are matched by position, so their order has to follow the fields of ActionPorts.
ActionPorts HelperAdapters::ports() {
    return {*workspace_, *applicationSources_, *pasteboard_, *primarySelection_,
            *keys_,      *inputSources_,       *hotKeys_,    *trust_,
            *sound_,     *processes_,          *channels_};
}

// The pointer is not owning: it is the same key poster that ports() hands out, and keys_ keeps it
// alive.
std::vector<SeatDevice*> HelperAdapters::seatDevices() {
    return {keys_.get()};
}

}  // namespace quorelle
