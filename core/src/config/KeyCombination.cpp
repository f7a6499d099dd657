/*
 * Builds key combinations from a modifier set and a key of the named-key table, writes them out as
 * text and tells which of them the system keeps for itself. Both factories give nothing for a key
 * the table lacks, so a combination they return has a key that keyTitles and systemReservation can
 * use without a check.
 */
#include "quorelle/config/KeyCombination.h"

namespace quorelle {

namespace {

// The kernel's codes of the keys the system keeps.
constexpr unsigned int kBackspaceCode = 14;
constexpr unsigned int kDeleteCode = 111;
constexpr unsigned int kKeypadDeleteCode = 83;
constexpr unsigned int kF1Code = 59;
constexpr unsigned int kF10Code = 68;
constexpr unsigned int kF11Code = 87;
constexpr unsigned int kF12Code = 88;

// The codes of F1 to F10 run from 59 to 68, but F11 and F12 are 87 and 88. One range from 59 to 88
// would also take in keypad keys, such as Num 7 with code 71.
bool isConsoleKey(unsigned int code) {
    return (code >= kF1Code && code <= kF10Code) || code == kF11Code || code == kF12Code;
}

}  // namespace

std::optional<KeyCombination> KeyCombination::make(KeyModifierSet modifiers, unsigned int keyCode) {
    const NamedKey* key = namedKeyWithCode(keyCode);
    if (!key) {
        return std::nullopt;
    }
    return KeyCombination(modifiers, *key);
}

std::optional<KeyCombination> KeyCombination::make(KeyModifierSet modifiers,
                                                   std::string_view keyName) {
    const NamedKey* key = namedKeyWithName(keyName);
    if (!key) {
        return std::nullopt;
    }
    return KeyCombination(modifiers, *key);
}

std::vector<std::string_view> KeyCombination::keyTitles() const {
    std::vector<std::string_view> titles = displayTitles(modifiers_);
    titles.push_back(key_->displayTitle);
    return titles;
}

// Joins the titles with a plus sign, modifiers first and the key last: control with code 30 gives
// "Ctrl+A", and a key without modifiers is just its title.
std::string KeyCombination::text() const {
    std::string text;
    for (const std::string_view title : keyTitles()) {
        if (!text.empty()) {
            text += '+';
        }
        text += title;
    }
    return text;
}

// Further modifiers do not make these safe: the system may well ignore them.
std::optional<std::string_view> systemReservation(const KeyCombination& combination) {
    const KeyModifierSet& modifiers = combination.modifiers();
    // Both modifiers have to be there: Ctrl+F2 is free, while Ctrl+Alt+Shift+F2 counts as
    // reserved.
    if (!modifiers.contains(KeyModifier::control) || !modifiers.contains(KeyModifier::alt)) {
        return std::nullopt;
    }
    const unsigned int code = combination.key().evdevCode;
    // The keypad's Delete is the console's Ctrl+Alt+Delete too.
    if (code == kDeleteCode || code == kKeypadDeleteCode) {
        return "Ctrl+Alt+Delete belongs to the system: it logs out or restarts the computer.";
    }
    if (isConsoleKey(code)) {
        return "Ctrl+Alt+F1 to F12 belong to the system: they switch to another console.";
    }
    if (code == kBackspaceCode) {
        return "Ctrl+Alt+Backspace belongs to the system: it can end the whole session.";
    }
    return std::nullopt;
}

}  // namespace quorelle
