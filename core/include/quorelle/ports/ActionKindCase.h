#pragma once

namespace quorelle {

// The kinds of action an assignment can have, in the order of ActionKind's alternatives. A bare
// kind, without the values an action carries, is what the desktop is asked about: whether it
// gives a way to perform actions of that kind at all.
enum class ActionKindCase {
    openApp,
    openURL,
    switchApps,
    showAppSwitcher,
    nextInputSource,
    showSpotlightSearch,
    media,
    mute,
    textSnippet,
    runShortcut,
    pressKeys
};

}  // namespace quorelle
