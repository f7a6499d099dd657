/*
 * Answers, for a kind of action, whether the session has a way to carry it out: nullopt when it
 * has, otherwise a sentence naming what is absent. missingChannel reads the channels stored at
 * construction and passes on to extensionMissing only where the chosen channel is the GNOME
 * extension. That path alone asks for live state, so its answer can change between two calls while
 * the others stay the same.
 */
#include "SessionActionChannels.h"

namespace quorelle {

std::optional<std::string> SessionActionChannels::extensionMissing() const {
    switch (extension_.state()) {
        case GnomeShellExtension::State::enabled:
            return std::nullopt;
        case GnomeShellExtension::State::disabled:
            return "Quorelle's GNOME Shell extension is not enabled";
        case GnomeShellExtension::State::notInstalled:
            // Leaves the switch for the return below, which also gives a result for a value
            // outside the enumerators.
            break;
    }
    return "Quorelle's GNOME Shell extension is not installed";
}

std::optional<std::string> SessionActionChannels::missingChannel(ActionKindCase kind) {
    using Channels = SessionChannels;
    // Opens each message built here, so a session named "sway" without a search yields "sway has
    // no search to open".
    const std::string& desktop = channels_.desktopName;
    switch (kind) {
        case ActionKindCase::switchApps:
            if (channels_.frontApplication == Channels::FrontApplication::gnomeExtension) {
                return extensionMissing();
            }
            if (channels_.frontApplication == Channels::FrontApplication::none) {
                return desktop + " tells no program which application is in front";
            }
            return std::nullopt;
        case ActionKindCase::nextInputSource:
            if (channels_.layouts == Channels::Layouts::gnomeExtension) {
                return extensionMissing();
            }
            if (channels_.layouts == Channels::Layouts::none) {
                return desktop + " lets no program switch the keyboard layout";
            }
            return std::nullopt;
        case ActionKindCase::showSpotlightSearch:
            if (channels_.search == Channels::Search::none) {
                return desktop + " has no search to open";
            }
            return std::nullopt;
        case ActionKindCase::showAppSwitcher:
            if (!channels_.bindsAltTab) {
                return desktop + " has no application switcher on Alt+Tab";
            }
            return std::nullopt;
        case ActionKindCase::textSnippet:
            if (channels_.clipboard == Channels::Clipboard::none) {
                return desktop + " lets no program without a window set the clipboard";
            }
            return std::nullopt;
        // These kinds rest on none of the channels and so are never reported as missing. Naming
        // them instead of using a default lets a compiler that checks switches point out a newly
        // added kind.
        case ActionKindCase::openApp:
        case ActionKindCase::openURL:
        case ActionKindCase::media:
        case ActionKindCase::mute:
        case ActionKindCase::runShortcut:
        case ActionKindCase::pressKeys:
            break;
    }
    return std::nullopt;
}

}  // namespace quorelle
