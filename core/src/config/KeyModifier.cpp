/*
 * Translates modifiers to and from evdev names and key codes, and gives their display titles, all
 * from one table. Going from a modifier to its data is an index into the table; going back is a
 * search over allKeyModifiers.
 */
#include "quorelle/config/KeyModifier.h"

namespace quorelle {

namespace {

// A modifier has two physical keys, left and right, but one name and one title; evdevName is that
// of the left key.
struct ModifierKeys {
    std::string_view evdevName;
    std::string_view displayTitle;
    unsigned int leftCode;
    unsigned int rightCode;
};

// Indexed by KeyModifier, in declaration order; the codes are those of the kernel's
// input-event-codes.h.
constexpr std::array<ModifierKeys, 4> kModifierKeys{{
    {"KEY_LEFTCTRL", "Ctrl", 29, 97},
    {"KEY_LEFTALT", "Alt", 56, 100},
    {"KEY_LEFTSHIFT", "Shift", 42, 54},
    {"KEY_LEFTMETA", "Super", 125, 126},
}};

const ModifierKeys& keysOf(KeyModifier modifier) {
    return kModifierKeys[static_cast<std::size_t>(modifier)];
}

}  // namespace

std::string_view evdevName(KeyModifier modifier) {
    return keysOf(modifier).evdevName;
}

std::string_view displayTitle(KeyModifier modifier) {
    return keysOf(modifier).displayTitle;
}

// The left key stands for the modifier, so the way back is not exact: keyModifierOfKey turns 97
// into control, whose code here is 29.
unsigned int evdevCode(KeyModifier modifier) {
    return keysOf(modifier).leftCode;
}

// Only the left key's name is known, so "KEY_LEFTCTRL" is found and "KEY_RIGHTCTRL" gives nothing.
std::optional<KeyModifier> keyModifierFromEvdevName(std::string_view name) {
    for (const KeyModifier modifier : allKeyModifiers) {
        if (evdevName(modifier) == name) {
            return modifier;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> displayTitles(const KeyModifierSet& modifiers) {
    std::vector<std::string_view> titles;
    for (const KeyModifier modifier : modifiers.inOrder()) {
        titles.push_back(displayTitle(modifier));
    }
    return titles;
}

// Walks allKeyModifiers and not the set, so the order of the result does not depend on how the set
// was filled.
std::vector<KeyModifier> KeyModifierSet::inOrder() const {
    std::vector<KeyModifier> modifiers;
    for (const KeyModifier modifier : allKeyModifiers) {
        if (contains(modifier)) {
            modifiers.push_back(modifier);
        }
    }
    return modifiers;
}

std::optional<KeyModifier> keyModifierOfKey(unsigned int evdevCode) {
    for (const KeyModifier modifier : allKeyModifiers) {
        if (keysOf(modifier).leftCode == evdevCode || keysOf(modifier).rightCode == evdevCode) {
            return modifier;
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
