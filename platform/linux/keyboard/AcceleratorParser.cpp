/*
 * Turns accelerator text into a key code with modifier flags by peeling bracketed modifiers off
 * the front and looking up what remains as one key name. Each modifier adds its flag to a running
 * set, and the key name becomes an evdev code, which the key table maps to a macOS key code.
 * Before accepting that result, parse asks the key table which presses it would produce and
 * compares them with the presses the text calls for. Any step that finds nothing ends the parse
 * with no result. No state is kept between calls.
 */
#include "AcceleratorParser.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "KeyTable.h"
#include "quorelle/ports/KeyEventPoster.h"

namespace quorelle::AcceleratorParser {
namespace {

struct NamedModifier {
    // Must be lower case in the table, because only the text being looked up is lowered before the
    // comparison.
    std::string_view name;
    std::uint64_t flag;
};

// Several spellings may share a flag, so "<Ctrl>" and "<Primary>" parse to the same shortcut.
constexpr std::array kModifierNames{
    NamedModifier{"shift", kShiftFlag},     NamedModifier{"shft", kShiftFlag},
    NamedModifier{"control", kControlFlag}, NamedModifier{"ctrl", kControlFlag},
    NamedModifier{"ctl", kControlFlag},     NamedModifier{"primary", kControlFlag},
    NamedModifier{"alt", kOptionFlag},      NamedModifier{"mod1", kOptionFlag},
    NamedModifier{"meta", kOptionFlag},     NamedModifier{"super", kCommandFlag},
};

// Ties a flag to the left-hand key that stands for it in the expected presses. If the key table
// pressed the right-hand key instead, the comparison in parse would fail.
struct ModifierKey {
    std::uint64_t flag;
    unsigned int evdevCode;
};

// In the order the key table presses them.
constexpr std::array kModifierKeys{
    ModifierKey{kShiftFlag, KEY_LEFTSHIFT},
    ModifierKey{kControlFlag, KEY_LEFTCTRL},
    ModifierKey{kOptionFlag, KEY_LEFTALT},
    ModifierKey{kCommandFlag, KEY_LEFTMETA},
};

struct NamedKey {
    std::string_view name;
    unsigned int evdevCode;
};

// Key names as the desktop's key symbols spell them, lower case, on a US layout.
constexpr std::array kKeyNames{
    NamedKey{"a", KEY_A},         NamedKey{"b", KEY_B},
    NamedKey{"c", KEY_C},         NamedKey{"d", KEY_D},
    NamedKey{"e", KEY_E},         NamedKey{"f", KEY_F},
    NamedKey{"g", KEY_G},         NamedKey{"h", KEY_H},
    NamedKey{"i", KEY_I},         NamedKey{"j", KEY_J},
    NamedKey{"k", KEY_K},         NamedKey{"l", KEY_L},
    NamedKey{"m", KEY_M},         NamedKey{"n", KEY_N},
    NamedKey{"o", KEY_O},         NamedKey{"p", KEY_P},
    NamedKey{"q", KEY_Q},         NamedKey{"r", KEY_R},
    NamedKey{"s", KEY_S},         NamedKey{"t", KEY_T},
    NamedKey{"u", KEY_U},         NamedKey{"v", KEY_V},
    NamedKey{"w", KEY_W},         NamedKey{"x", KEY_X},
    NamedKey{"y", KEY_Y},         NamedKey{"z", KEY_Z},
    NamedKey{"0", KEY_0},         NamedKey{"1", KEY_1},
    NamedKey{"2", KEY_2},         NamedKey{"3", KEY_3},
    NamedKey{"4", KEY_4},         NamedKey{"5", KEY_5},
    NamedKey{"6", KEY_6},         NamedKey{"7", KEY_7},
    NamedKey{"8", KEY_8},         NamedKey{"9", KEY_9},
    NamedKey{"f1", KEY_F1},       NamedKey{"f2", KEY_F2},
    NamedKey{"f3", KEY_F3},       NamedKey{"f4", KEY_F4},
    NamedKey{"f5", KEY_F5},       NamedKey{"f6", KEY_F6},
    NamedKey{"f7", KEY_F7},       NamedKey{"f8", KEY_F8},
    NamedKey{"f9", KEY_F9},       NamedKey{"f10", KEY_F10},
    NamedKey{"f11", KEY_F11},     NamedKey{"f12", KEY_F12},
    NamedKey{"space", KEY_SPACE}, NamedKey{"return", KEY_ENTER},
    NamedKey{"tab", KEY_TAB},     NamedKey{"backspace", KEY_BACKSPACE},
    NamedKey{"escape", KEY_ESC},  NamedKey{"left", KEY_LEFT},
    NamedKey{"right", KEY_RIGHT}, NamedKey{"up", KEY_UP},
    NamedKey{"down", KEY_DOWN},
};

std::string lowerCase(std::string_view text) {
    // Only A to Z change, whatever the locale; other bytes, including those of UTF-8 sequences,
    // pass through and so match no name.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                    : character;
    });
    return lower;
}

std::optional<std::uint64_t> modifierFlag(std::string_view name) {
    const std::string lower = lowerCase(name);
    const auto found =
        std::find_if(kModifierNames.begin(), kModifierNames.end(),
                     [&lower](const NamedModifier& modifier) { return modifier.name == lower; });
    if (found == kModifierNames.end()) {
        return std::nullopt;
    }
    return found->flag;
}

std::optional<unsigned int> evdevKey(std::string_view name) {
    const std::string lower = lowerCase(name);
    const auto found = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                    [&lower](const NamedKey& key) { return key.name == lower; });
    if (found == kKeyNames.end()) {
        return std::nullopt;
    }
    return found->evdevCode;
}

// The presses of the modifiers and the key, as the desktop has to receive them to see the
// accelerator.
std::vector<EvdevKeyEvent> acceleratorPresses(unsigned int key, std::uint64_t flags) {
    // Order matters, since parse compares whole sequences: shift and control with "a" must give
    // KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_A, each with value 1 for a press.
    std::vector<EvdevKeyEvent> presses;
    for (const ModifierKey& modifier : kModifierKeys) {
        if ((flags & modifier.flag) != 0) {
            presses.push_back({modifier.evdevCode, 1});
        }
    }
    presses.push_back({key, 1});
    return presses;
}

}  // namespace

std::optional<SystemShortcut> parse(std::string_view accelerator) {
    std::uint64_t flags = 0;
    // For "<Primary><Alt>space", the first pass finds '>' at 8, reads the 7 characters of
    // "Primary" and drops 9; the second reads "Alt" and drops 5, leaving "space". An opening
    // bracket without a closing one rejects the whole text.
    while (accelerator.starts_with('<')) {
        const std::size_t end = accelerator.find('>');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto flag = modifierFlag(accelerator.substr(1, end - 1));
        if (!flag) {
            return std::nullopt;
        }
        // Repeating a modifier changes nothing, because its bit is already set.
        flags |= *flag;
        accelerator.remove_prefix(end + 1);
    }
    // Whatever is left must be exactly one key name: "<Super>" alone leaves an empty text, which
    // matches none.
    const auto key = evdevKey(accelerator);
    const auto keyCode = key ? KeyTable::macKeyCode(*key) : std::nullopt;
    // The missing key code is tested first, so the key is dereferenced only when it was found. The
    // round trip then rejects combinations for which the key table substitutes other keys or
    // another order.
    if (!keyCode ||
        KeyTable::translate(KeyEvent{*keyCode, true, flags}) != acceleratorPresses(*key, flags)) {
        return std::nullopt;
    }
    return SystemShortcut{*keyCode, flags};
}

}  // namespace quorelle::AcceleratorParser
