/*
 * Holds the fixed table of keys that can be the main key of a combination and finds entries by
 * kernel code or by evdev name. The table is a compile-time constant that lives as long as the
 * program, so the spans and pointers handed out stay valid and nobody frees them. Keys that act as
 * modifiers are absent: codes such as 29 for the left Ctrl or 42 for the left Shift are gaps in
 * the numbering, so looking them up finds nothing. Keypad titles start with "Num", which keeps
 * Enter with code 28 apart from Num Enter with code 96.
 */
#include "quorelle/config/NamedKey.h"

#include <algorithm>
#include <array>

namespace quorelle {

namespace {

// The codes are those of the kernel's input-event-codes.h (a test holds them against
// libevdev's names): the main block, the function keys F1 to F12, the editing and arrow keys
// and the numeric keypad.
constexpr std::array kNamedKeys{
    NamedKey{1, "KEY_ESC", "Esc"},
    NamedKey{2, "KEY_1", "1"},
    NamedKey{3, "KEY_2", "2"},
    NamedKey{4, "KEY_3", "3"},
    NamedKey{5, "KEY_4", "4"},
    NamedKey{6, "KEY_5", "5"},
    NamedKey{7, "KEY_6", "6"},
    NamedKey{8, "KEY_7", "7"},
    NamedKey{9, "KEY_8", "8"},
    NamedKey{10, "KEY_9", "9"},
    NamedKey{11, "KEY_0", "0"},
    NamedKey{12, "KEY_MINUS", "-"},
    NamedKey{13, "KEY_EQUAL", "="},
    NamedKey{14, "KEY_BACKSPACE", "Backspace"},
    NamedKey{15, "KEY_TAB", "Tab"},
    NamedKey{16, "KEY_Q", "Q"},
    NamedKey{17, "KEY_W", "W"},
    NamedKey{18, "KEY_E", "E"},
    NamedKey{19, "KEY_R", "R"},
    NamedKey{20, "KEY_T", "T"},
    NamedKey{21, "KEY_Y", "Y"},
    NamedKey{22, "KEY_U", "U"},
    NamedKey{23, "KEY_I", "I"},
    NamedKey{24, "KEY_O", "O"},
    NamedKey{25, "KEY_P", "P"},
    NamedKey{26, "KEY_LEFTBRACE", "["},
    NamedKey{27, "KEY_RIGHTBRACE", "]"},
    NamedKey{28, "KEY_ENTER", "Enter"},
    NamedKey{30, "KEY_A", "A"},
    NamedKey{31, "KEY_S", "S"},
    NamedKey{32, "KEY_D", "D"},
    NamedKey{33, "KEY_F", "F"},
    NamedKey{34, "KEY_G", "G"},
    NamedKey{35, "KEY_H", "H"},
    NamedKey{36, "KEY_J", "J"},
    NamedKey{37, "KEY_K", "K"},
    NamedKey{38, "KEY_L", "L"},
    NamedKey{39, "KEY_SEMICOLON", ";"},
    NamedKey{40, "KEY_APOSTROPHE", "'"},
    NamedKey{41, "KEY_GRAVE", "`"},
    NamedKey{43, "KEY_BACKSLASH", "\\"},
    NamedKey{44, "KEY_Z", "Z"},
    NamedKey{45, "KEY_X", "X"},
    NamedKey{46, "KEY_C", "C"},
    NamedKey{47, "KEY_V", "V"},
    NamedKey{48, "KEY_B", "B"},
    NamedKey{49, "KEY_N", "N"},
    NamedKey{50, "KEY_M", "M"},
    NamedKey{51, "KEY_COMMA", ","},
    NamedKey{52, "KEY_DOT", "."},
    NamedKey{53, "KEY_SLASH", "/"},
    NamedKey{55, "KEY_KPASTERISK", "Num *"},
    NamedKey{57, "KEY_SPACE", "Space"},
    NamedKey{59, "KEY_F1", "F1"},
    NamedKey{60, "KEY_F2", "F2"},
    NamedKey{61, "KEY_F3", "F3"},
    NamedKey{62, "KEY_F4", "F4"},
    NamedKey{63, "KEY_F5", "F5"},
    NamedKey{64, "KEY_F6", "F6"},
    NamedKey{65, "KEY_F7", "F7"},
    NamedKey{66, "KEY_F8", "F8"},
    NamedKey{67, "KEY_F9", "F9"},
    NamedKey{68, "KEY_F10", "F10"},
    NamedKey{71, "KEY_KP7", "Num 7"},
    NamedKey{72, "KEY_KP8", "Num 8"},
    NamedKey{73, "KEY_KP9", "Num 9"},
    NamedKey{74, "KEY_KPMINUS", "Num -"},
    NamedKey{75, "KEY_KP4", "Num 4"},
    NamedKey{76, "KEY_KP5", "Num 5"},
    NamedKey{77, "KEY_KP6", "Num 6"},
    NamedKey{78, "KEY_KPPLUS", "Num +"},
    NamedKey{79, "KEY_KP1", "Num 1"},
    NamedKey{80, "KEY_KP2", "Num 2"},
    NamedKey{81, "KEY_KP3", "Num 3"},
    NamedKey{82, "KEY_KP0", "Num 0"},
    NamedKey{83, "KEY_KPDOT", "Num ."},
    // The extra key beside the left Shift of ISO keyboards, which US keyboards lack.
    NamedKey{86, "KEY_102ND", "<>"},
    NamedKey{87, "KEY_F11", "F11"},
    NamedKey{88, "KEY_F12", "F12"},
    NamedKey{96, "KEY_KPENTER", "Num Enter"},
    NamedKey{98, "KEY_KPSLASH", "Num /"},
    NamedKey{99, "KEY_SYSRQ", "Print"},
    NamedKey{102, "KEY_HOME", "Home"},
    NamedKey{103, "KEY_UP", "Up"},
    NamedKey{104, "KEY_PAGEUP", "Page Up"},
    NamedKey{105, "KEY_LEFT", "Left"},
    NamedKey{106, "KEY_RIGHT", "Right"},
    NamedKey{107, "KEY_END", "End"},
    NamedKey{108, "KEY_DOWN", "Down"},
    NamedKey{109, "KEY_PAGEDOWN", "Page Down"},
    NamedKey{110, "KEY_INSERT", "Insert"},
    NamedKey{111, "KEY_DELETE", "Delete"},
    NamedKey{119, "KEY_PAUSE", "Pause"},
    // The key PC keyboards call Menu.
    NamedKey{127, "KEY_COMPOSE", "Menu"},
};

}  // namespace

// A view of the table itself, not a copy, in the order in which the entries are written, which is
// by rising code.
std::span<const NamedKey> namedKeys() {
    return kNamedKeys;
}

// Searches from the front instead of using the code as an index, because the codes have gaps: 111
// sits well before the 112th place. Code 111 gives the entry for Delete, while 29 gives null,
// which KeyCombination::make turns into an empty result. Other callers have to check for null as
// well.
const NamedKey* namedKeyWithCode(unsigned int evdevCode) {
    const auto found = std::ranges::find(kNamedKeys, evdevCode, &NamedKey::evdevCode);
    return found == kNamedKeys.end() ? nullptr : &*found;
}

// The whole evdev name has to match, including case: "KEY_A" finds the entry with code 30, while
// "key_a" and the display title "A" give null. The view passed in is used only during the search;
// the entry returned refers to the table's own text.
const NamedKey* namedKeyWithName(std::string_view evdevName) {
    const auto found = std::ranges::find(kNamedKeys, evdevName, &NamedKey::evdevName);
    return found == kNamedKeys.end() ? nullptr : &*found;
}

}  // namespace quorelle
