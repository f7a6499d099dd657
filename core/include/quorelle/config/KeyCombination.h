#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorelle/config/KeyModifier.h"
#include "quorelle/config/NamedKey.h"

namespace quorelle {

// One key pressed while some modifiers are held: Ctrl+W. The key is always one of
// namedKeys(), so a combination always names keys that can be pressed.
class KeyCombination {
  public:
    // None when the key is not one of namedKeys() (a modifier, say).
    static std::optional<KeyCombination> make(KeyModifierSet modifiers, unsigned int keyCode);
    static std::optional<KeyCombination> make(KeyModifierSet modifiers, std::string_view keyName);

    const KeyModifierSet& modifiers() const { return modifiers_; }
    const NamedKey& key() const { return *key_; }

    // The legends of the modifiers in their order, then the key's: "Ctrl", "Shift", "T".
    std::vector<std::string_view> keyTitles() const;
    // "Ctrl+Shift+T".
    std::string text() const;

    bool operator==(const KeyCombination&) const = default;

  private:
    KeyCombination(KeyModifierSet modifiers, const NamedKey& key)
        : modifiers_(modifiers), key_(&key) {}

    KeyModifierSet modifiers_;
    // An entry of namedKeys(), whose entries are unique: comparing it compares the keys.
    const NamedKey* key_;
};

// Why the system keeps a combination for itself, so that Quorelle must not press it: the
// kernel and the display server act on Ctrl+Alt+Delete, on Ctrl+Alt+F1 to F12 (another
// console) and, where it is enabled, on Ctrl+Alt+Backspace (the end of the session). None
// for any other combination.
std::optional<std::string_view> systemReservation(const KeyCombination& combination);

}  // namespace quorelle
