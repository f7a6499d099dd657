/*
 * Turns actions into key events and input source changes. Shortcuts and media keys are posted as a
 * press followed by a release, and a user's key combination is posted as single evdev keys with
 * its modifiers held around it. Most methods post without checking trust, so the caller must have
 * readied key input; the search action does this itself, since it may not need keys at all.
 */
#include "quorelle/actions/KeyboardActions.h"

#include <algorithm>

#include "quorelle/actions/MissingAccessibility.h"

namespace quorelle {

std::int32_t mediaKeyType(MediaCommand command) {
    switch (command) {
        case MediaCommand::playPause:
            return 16;
        case MediaCommand::nextTrack:
            return 17;
        case MediaCommand::previousTrack:
            return 18;
        case MediaCommand::mute:
            return 7;
        case MediaCommand::volumeUp:
            return 0;
        case MediaCommand::volumeDown:
            return 1;
    }
    // Reached only by a value outside the enumeration; it is treated as play/pause.
    return 16;
}

void KeyboardActions::sendKeyboardShortcut(std::uint16_t keyCode, std::uint64_t flags) {
    ports_.keys.postKey({keyCode, true, flags});
    ports_.keys.postKey({keyCode, false, flags});
}

void KeyboardActions::pressKeyCombination(const KeyCombination& combination) {
    // A combination the system keeps for itself is refused with the sound before any key goes
    // down.
    if (systemReservation(combination)) {
        ports_.sound.play();
        return;
    }
    const std::vector<KeyModifier> modifiers = combination.modifiers().inOrder();
    for (const KeyModifier modifier : modifiers) {
        ports_.keys.postEvdevKey({evdevCode(modifier), 1});
    }
    ports_.keys.postEvdevKey({combination.key().evdevCode, 1});
    ports_.keys.postEvdevKey({combination.key().evdevCode, 0});
    // Modifiers are released in reverse, so they nest around the key: first down, second down, key
    // down, key up, second up, first up. Each press needs its release, or the modifier would stay
    // held for the user's own typing.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        ports_.keys.postEvdevKey({evdevCode(*modifier), 0});
    }
}

void KeyboardActions::showSpotlightSearch() {
    // The system's own search shortcut is preferred. Once one is found, missing trust is reported
    // and the search application is not opened in its place.
    if (const auto shortcut = systemShortcut(ports_.hotKeys.read(), kShowSearchHotKeyIdentifier)) {
        if (ports_.trust.prepareInputSynthesis()) {
            sendKeyboardShortcut(shortcut->keyCode, shortcut->flags);
        } else {
            reportMissingAccessibility(ports_.trust, ports_.sound);
        }
        return;
    }
    // No shortcut is set, so the search application is opened directly, which needs no key input.
    // Its default location is used when the workspace does not know the identifier.
    auto location = ports_.workspace.applicationLocation(searchApplication_.bundleIdentifier);
    if (!location) {
        location = searchApplication_.defaultLocation;
    }
    if (!location) {
        ports_.sound.play();
        return;
    }
    if (!ports_.workspace.openApplication(*location)) {
        ports_.sound.play();
    }
}

void KeyboardActions::pressMediaKey(std::int32_t keyType) {
    ports_.keys.postMediaKey({keyType, kMediaKeyDown});
    ports_.keys.postMediaKey({keyType, kMediaKeyUp});
}

std::vector<std::string> KeyboardActions::selectableKeyboardInputSources() {
    return ports_.inputSources.selectableSourceIdentifiers();
}

void KeyboardActions::changeKeyboardLanguage() {
    const std::vector<std::string> sources = selectableKeyboardInputSources();
    if (sources.empty()) {
        ports_.sound.play();
        return;
    }
    // Starts at the first source, which is also the choice when the current one is unknown or not
    // selectable. Otherwise the index wraps: with three sources, index 2 leads to (2 + 1) % 3 = 0.
    std::size_t next = 0;
    if (const auto current = ports_.inputSources.currentSourceIdentifier()) {
        const auto found = std::find(sources.begin(), sources.end(), *current);
        if (found != sources.end()) {
            next = (static_cast<std::size_t>(found - sources.begin()) + 1) % sources.size();
        }
    }
    ports_.inputSources.select(sources[next]);
}

}  // namespace quorelle
