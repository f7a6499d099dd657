#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/actions/SystemShortcut.h"
#include "quorelle/config/KeyCombination.h"
#include "quorelle/config/MediaCommand.h"
#include "quorelle/ports/AccessibilityTrust.h"
#include "quorelle/ports/AlertSound.h"
#include "quorelle/ports/InputSources.h"
#include "quorelle/ports/KeyEventPoster.h"
#include "quorelle/ports/SymbolicHotKeys.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The application opened to show the system search when no keyboard shortcut for it is set.
struct SearchApplication {
    std::string bundleIdentifier = "com.apple.Spotlight";
    // Where it is when the system does not say; none where it may not be installed at all, and
    // then a search that finds neither shortcut nor application plays the alert sound.
    std::optional<std::filesystem::path> defaultLocation =
        "/System/Library/CoreServices/Spotlight.app";
};

// The key type of a media command's key events.
std::int32_t mediaKeyType(MediaCommand command);

// Input the system takes for the keyboard's: key combinations, the search shortcut, media keys
// and the next keyboard input source. Main thread only.
class KeyboardActions {
  public:
    struct Ports {
        KeyEventPoster& keys;
        InputSources& inputSources;
        SymbolicHotKeys& hotKeys;
        Workspace& workspace;
        AccessibilityTrust& trust;
        AlertSound& sound;
    };

    KeyboardActions(Ports ports, SearchApplication searchApplication)
        : ports_(ports), searchApplication_(std::move(searchApplication)) {}

    void sendKeyboardShortcut(std::uint16_t keyCode, std::uint64_t flags);
    // The modifiers down in their order, the key down and up, the modifiers up in reverse
    // order, all at once. A combination the system keeps for itself is not pressed: the alert
    // sound plays instead.
    void pressKeyCombination(const KeyCombination& combination);
    void showSpotlightSearch();
    // A key down immediately followed by its key up.
    void pressMediaKey(std::int32_t keyType);
    std::vector<std::string> selectableKeyboardInputSources();
    // Selects the source after the current one, wrapping around; the first when the current
    // one is not selectable.
    void changeKeyboardLanguage();

  private:
    Ports ports_;
    SearchApplication searchApplication_;
};

}  // namespace quorelle
