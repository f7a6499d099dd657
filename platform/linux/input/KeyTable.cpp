/*
 * Turns key events into evdev presses and releases by linear search through constant tables, and
 * searches the key table the other way round for macKeyCode. A key event goes through evdevKey for
 * its key and modifierKeys for its flags, and translate joins the two in press or release order; a
 * media event needs only its own table. Nothing is remembered between calls, so a key-up releases
 * the modifiers of its own flags, whatever the key-down before it carried.
 */
#include "KeyTable.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "quorelle/config/KeyModifier.h"
#include "quorelle/config/NamedKey.h"

namespace quorelle::KeyTable {
namespace {

// Lookups in both directions take the first match, so a value repeated in either column would hide
// the later row from one of them.
struct KeyMapping {
    std::uint16_t macKeyCode;
    unsigned int evdevCode;
};

// The macOS virtual key codes of the keys a desktop shortcut is commonly made of. The Command
// key stands for the app switcher's held modifier, which is Alt on the desktop.
constexpr std::array kKeys{
    KeyMapping{0, KEY_A},       KeyMapping{1, KEY_S},
    KeyMapping{2, KEY_D},       KeyMapping{3, KEY_F},
    KeyMapping{4, KEY_H},       KeyMapping{5, KEY_G},
    KeyMapping{6, KEY_Z},       KeyMapping{7, KEY_X},
    KeyMapping{8, KEY_C},       KeyMapping{kVKeyCode, KEY_V},
    KeyMapping{11, KEY_B},      KeyMapping{12, KEY_Q},
    KeyMapping{13, KEY_W},      KeyMapping{14, KEY_E},
    KeyMapping{15, KEY_R},      KeyMapping{16, KEY_Y},
    KeyMapping{17, KEY_T},      KeyMapping{18, KEY_1},
    KeyMapping{19, KEY_2},      KeyMapping{20, KEY_3},
    KeyMapping{21, KEY_4},      KeyMapping{22, KEY_6},
    KeyMapping{23, KEY_5},      KeyMapping{25, KEY_9},
    KeyMapping{26, KEY_7},      KeyMapping{28, KEY_8},
    KeyMapping{29, KEY_0},      KeyMapping{31, KEY_O},
    KeyMapping{32, KEY_U},      KeyMapping{34, KEY_I},
    KeyMapping{35, KEY_P},      KeyMapping{36, KEY_ENTER},
    KeyMapping{37, KEY_L},      KeyMapping{38, KEY_J},
    KeyMapping{40, KEY_K},      KeyMapping{45, KEY_N},
    KeyMapping{46, KEY_M},      KeyMapping{kTabKeyCode, KEY_TAB},
    KeyMapping{49, KEY_SPACE},  KeyMapping{51, KEY_BACKSPACE},
    KeyMapping{53, KEY_ESC},    KeyMapping{kCommandKeyCode, KEY_LEFTALT},
    KeyMapping{96, KEY_F5},     KeyMapping{97, KEY_F6},
    KeyMapping{98, KEY_F7},     KeyMapping{99, KEY_F3},
    KeyMapping{100, KEY_F8},    KeyMapping{101, KEY_F9},
    KeyMapping{103, KEY_F11},   KeyMapping{109, KEY_F10},
    KeyMapping{111, KEY_F12},   KeyMapping{kInsertKeyCode, KEY_INSERT},
    KeyMapping{118, KEY_F4},    KeyMapping{120, KEY_F2},
    KeyMapping{122, KEY_F1},    KeyMapping{123, KEY_LEFT},
    KeyMapping{124, KEY_RIGHT}, KeyMapping{125, KEY_DOWN},
    KeyMapping{126, KEY_UP},
};

struct ModifierMapping {
    std::uint64_t flag;
    unsigned int evdevCode;
};

// In press order.
constexpr std::array kModifiers{
    ModifierMapping{kShiftFlag, KEY_LEFTSHIFT},
    ModifierMapping{kControlFlag, KEY_LEFTCTRL},
    ModifierMapping{kOptionFlag, KEY_LEFTALT},
    ModifierMapping{kCommandFlag, KEY_LEFTMETA},
};

struct MediaMapping {
    std::int32_t keyType;
    unsigned int evdevCode;
};

// These key types are numbered apart from the key codes in kKeys: 0 is volume up here but A there,
// so the two tables cannot be merged.
constexpr std::array kMediaKeys{
    MediaMapping{16, KEY_PLAYPAUSE},    MediaMapping{17, KEY_NEXTSONG},
    MediaMapping{18, KEY_PREVIOUSSONG}, MediaMapping{7, KEY_MUTE},
    MediaMapping{0, KEY_VOLUMEUP},      MediaMapping{1, KEY_VOLUMEDOWN},
};

std::optional<unsigned int> evdevKey(std::uint16_t macKeyCode) {
    const auto found =
        std::find_if(kKeys.begin(), kKeys.end(),
                     [macKeyCode](const KeyMapping& key) { return key.macKeyCode == macKeyCode; });
    if (found == kKeys.end()) {
        return std::nullopt;
    }
    return found->evdevCode;
}

// The flag that the key itself already stands for (the held Command key, or Tab inside the
// switcher it opened) adds no modifier of its own.
std::uint64_t flagsOwnedByKey(std::uint16_t macKeyCode) {
    return macKeyCode == kCommandKeyCode || macKeyCode == kTabKeyCode ? kCommandFlag : 0;
}

// Gives the evdev modifiers in the order of kModifiers, whatever the key's direction; translate
// reverses them for a release. V with the shift and command flags gives KEY_LEFTSHIFT,
// KEY_LEFTCTRL, while S with the same flags gives KEY_LEFTSHIFT, KEY_LEFTMETA.
std::vector<unsigned int> modifierKeys(std::uint16_t macKeyCode, std::uint64_t flags) {
    // Only the command bit is cleared, so Tab with the command and shift flags still gets
    // KEY_LEFTSHIFT and can step backwards in the switcher.
    flags &= ~flagsOwnedByKey(macKeyCode);
    std::vector<unsigned int> keys;
    for (const ModifierMapping& modifier : kModifiers) {
        if ((flags & modifier.flag) == 0) {
            continue;
        }
        const bool isPaste = macKeyCode == kVKeyCode && modifier.flag == kCommandFlag;
        const unsigned int code = isPaste ? KEY_LEFTCTRL : modifier.evdevCode;
        // V with both the control and command flags reaches KEY_LEFTCTRL twice; it is kept once,
        // so that the key is pressed and released a single time.
        if (std::find(keys.begin(), keys.end(), code) == keys.end()) {
            keys.push_back(code);
        }
    }
    return keys;
}

}  // namespace

std::vector<EvdevKeyEvent> translate(const KeyEvent& event) {
    const auto key = evdevKey(event.keyCode);
    // An unknown key drops its modifiers too, so no shift or control is pressed on its own.
    if (!key) {
        return {};
    }
    std::vector<unsigned int> modifiers = modifierKeys(event.keyCode, event.flags.value_or(0));
    std::vector<EvdevKeyEvent> events;
    if (event.isDown) {
        for (const unsigned int modifier : modifiers) {
            events.push_back({modifier, 1});
        }
        events.push_back({*key, 1});
    } else {
        events.push_back({*key, 0});
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
            events.push_back({*modifier, 0});
        }
    }
    return events;
}

std::vector<EvdevKeyEvent> translate(const MediaKeyEvent& event) {
    // Other states must be turned away here, because the value chosen at the end would make a
    // release of anything that is not a key-down.
    if (event.state != kMediaKeyDown && event.state != kMediaKeyUp) {
        return {};
    }
    const auto found = std::find_if(
        kMediaKeys.begin(), kMediaKeys.end(),
        [&event](const MediaMapping& media) { return media.keyType == event.keyType; });
    if (found == kMediaKeys.end()) {
        return {};
    }
    return {{found->evdevCode, event.state == kMediaKeyDown ? 1 : 0}};
}

std::vector<unsigned int> producibleKeys() {
    std::vector<unsigned int> keys;
    for (const KeyMapping& key : kKeys) {
        keys.push_back(key.evdevCode);
    }
    // The KEY_LEFTCTRL that a paste presses for its command flag needs no entry of its own: the
    // control row brings it in.
    for (const ModifierMapping& modifier : kModifiers) {
        keys.push_back(modifier.evdevCode);
    }
    for (const MediaMapping& media : kMediaKeys) {
        keys.push_back(media.evdevCode);
    }
    for (const NamedKey& key : namedKeys()) {
        keys.push_back(key.evdevCode);
    }
    for (const KeyModifier modifier : allKeyModifiers) {
        keys.push_back(evdevCode(modifier));
    }
    // KEY_LEFTALT comes from both kKeys and kModifiers. std::unique removes only neighbouring
    // duplicates, so the codes have to be sorted first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Searches kKeys alone, so modifiers found only in kModifiers, such as KEY_LEFTSHIFT, and the
// media keys give nothing.
std::optional<std::uint16_t> macKeyCode(unsigned int evdevCode) {
    const auto found = std::find_if(kKeys.begin(), kKeys.end(), [evdevCode](const KeyMapping& key) {
        return key.evdevCode == evdevCode;
    });
    if (found == kKeys.end()) {
        return std::nullopt;
    }
    return found->macKeyCode;
}

}  // namespace quorelle::KeyTable
