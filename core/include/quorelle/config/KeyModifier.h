#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace quorelle {

// A key held around the key of a combination. Declaration order is the order in which they
// are named ("Ctrl+Alt+Shift+Super+T") and pressed.
enum class KeyModifier { control, alt, shift, super };

inline constexpr std::array<KeyModifier, 4> allKeyModifiers{KeyModifier::control, KeyModifier::alt,
                                                            KeyModifier::shift, KeyModifier::super};

// The kernel's name of its left-hand key ("KEY_LEFTCTRL"), which the configuration document
// stores.
std::string_view evdevName(KeyModifier modifier);
// "Ctrl", "Alt", "Shift" or "Super".
std::string_view displayTitle(KeyModifier modifier);
// The evdev code of its left-hand key, the one that is pressed.
unsigned int evdevCode(KeyModifier modifier);
// Matches the four names exactly.
std::optional<KeyModifier> keyModifierFromEvdevName(std::string_view name);
// The modifier that a key of either hand is, or none for any other key.
std::optional<KeyModifier> keyModifierOfKey(unsigned int evdevCode);

class KeyModifierSet;

// The titles of the modifiers held, in their order: "Ctrl", "Shift".
std::vector<std::string_view> displayTitles(const KeyModifierSet& modifiers);

// Which modifiers a combination holds; each one at most once.
class KeyModifierSet {
  public:
    constexpr KeyModifierSet() = default;
    constexpr KeyModifierSet(std::initializer_list<KeyModifier> modifiers) {
        for (const KeyModifier modifier : modifiers) {
            insert(modifier);
        }
    }

    constexpr bool contains(KeyModifier modifier) const { return (bits_ & bit(modifier)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr void insert(KeyModifier modifier) { bits_ |= bit(modifier); }
    constexpr void erase(KeyModifier modifier) { bits_ &= ~bit(modifier); }
    // The modifiers held, in declaration order.
    std::vector<KeyModifier> inOrder() const;

    bool operator==(const KeyModifierSet&) const = default;

  private:
    static constexpr unsigned int bit(KeyModifier modifier) {
        return 1U << static_cast<unsigned int>(modifier);
    }

    unsigned int bits_ = 0;
};

}  // namespace quorelle
